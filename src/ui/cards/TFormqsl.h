#pragma once
#include "cards/QslQso.h"
#include "support/HelpLocation.h"

#include <QMainWindow>
#include <functional>

class Dialogs;
class QAction;
class QMenu;
class QslCardCreator;
class Settings;


// The card's canvas: shows exactly the image the card is saved as.
class QslCanvas : public QWidget
{
    Q_OBJECT
public:
    explicit QslCanvas(QslCardCreator &creator, QWidget *parent = nullptr);
    QSize sizeHint() const override { return {471, 330}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QslCardCreator &m_creator;
};

// The QSL card creator: a card made from one QSO of the log, checked on
// screen, saved as a picture in the sent cards' folder.
class TFormqsl : public QMainWindow
{
    Q_OBJECT
public:
    struct Deps
    {
        QslCardCreator &creator;
        Settings &settings;
        Dialogs &dialogs;
    };
    explicit TFormqsl(Deps deps, QWidget *parent = nullptr);

    struct Seams
    {
        // The main log's selected row (0: none), for "Mark QSO as card sent (P)".
        std::function<int()> selectedRow = [] { return 0; };
    };
    Seams seams;

    QslCanvas *canvas() const { return m_canvas; }
    // The menu item of that objectName.
    QAction *action(const QString &objectName) const;
    // The card field's text as drawn (the settings window's control names:
    // "Labelmycall" ... "LabelNotice"); empty when hidden.
    QString fieldText(const QString &control) const;

    // QSL › Save › QSL and SWL QSL: false when cancelled or not written.
    bool saveCard(bool swl);
    // The ticked card type's extension: ".bmp", else ".jpg", else ".png".
    QString tickedCardType() const;

public slots:
    // Fills the card from the QSO and shows the window; a listener's card asks
    // for the listener's call first.
    void CreateQSLcard(const QslQso &qso, bool flagswl);
    // Before the settings are written: the window's place is kept.
    void rememberGeometry();

signals:
    // QSL › Show › RX QSLs and TX QSLs: the card library on that folder.
    void cardFolderRequested(const QString &folder);
    // Tools › Set colours and positions.
    void settingsPageRequested(int page);
    // QSL › Email, with the card saved last.
    void emailRequested(const QString &cardFile);
    void helpRequested(HelpTopic topic);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildMenus();
    QAction *item(QMenu *menu, const char *objectName, const QString &caption);
    void tickCardType();
    void loadAlternativeImage();
    void loadDefaultImage(bool withData);
    void loadInformationTemplate();
    void saveInformationTemplate();
    void placeWindow();

    Deps m_deps;
    QslCanvas *m_canvas = nullptr;
    QAction *m_bmp = nullptr;
    QAction *m_jpg = nullptr;
    QAction *m_png = nullptr;
    bool m_placed = false;
};
