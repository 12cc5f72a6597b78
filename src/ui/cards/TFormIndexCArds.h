#pragma once
#include <QMainWindow>

class Dialogs;
class IndexCards;
class PlatformOpener;
class QAction;
class QComboBox;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QSplitter;
class Settings;

// The index cards window: the calls that have a card, the open card's text
// and stock phrases to insert into it.
class TFormIndexCArds : public QMainWindow
{
    Q_OBJECT
public:
    struct Deps
    {
        IndexCards &cards;
        Settings &settings;
        Dialogs &dialogs;
        PlatformOpener &opener;
    };
    explicit TFormIndexCArds(Deps deps, QWidget *parent = nullptr);

    // The main window's and the band activity window's commands.
    void opencard(const QString &call);
    void addheardtoindexcard(const QString &call, const QString &band);

    QPlainTextEdit *editor() const { return m_editor; }
    QListWidget *list() const { return m_list; }
    void insertMacro();
    void insertTimeTag();
    void newCard();

signals:
    // "Find <call> in log" of the list pop-up.
    void findInLogRequested(const QString &call);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildMenus();
    void showCard();
    void listPopup(const QPoint &pos);
    void editorPopup(const QPoint &pos);
    void macroPopup(const QPoint &pos);
    void takeMacro();
    void applyOptions();
    void bringUp();

    Deps m_deps;
    QSplitter *m_splitter = nullptr;
    QListWidget *m_list = nullptr;
    QPlainTextEdit *m_editor = nullptr;
    QComboBox *m_macro = nullptr;
    QPushButton *m_save = nullptr;
    QAction *m_left = nullptr;
    QAction *m_timeTag = nullptr;
    QAction *m_autosave = nullptr;
    QAction *m_stayOnTop = nullptr;
    bool m_shownOnce = false;
    bool m_showing = false; // the editor is being filled from the card
};
