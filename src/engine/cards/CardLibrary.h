#pragma once
#include <QImage>
#include <QObject>
#include <QRect>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class Clock;
class DebugSink;
class Dialogs;
class LogBook;
class QslMarker;
class Settings;
class WasAward;

// The window state kept beside the program's settings, section [QSL cards].
struct CardLibraryWindowState
{
    QRect geometry{100, 100, 760, 520};
    int listWidth = 220;
    bool autoload = true;
    int openOnShow = 0; // 0 first card, 1 last card, 2 last opened card
    QString lastOpened;
    bool stayOnTop = false;
    int displayTime = 1;
    bool randomCard = false;
    QString currentDirectory;

    static QString pathFor(const QString &programSettingsFile);
    bool load(const QString &path);
    bool save(const QString &path) const;
};

// The QSL card library: the picture files of one card folder, listed through
// a filter by own call, one shown at a time, stepped through or shown as a
// slide show, and tied to the log by the card's name (call, own call, date,
// time): marking the QSO, renaming the card to the log's time, deleting it.
class CardLibrary : public QObject
{
    Q_OBJECT
public:
    struct Deps
    {
        Settings &settings;
        Dialogs &dialogs;
        DebugSink &debug;
        const Clock &clock;
        LogBook &log;
        QslMarker &marker;
        WasAward &was;
    };
    explicit CardLibrary(Deps deps, QObject *parent = nullptr);

    enum class Folder { Rx, Tx, Images, Awards };
    enum Filter { All = 0, ToMine = 1, ExceptMine = 2, NotToAnyMine = 3, ToMineUnderscore = 4 };

    // --- folders and listing
    QString folderPath(Folder folder) const;
    static QString listFileName(Folder folder);
    Folder currentFolder() const { return m_folder; }
    QString currentcarddirectory() const { return folderPath(m_folder); }
    QString listFile() const;
    // Makes the folder current; true when it changed. Nothing is listed.
    bool setFolder(Folder folder);
    // The folder given by path: the received or sent folder, else the awards.
    Folder folderFor(const QString &directory) const;

    int filter() const { return m_filter; }
    void setFilter(int item);
    // The captions of the view filter's items; 1, 2 and 4 follow MyQSLcall.
    QStringList filterCaptions() const;
    bool passes(const QString &name) const;

    // Lists the current folder through the filter; with `countMessage` the
    // operator is told the count. Returns the count.
    int relist(bool countMessage = false);
    const QStringList &cards() const { return m_cards; }
    int count() const { return int(m_cards.size()); }
    QString countText() const;
    int skipSize() const { return m_skip; }
    // The list file's lines replace the list, when the file exists.
    bool loadListFile();
    // Written when the list holds names.
    bool saveListFile() const;

    // --- the own calls the cards are for
    QString MyQSLcall() const { return m_myQslCall; }
    // Typing in the box: the call only.
    void setMyQSLcall(const QString &text);
    // Click, double click or Enter: the call joins the list, the folder is
    // relisted with `autoload`, and the WAS award follows the call.
    void applyMyQSLcall(const QString &text, bool autoload);
    // Every show: back to the station's call.
    void resetMyQSLcall();
    bool differsFromStation() const;
    QStringList myQslCalls;
    QString myQslCallsFile() const;
    bool loadMyQslCalls();
    // Written only with two calls or more.
    bool saveMyQslCalls() const;

    // --- the card shown
    int selected() const { return m_index; }
    QString selectedName() const { return m_index >= 0 && m_index < m_cards.size() ? m_cards[m_index] : QString(); }
    QString shownName() const { return m_shown; }
    QString shownCall() const { return m_shownCall; }
    QString lastOpened() const { return m_lastOpened; }
    const QImage &image() const { return m_image; }
    void select(int index);
    // Selects the name (added when missing).
    void selectName(const QString &name);
    // Shows the selected card; false when there is none or it cannot be read.
    bool showSelected();
    // Adds the name when missing, selects it and shows it if its file exists.
    void opencard(const QString &name);
    // A received card named by another window: shown from the received
    // cards' folder when the current one lacks it; a missing card is reported.
    bool showCard(const QString &name);
    // The received card of a log row by its base name (.png, .jpg, .bmp).
    bool openInLog(const QString &baseName, Folder folder = Folder::Rx);
    // "Open on show": 0 first, 1 last, 2 the last opened name.
    void openOnShow(int which, const QString &lastOpened);

    void firstCard();
    void lastCard();
    void nextCard();
    void previousCard();
    void skipUp();
    void skipDown();
    // The card whose name begins with the text (its first `prefix` letters
    // when not 0).
    bool locate(const QString &text, int prefix);

    // --- slide show
    int displayTime = 1;
    bool randomCard = false;
    bool running() const { return m_running; }
    bool paused() const { return m_paused; }
    int countdown() const { return m_countdown; }
    void startShow();
    void stopShow();
    void togglePause() { m_paused = !m_paused; }
    void timer1timer();
    // The random index from 1 to count - 2; tests set their own.
    std::function<int(int lo, int hi)> randomIndex;

    // --- the log
    // Marks the QSO of the selected card received with `letter`.
    bool markCard(const QString &letter);
    // The log's time for the card: renames the selected card to it.
    void onCardRenameRequested(const QString &call, const QString &ownCall, const QString &date, const QString &logTime);
    QStringList checkNotMarked() const;
    bool markUsaState(const QString &answer);

    // --- files
    bool Renamelistboxitem(const QString &newName);
    bool renameSwlCard(const QString &swlCall, const QString &newName);
    bool deleteCard();
    int deleteEntriesWithoutCards();
    bool importCard(const QString &path);
    bool saveCardAs(const QString &path) const;
    QString saveAsProposal() const;
    void resetDirectories();
    // The folders the library needs, made when missing.
    bool makeFolders();

    // The program ends: the list is kept in the folder's list file.
    void programEnding();

signals:
    void listChanged();
    void cardChanged();
    void myQslCallChanged(const QString &call);
    void findCallRequested(const QString &call);

private:
    QString cardPath(const QString &name) const;
    bool safeName(const QString &name) const;
    bool moveCard(const QString &from, const QString &to, const QString &name);
    bool replaceCard(const QString &card, const QString &from, const QString &to, const QString &name);
    void removeFromList(const QString &name);
    void note(const QString &source, const QString &text) const;
    void error(const QString &caption, const QString &message) const;
    void inform(const QString &message) const;
    bool ask(const QString &caption, const QString &message) const;
    void step(int index);

    Deps m;
    Folder m_folder = Folder::Rx;
    int m_filter = All;
    QStringList m_cards;
    int m_skip = 10;
    int m_index = -1;
    QString m_shown;
    QString m_shownCall;
    QString m_lastOpened;
    QImage m_image;
    QString m_myQslCall;
    bool m_running = false;
    bool m_paused = false;
    int m_countdown = 5;
};
