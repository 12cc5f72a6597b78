#pragma once
#include "cards/CardLibrary.h"
#include "support/HelpLocation.h"

#include <QImage>
#include <QMainWindow>
#include <QPixmap>
#include <functional>
#include <optional>

class Dialogs;
class MainTimer;
class PlatformOpener;
class QAction;
class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class QSpinBox;
class QSplitter;
class Settings;

// The card picture, scaled to its area once per picture or resize (never
// on each paint), smoothly: big scans stay readable.
class CardView : public QWidget
{
    Q_OBJECT
public:
    explicit CardView(QWidget *parent = nullptr);
    void setImage(const QImage &image);
    const QPixmap &scaled() const { return m_scaled; }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void rescale();
    QImage m_image;
    QPixmap m_scaled;
};

// "QSL card display": the card pictures of one folder, a list to pick from,
// step buttons and a slide show, and the commands that tie a received card
// to its QSO in the log.
class TFormqslCArds : public QMainWindow
{
    Q_OBJECT
public:
    struct Deps
    {
        CardLibrary &library;
        Settings &settings;
        Dialogs &dialogs;
        PlatformOpener &opener;
        MainTimer &timer;
    };
    explicit TFormqslCArds(Deps deps, QWidget *parent = nullptr);

    // The rename dialog: the new name for the card, nothing when cancelled.
    std::function<std::optional<QString>(const QString &cardName, const QString &myQslCall)> renameDialog;
    // Options › "Hamsphere (HS) suffix strip in rename", for the rename dialog.
    bool hsSuffixStrip() const { return m_hsSuffixStrip; }
    // The WAS window is shown before a state is marked on it.
    std::function<void()> showWasWindow;
    // The test window shows the check report even while its debug display is off.
    std::function<void(const QStringList &lines)> showReport;

    QListWidget *list() const { return m_list; }
    CardView *image() const { return m_image; }
    QLabel *countLabel() const { return m_count; }
    QGroupBox *cardBox() const { return m_cardBox; }
    QComboBox *myQslBox() const { return m_myQsl; }
    QPushButton *slideButton() const { return m_start; }
    QLabel *countdownLabel() const { return m_countdown; }
    QAction *action(const QString &objectName) const;
    QList<QAction *> cardMenuActions();
    void setFilter(int item);

    // The list pop-up's and the card pop-up's commands.
    void renameCard();
    void renameSwlCard();
    void deleteCard();
    void markUsaState();
    void findCallInLog();

public slots:
    void opencard(const QString &name);
    void OpenQSLcarddirectory(const QString &folder);
    void OpenQSLcardinlog(const QString &baseName);
    void openSentCard(const QString &baseName);
    void selectawards();
    void showcard(const QString &file);

signals:
    void newCardRequested();
    void findCallRequested(const QString &call);
    void helpRequested(HelpTopic topic);
    // Closed: the received cards may be backed up.
    void closed();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QWidget *buildControls();
    void buildMenus();
    QMenu *buildCardMenu(QWidget *parent);
    void listPopup(const QPoint &pos);
    void refreshList();
    void refreshCard();
    void refreshCaptions();
    void refreshSlideShow();
    void applyMyQslCall();
    void openFolder(CardLibrary::Folder folder, bool dialog);
    void switchDirectory(CardLibrary::Folder folder);
    void loadMyQslCalls();
    void locate();
    void toggleShow();
    void setPanels(bool listShown, bool controlsShown);
    void placeList();
    void bringUp();
    CardLibraryWindowState collectState() const;

    Deps m_deps;
    CardLibrary &m_lib;
    CardLibraryWindowState m_state;
    QSplitter *m_splitter = nullptr;
    QWidget *m_listPanel = nullptr;
    QListWidget *m_list = nullptr;
    QLabel *m_count = nullptr;
    QGroupBox *m_cardBox = nullptr;
    CardView *m_image = nullptr;
    QWidget *m_controls = nullptr;
    QPushButton *m_skipUp = nullptr;
    QPushButton *m_skipDown = nullptr;
    QPushButton *m_start = nullptr;
    QSpinBox *m_displayTime = nullptr;
    QLabel *m_countdown = nullptr;
    QButtonGroup *m_filter = nullptr;
    QComboBox *m_myQsl = nullptr;
    QComboBox *m_locator = nullptr;
    QSpinBox *m_prefix = nullptr;
    QHash<QString, QAction *> m_actions;
    bool m_shownOnce = false;
    bool m_listShown = true;
    bool m_controlsShown = true;
    bool m_hsSuffixStrip = false;
};
