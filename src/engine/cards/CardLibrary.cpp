/*
 * Holds the list of card pictures of one folder and carries out what the operator does with it:
 * list, select, show, step, rename, import, delete and mark the QSO in the log. m_cards has the
 * file names and m_index the selected row, or -1 for none; nearly every action starts from that
 * pair. relist fills the list from the folder, loadListFile from a saved text file. File names
 * carry call, own call, date and time, which is how a card finds its QSO. listChanged and
 * cardChanged tell the window what to draw again.
 */
#include "CardLibrary.h"
#include "CardPicture.h"
#include "QslFileNames.h"
#include "core/LogColumns.h"
#include "logbook/LogBook.h"
#include "maintenance/QslMarker.h"
#include "settings/IniFile.h"
#include "settings/Settings.h"
#include "support/Clock.h"
#include "support/Colours.h"
#include "support/DebugSink.h"
#include "support/Dialogs.h"
#include "support/LineFile.h"
#include "support/ProgramPaths.h"
#include "was/WasAward.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>
#include <QSaveFile>
#include <algorithm>
#include <filesystem>

using namespace logcols;

namespace {
const QString kProgram = QStringLiteral("TAV log v  ") + QStringLiteral(TAV_VERSION);
const QString kError = QStringLiteral("TAV Log error");
const QString kNotFound = QStringLiteral("TAV Log error not found");
const QString kSection = QStringLiteral("QSL cards");
const QString kCards = QStringLiteral("QSLcards");

// The form a call has inside a file name, where "/" cannot stand: " ab1cd/p" becomes "AB1CD-P".
// Calls must pass through here before they are compared with card names.
QString dashedUpper(const QString &call)
{
    QString out = call.trimmed().toUpper();
    out.replace(u'/', u'-');
    return out;
}

// Names differing only in case are put in a fixed order by the second compare. Sorting and the
// binary search in selectName must both use this function, or a name would be inserted at the
// wrong place.
bool lessName(const QString &a, const QString &b)
{
    const int c = a.compare(b, Qt::CaseInsensitive);
    return c != 0 ? c < 0 : a < b;
}

// The dot is included, so the result can be appended as it is; a name without a dot gives an empty
// text.
QString extensionOf(const QString &name)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? QString() : name.mid(dot);
}

// A list file's entries: its lines that hold more than blanks.
QStringList readEntries(const QString &path)
{
    QStringList lines = readLinesFile(path);
    lines.removeIf([](const QString &line) { return line.trimmed().isEmpty(); });
    return lines;
}

} // namespace

// --- window state ------------------------------------------------------------

QString CardLibraryWindowState::pathFor(const QString &programSettingsFile)
{
    return companionSettingsFile(programSettingsFile, QStringLiteral("-QSLcards.ini"));
}

// A missing key keeps the value the state already has, and numbers are forced into their range, so
// a damaged file cannot give a window too small to use or a display time of zero.
bool CardLibraryWindowState::load(const QString &path)
{
    IniFile ini;
    if (!ini.load(path))
        return false;
    // The geometry is taken only when a width was stored; without one the present position and
    // size stay together.
    if (ini.contains(kSection, u"width"))
        geometry = QRect(ini.readInteger(kSection, u"left", geometry.x()), ini.readInteger(kSection, u"Top", geometry.y()),
                         std::max(200, ini.readInteger(kSection, u"width", geometry.width())),
                         std::max(150, ini.readInteger(kSection, u"height", geometry.height())));
    listWidth = std::max(40, ini.readInteger(kSection, u"List width", listWidth));
    autoload = ini.readBool(kSection, u"Autoload index", autoload);
    openOnShow = std::clamp(ini.readInteger(kSection, u"First time open first-last", openOnShow), 0, 2);
    lastOpened = ini.readString(kSection, u"Last opened", lastOpened);
    stayOnTop = ini.readBool(kSection, u"Stay on top", stayOnTop);
    displayTime = std::clamp(ini.readInteger(kSection, u"Display time", displayTime), 1, 60);
    randomCard = ini.readBool(kSection, u"Random card", randomCard);
    currentDirectory = ini.readString(kSection, u"Current directory", currentDirectory);
    return true;
}

bool CardLibraryWindowState::save(const QString &path) const
{
    IniFile ini;
    ini.load(path); // keys written by others stay
    ini.writeInteger(kSection, u"Top", geometry.y());
    ini.writeInteger(kSection, u"left", geometry.x());
    ini.writeInteger(kSection, u"width", geometry.width());
    ini.writeInteger(kSection, u"height", geometry.height());
    ini.writeInteger(kSection, u"List width", listWidth);
    ini.writeBool(kSection, u"Autoload index", autoload);
    ini.writeInteger(kSection, u"First time open first-last", openOnShow);
    ini.writeString(kSection, u"Last opened", lastOpened);
    ini.writeBool(kSection, u"Stay on top", stayOnTop);
    ini.writeInteger(kSection, u"Display time", displayTime);
    ini.writeBool(kSection, u"Random card", randomCard);
    ini.writeString(kSection, u"Current directory", currentDirectory);
    return ini.save(path);
}

// --- the library ---------------------------------------------------------------

CardLibrary::CardLibrary(Deps deps, QObject *parent) : QObject(parent), m(deps)
{
    // The upper end of bounded is exclusive, hence the + 1: `lo` and `hi` can both be drawn.
    randomIndex = [](int lo, int hi) { return int(QRandomGenerator::global()->bounded(lo, hi + 1)); };
    m_myQslCall = dashedUpper(m.settings.text(keys::stationMycall));
    connect(&m.marker, &QslMarker::cardRenameRequested, this, &CardLibrary::onCardRenameRequested);
}

// Cleaned so that folderFor can compare two paths as plain text.
QString CardLibrary::folderPath(Folder folder) const
{
    TextKey key = keys::directoryQSLRX;
    switch (folder) {
    case Folder::Rx:
        break;
    case Folder::Tx:
        key = keys::directoryQSLTX;
        break;
    case Folder::Images:
        key = keys::directoryQSLImages;
        break;
    case Folder::Awards:
        key = keys::directoryFT8Awards;
        break;
    }
    return QDir::cleanPath(m.settings.resolvePath(m.settings.text(key)));
}

QString CardLibrary::listFileName(Folder folder)
{
    switch (folder) {
    case Folder::Rx:
        return QStringLiteral("QSLrxcards.txt");
    case Folder::Tx:
        return QStringLiteral("QSLtxcards.txt");
    case Folder::Images:
        return QStringLiteral("QSLimages.txt");
    case Folder::Awards:
        return QStringLiteral("FT8awards.txt");
    }
    return {};
}

QString CardLibrary::listFile() const { return QDir(currentcarddirectory()).filePath(listFileName(m_folder)); }

// Empties the list but does not read the new folder; callers follow a true result with relist.
// False means the folder was already current and the list still stands.
bool CardLibrary::setFolder(Folder folder)
{
    if (folder == m_folder)
        return false;
    m_folder = folder;
    m_cards.clear();
    m_index = -1;
    emit listChanged();
    return true;
}

// Only the received and sent folders are recognised; every other directory is taken as the awards
// folder.
CardLibrary::Folder CardLibrary::folderFor(const QString &directory) const
{
    const QString given = QDir::cleanPath(directory);
    for (Folder f : {Folder::Rx, Folder::Tx})
        if (given == folderPath(f))
            return f;
    return Folder::Awards;
}

// Stored only: the list changes at the next relist, which asks passes for each name.
void CardLibrary::setFilter(int item)
{
    m_filter = std::clamp(item, 0, 4);
}

QStringList CardLibrary::filterCaptions() const
{
    return {QStringLiteral("All"), QStringLiteral("To ") + m_myQslCall, QStringLiteral("Except ") + m_myQslCall,
            QStringLiteral("Not to any MyQSLCalls"), QStringLiteral("To ") + m_myQslCall + u'_'};
}

// The own call is the second word of a card name, so it is looked for with a blank before it: for
// AB1CD, "W1AW AB1CD 2024-03-15.PNG" matches and "AB1CD W1AW 2024-03-15.PNG" does not.
bool CardLibrary::passes(const QString &name) const
{
    const QString mine = u' ' + m_myQslCall;
    switch (m_filter) {
    case ToMine:
        return name.contains(mine, Qt::CaseInsensitive);
    case ExceptMine:
        return !name.contains(mine, Qt::CaseInsensitive);
    case NotToAnyMine:
        // Blank entries are skipped, since searching for a lone blank would match nearly every
        // name.
        for (const QString &call : myQslCalls)
            if (!call.trimmed().isEmpty() && name.contains(u' ' + dashedUpper(call), Qt::CaseInsensitive))
                return false;
        return true;
    case ToMineUnderscore:
        return name.contains(m_myQslCall + u'_', Qt::CaseInsensitive);
    default:
        return true;
    }
}

// Reads the folder anew and applies the filter. The selection is remembered by name, because row
// numbers mean nothing after a new listing; when the card is gone or filtered out, nothing is
// selected.
int CardLibrary::relist(bool countMessage)
{
    const QString keep = selectedName();
    const QString listName = listFileName(m_folder);
    // One read of the folder; the names come without a stat of each file.
    const QStringList names = QDir(currentcarddirectory())
                                  .entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::NoSort);
    // Asked once before the loop, so no message text is built for each file when nobody wants it.
    const bool noting = m.debug.wanted();
    m_cards.clear();
    m_cards.reserve(names.size());
    for (const QString &name : names) {
        // The saved list lies in the same folder as the cards and must not be listed as one.
        if (name.compare(listName, Qt::CaseInsensitive) == 0 || !passes(name))
            continue;
        m_cards << name;
        if (noting)
            m.debug.Debugdisplay(DebugKind::QslCards, QStringLiteral("QSL entries"), name + QStringLiteral(" added"));
    }
    std::sort(m_cards.begin(), m_cards.end(), lessName);
    // A tenth of the list for skipUp and skipDown: 57 cards give 5, fewer than ten give 0.
    m_skip = count() / 10;
    m_index = keep.isEmpty() ? -1 : int(m_cards.indexOf(keep));
    const QString found = QString::number(count()) + QStringLiteral(" QSL cards found");
    m.debug.Debugdisplay(DebugKind::QslCards, kCards, found);
    if (countMessage)
        inform(found);
    emit listChanged();
    return count();
}

QString CardLibrary::countText() const { return u' ' + QString::number(count()) + QStringLiteral(" QSL cards"); }

// Takes the names as saved, in the order of the file, without looking into the folder or applying
// the filter. An entry may therefore have no picture any more; deleteEntriesWithoutCards sorts
// those out.
bool CardLibrary::loadListFile()
{
    if (!QFileInfo(listFile()).isFile())
        return false;
    m_cards = readEntries(listFile());
    m_skip = count() / 10;
    m_index = -1;
    emit listChanged();
    return true;
}

// An empty list is not written, so a list saved earlier is not wiped by a window that never listed
// anything.
bool CardLibrary::saveListFile() const
{
    if (m_cards.isEmpty())
        return false;
    return writeLinesFile(listFile(), m_cards);
}

// --- own calls -------------------------------------------------------------------

void CardLibrary::setMyQSLcall(const QString &text) { m_myQslCall = dashedUpper(text); }

void CardLibrary::applyMyQSLcall(const QString &text, bool autoload)
{
    // Kept before setMyQSLcall overwrites it, to tell below whether the call really changed.
    const QString before = m_myQslCall;
    setMyQSLcall(text);
    if (!m_myQslCall.isEmpty() && !myQslCalls.contains(m_myQslCall))
        myQslCalls << m_myQslCall;
    // The filter depends on the own call, so the list is read again even when the call is the
    // same.
    if (autoload)
        relist();
    // The award reloads its files for a new call only: reloading for the
    // same call would drop marks not saved yet.
    if (m_myQslCall != before) {
        m.was.NamemycallWASspecificfiles();
        emit myQslCallChanged(m_myQslCall);
    }
}

bool CardLibrary::differsFromStation() const
{
    return m_myQslCall != dashedUpper(m.settings.text(keys::stationMycall));
}

void CardLibrary::resetMyQSLcall() { setMyQSLcall(m.settings.text(keys::stationMycall)); }

QString CardLibrary::myQslCallsFile() const
{
    return QDir(m.settings.resolvePath(m.settings.text(keys::directoryFiles))).filePath(QStringLiteral("MyQSLcalls.txt"));
}

bool CardLibrary::loadMyQslCalls()
{
    if (!QFileInfo(myQslCallsFile()).isFile())
        return false;
    myQslCalls.clear();
    // Compared in the dashed form, so "ab1cd/p" and "AB1CD-P" end up as one entry.
    for (const QString &line : readEntries(myQslCallsFile()))
        if (!myQslCalls.contains(dashedUpper(line)))
            myQslCalls << dashedUpper(line);
    return true;
}

// Nothing is written for fewer than two calls, and a file from before stays as it is.
bool CardLibrary::saveMyQslCalls() const
{
    if (myQslCalls.size() < 2)
        return false;
    QDir().mkpath(QFileInfo(myQslCallsFile()).absolutePath());
    return writeLinesFile(myQslCallsFile(), myQslCalls);
}

// --- the card shown --------------------------------------------------------------

void CardLibrary::select(int index)
{
    // Any row outside the list means no selection. No signal is sent and no picture loaded; that
    // is left to showSelected.
    m_index = index >= 0 && index < count() ? index : -1;
}

// Finds the name in any case. A name not in the list is inserted at its sorted place, which is how
// renamed and imported cards get in without reading the folder again. The search for that place
// needs the list in the order of lessName.
void CardLibrary::selectName(const QString &name)
{
    for (int i = 0; i < count(); ++i)
        if (m_cards[i].compare(name, Qt::CaseInsensitive) == 0) {
            m_index = i;
            return;
        }
    const auto at = std::lower_bound(m_cards.begin(), m_cards.end(), name, lessName);
    m_index = int(at - m_cards.begin());
    m_cards.insert(m_index, name);
    m_skip = count() / 10;
    emit listChanged();
}

// The name is upper-cased for display, so the file is looked up through cardpicture::resolve
// instead of by that spelling. m_image and m_shown belong together: m_shown changes only once the
// picture has loaded.
bool CardLibrary::showSelected()
{
    if (m_index < 0) {
        error(kError, QStringLiteral("No card selected"));
        return false;
    }
    const QString name = selectedName().toUpper();
    m_lastOpened = name;
    m_shownCall = qslnames::cardCall(name, m.settings.text(keys::stationMycall));
    const QString folder = currentcarddirectory();
    // A card whose file is gone loses the selection and the shown name, but its entry stays in the
    // list.
    if (!QFileInfo(cardpicture::resolve(folder, name)).isFile()) {
        error(kNotFound, m_shownCall);
        m_index = -1;
        m_shown.clear();
        emit cardChanged();
        return false;
    }
    if (!PictureLoadFromFile(m_image, folder, name, m.settings, m.dialogs, m.debug))
        return false;
    m_shown = name;
    emit cardChanged();
    return true;
}

// A name without a file is still selected, and added if need be; the window is told, but no error
// appears.
void CardLibrary::opencard(const QString &name)
{
    if (name.isEmpty())
        return;
    selectName(name);
    if (QFileInfo(cardpicture::resolve(currentcarddirectory(), name)).isFile())
        showSelected();
    else
        emit cardChanged();
}

// Accepts a full path and uses its last part only. The card is looked for in the current folder
// first and then among the received cards.
bool CardLibrary::showCard(const QString &name)
{
    const QString file = QFileInfo(name).fileName();
    // setFolder stands last on purpose: the folder is switched only when the file is missing here
    // and present there.
    if (!QFileInfo(cardpicture::resolve(currentcarddirectory(), file)).isFile()
        && QFileInfo(cardpicture::resolve(folderPath(Folder::Rx), file)).isFile() && setFolder(Folder::Rx))
        relist();
    if (file.isEmpty() || !QFileInfo(cardpicture::resolve(currentcarddirectory(), file)).isFile()) {
        error(kNotFound, QDir(currentcarddirectory()).filePath(file));
        return false;
    }
    // The resolved file name is passed on, so the list gets the spelling found by resolve and not
    // the one asked for.
    opencard(QFileInfo(cardpicture::resolve(currentcarddirectory(), file)).fileName());
    return true;
}

bool CardLibrary::openInLog(const QString &baseName, Folder folder)
{
    if (setFolder(folder))
        relist(true);
    // The first format found wins: with both a .png and a .jpg of the same name, the .png is
    // opened.
    for (const char *ext : {".png", ".jpg", ".bmp"}) {
        const QString path = cardpicture::resolve(currentcarddirectory(), baseName + QLatin1String(ext));
        if (QFileInfo(path).isFile()) {
            opencard(QFileInfo(path).fileName());
            return true;
        }
    }
    error(kNotFound, baseName);
    return false;
}

// 1 opens the last card, 2 the one opened last time, anything else the first. For 2 the name must
// still be in the list, because opencard would otherwise add it.
void CardLibrary::openOnShow(int which, const QString &lastOpened)
{
    if (m_cards.isEmpty())
        return;
    if (which == 1)
        lastCard();
    else if (which == 2 && !lastOpened.isEmpty()
             && std::any_of(m_cards.begin(), m_cards.end(),
                            [&](const QString &n) { return n.compare(lastOpened, Qt::CaseInsensitive) == 0; }))
        opencard(lastOpened);
    else
        firstCard();
}

void CardLibrary::step(int index)
{
    if (m_cards.isEmpty())
        return;
    // The clamp lets callers compute a row freely; for instance skipDown with nothing selected and
    // no skip asks for row -1 and gets row 0.
    m_index = std::clamp(index, 0, count() - 1);
    // A list file that slipped in is selected, never shown as a picture.
    if (selectedName().contains(QStringLiteral(".txt"), Qt::CaseInsensitive))
        emit cardChanged();
    else
        showSelected();
}

void CardLibrary::firstCard() { step(0); }
void CardLibrary::lastCard() { step(count() - 1); }
// Next and previous go round at the ends, the skips below stop there. With nothing selected, next
// gives the first card and previous the last.
void CardLibrary::nextCard() { step(m_index + 1 >= count() ? 0 : m_index + 1); }
void CardLibrary::previousCard() { step(m_index <= 0 ? count() - 1 : m_index - 1); }
void CardLibrary::skipUp() { step(std::max(0, m_index - m_skip)); }
void CardLibrary::skipDown() { step(std::min(count() - 1, m_index + m_skip)); }

// Selects the first entry beginning with the text, in list order. With a `prefix` of 3, "AB1CD" is
// cut to "AB1" and stops at the first card starting so.
bool CardLibrary::locate(const QString &text, int prefix)
{
    QString wanted = text.trimmed().toUpper();
    if (prefix > 0)
        wanted = wanted.left(prefix);
    if (!wanted.isEmpty())
        for (int i = 0; i < count(); ++i)
            if (m_cards[i].toUpper().startsWith(wanted)) {
                m_index = i;
                showSelected();
                return true;
            }
    error(kError, wanted + QStringLiteral(" not found in this list"));
    return false;
}

// --- slide show --------------------------------------------------------------------

void CardLibrary::startShow()
{
    // Starting also ends a pause and gives the card on show its full time.
    m_running = true;
    m_paused = false;
    m_countdown = displayTime;
}

void CardLibrary::stopShow()
{
    m_running = false;
    m_paused = false;
    m_countdown = displayTime;
}

// One call is one tick. With a display time of 5 the count goes 4, 3, 2, 1 and the fifth tick
// changes the card; a pause keeps the count where it is.
void CardLibrary::timer1timer()
{
    if (!m_running || m_paused)
        return;
    if (--m_countdown >= 1)
        return;
    m_countdown = displayTime;
    // nextCard moves one row on from the drawn one: with ten cards 1 to 8 is drawn and 2 to 9
    // shown. With fewer than three cards the range would be empty, so they are shown in turn.
    if (randomCard && count() >= 3)
        m_index = randomIndex(1, count() - 2);
    nextCard();
}

// --- the log -------------------------------------------------------------------------

bool CardLibrary::markCard(const QString &letter)
{
    // The QSO is looked up by what the file name says, so a name without a second word or without
    // a time is refused before the log is touched.
    const qslnames::CardName card = qslnames::splitCardName(selectedName());
    if (card.shape == qslnames::CardName::Shape::NoSecondWord) {
        error(kError, QStringLiteral("Incomplete file name"));
        return false;
    }
    if (card.shape == qslnames::CardName::Shape::NoTime) {
        error(kError, QStringLiteral("Incomplete file name (no time)"));
        return false;
    }
    if (m.marker.markqslrx(card.call, card.date, card.time, letter))
        return true;
    error(QStringLiteral("TAV Log error QSO not found"),
          card.call + QStringLiteral(" on ") + card.date + QStringLiteral(" at ") + card.time);
    // No QSO fitted but the call was seen, so the listener is asked to find it and the operator
    // can compare dates and times.
    if (m.marker.callSeen())
        emit findCallRequested(card.call);
    return false;
}

void CardLibrary::onCardRenameRequested(const QString &call, const QString &ownCall, const QString &date,
                                        const QString &logTime)
{
    // Only the card being marked follows the log's time.
    const QString name = selectedName();
    if (name.isEmpty() || qslnames::splitCardName(name).call.compare(call, Qt::CaseInsensitive) != 0)
        return;
    // The new name takes date and time from the log and keeps the picture's own extension. It goes
    // through the usual rename, with its checks and questions.
    Renamelistboxitem(qslnames::Makeqslfilename(date + u' ' + logTime, call, ownCall, extensionOf(name), false));
}

// Compares every listed card with the log and returns the report as lines; neither is changed. The
// log is walked once into a hash, so each card costs one lookup instead of a search through all
// rows.
QStringList CardLibrary::checkNotMarked() const
{
    // Call, date and time of every QSO, first row first.
    QHash<QString, QString> marks;
    const LogTable &table = m.log.table();
    for (int row = 1; row <= m.log.logcount(); ++row) {
        // Tabs between the parts keep them from running together; the lookup further down must
        // build its key in the same way.
        const QString key = table.cell(row, colcall) + u'\t' + table.cell(row, coldate) + u'\t' + table.cell(row, coltime);
        // When several rows share call, date and time, the first one decides.
        if (!marks.contains(key))
            marks.insert(key, table.cell(row, colqslrx));
    }
    QStringList lines{QString(), QStringLiteral("QSLcards check for calls not marked begin")};
    int e = 0, p = 0;
    for (const QString &name : m_cards) {
        const qslnames::CardName card = qslnames::splitCardName(name);
        QString line = card.call;
        if (card.shape == qslnames::CardName::Shape::NoSecondWord) {
            line += QStringLiteral(" incomplete file name");
        } else if (card.shape == qslnames::CardName::Shape::NoTime) {
            line += QStringLiteral(" incomplete file name (no time)");
        } else {
            const auto found = marks.constFind(card.call + u'\t' + card.date + u'\t' + card.time);
            if (found == marks.cend()) {
                line += QStringLiteral(" not found in log");
            } else if (found->isEmpty()) {
                line += QStringLiteral(" not marked");
            } else if (*found == u"E") {
                line += QStringLiteral(" marked ");
                ++e;
            } else if (*found == u"P") {
                // P cards are numbered as they come, so the last number equals the P total; E
                // cards are only counted.
                line += QStringLiteral(" marked P ") + QString::number(++p);
            } else {
                line += QStringLiteral(" marked as ") + *found;
            }
        }
        lines << line;
    }
    lines << QStringLiteral("Totals E ") + QString::number(e) + QStringLiteral(" P ") + QString::number(p)
          << QStringLiteral(" check for calls not maked ended") << QString();
    return lines;
}

bool CardLibrary::markUsaState(const QString &answer)
{
    // Only the first ten characters of the answer are used, in capitals.
    const QString text = answer.trimmed().toUpper().left(10);
    const QString card = m_index >= 0 ? selectedName() : QStringLiteral(" Card is not in visible list");
    if (m.was.UpdateWASQSO(text, card, 2, true))
        return true;
    error(kError, QStringLiteral(" Band not found"));
    return false;
}

// --- files -----------------------------------------------------------------------------

QString CardLibrary::cardPath(const QString &name) const { return cardpicture::resolve(currentcarddirectory(), name); }

// Accepts a bare file name only. Separators and the dot names are refused first, then the full
// path is built and its folder compared with the card folder, which also catches names the
// platform reads differently. Renames and imports ask this before any file is moved.
bool CardLibrary::safeName(const QString &name) const
{
    if (name.trimmed().isEmpty() || name == u"." || name == u".." || name.contains(u'/') || name.contains(u'\\'))
        return false;
    const QString folder = currentcarddirectory();
    return QFileInfo(QDir(folder).filePath(name)).absolutePath() == QFileInfo(folder).absoluteFilePath();
}

// Takes out the exact spelling only. The selection stays on the same card: with row 5 selected,
// removing row 2 makes it row 4; removing the selected card leaves none.
void CardLibrary::removeFromList(const QString &name)
{
    const qsizetype i = m_cards.indexOf(name);
    if (i < 0)
        return;
    m_cards.removeAt(i);
    if (m_index == i)
        m_index = -1;
    else if (m_index > i)
        --m_index;
    m_skip = count() / 10;
    emit listChanged();
}

// Moves the file, then lists, selects and shows it as `name`. On false the list has not been
// changed here, so the caller has to put it right.
bool CardLibrary::moveCard(const QString &from, const QString &to, const QString &name)
{
    // One rename in the file system: the card is never half moved, and an
    // agreed replacement swaps in at once.
    std::error_code failed;
    std::filesystem::rename(std::filesystem::path(from.toStdU16String()), std::filesystem::path(to.toStdU16String()),
                            failed);
    if (failed) {
        // Another file system (an imported card): Qt copies and removes.
        if (QFileInfo::exists(to) || !QFile::rename(from, to))
            return false;
    }
    // The file counts as new from now on. It is opened for appending because setting the time
    // needs an open file and the picture must not be cut to nothing.
    QFile moved(to);
    if (moved.open(QIODevice::Append))
        moved.setFileTime(m.clock.nowUtc(), QFileDevice::FileModificationTime);
    selectName(name);
    showSelected();
    return true;
}

// The last step of both renames, once the operator agreed to replace `to`.
bool CardLibrary::replaceCard(const QString &card, const QString &from, const QString &to, const QString &name)
{
    // The old entry goes before the move, since moveCard adds the new name itself; when the move
    // fails, selectName puts the old one back.
    removeFromList(card);
    // The card about to be replaced leaves the list too, under its spelling on disk, or its name
    // could appear twice. This has to be asked before the move, after which `to` exists in any
    // case.
    if (QFileInfo::exists(to))
        removeFromList(QFileInfo(cardPath(name)).fileName());
    if (!moveCard(from, to, name)) {
        error(QStringLiteral("Cannot rename card"), QStringLiteral("A card with same name exists"));
        selectName(card);
        return false;
    }
    return true;
}

// Renames the selected card inside the current folder, in capitals. The question appears only when
// another card has the name already, and a no leaves everything as it was.
bool CardLibrary::Renamelistboxitem(const QString &newName)
{
    const QString card = selectedName();
    if (card.isEmpty()) {
        error(kError, QStringLiteral("No card selected"));
        return false;
    }
    const QString name = newName.trimmed().toUpper();
    if (!safeName(name)) {
        error(QStringLiteral("Cannot rename card"), name);
        return false;
    }
    const QString from = cardPath(card);
    const QString to = QDir(currentcarddirectory()).filePath(name);
    // Names differing only in case count as the same: nothing is moved and the card is just shown
    // again. Without this the card would be found in its own way.
    if (from.compare(to, Qt::CaseInsensitive) == 0) {
        showSelected();
        return true;
    }
    if (QFileInfo::exists(to) && !ask(QStringLiteral("A card exists") + to, QStringLiteral(" Replace it?")))
        return false;
    return replaceCard(card, from, to, name);
}

bool CardLibrary::renameSwlCard(const QString &swlCall, const QString &newName)
{
    const QString card = selectedName();
    if (card.isEmpty()) {
        error(kError, QStringLiteral("No card selected"));
        return false;
    }
    // The listener's call, at most 20 characters, goes in front: "ab1-123" and "w1aw 2024.png"
    // give "AB1-123 W1AW 2024.PNG".
    const QString name = (swlCall.trimmed().toUpper().left(20) + u' ' + newName.trimmed()).toUpper();
    if (!safeName(name)) {
        error(QStringLiteral("Cannot rename card"), name);
        return false;
    }
    const QString from = cardPath(card);
    const QString to = QDir(currentcarddirectory()).filePath(name);
    if (from.compare(to, Qt::CaseInsensitive) == 0)
        return showSelected();
    if (QFileInfo::exists(to) && !ask(QStringLiteral("TAV Log errorA card exists"), to + QStringLiteral(" Erase it?")))
        return false;
    return replaceCard(card, from, to, name);
}

// The file goes first and the list entry after it, so an entry disappears only when its picture is
// really gone. If removing fails, the entry stays but is no longer selected.
bool CardLibrary::deleteCard()
{
    const QString card = selectedName();
    if (card.isEmpty()) {
        error(kError, QStringLiteral("No card selected"));
        return false;
    }
    if (!ask(QStringLiteral("Delete ") + card, QStringLiteral("Are you sure?")))
        return false;
    const QString path = cardPath(card);
    if (!QFileInfo(path).isFile()) {
        error(kNotFound, path);
        return false;
    }
    if (!QFile::remove(path)) {
        error(kError, QStringLiteral("Deleting ") + path);
        m_index = -1;
        emit cardChanged();
        return false;
    }
    // The picture in memory is dropped as well, or the window would go on drawing the deleted
    // card.
    m_image = QImage();
    m_shown.clear();
    note(kCards, card + QStringLiteral(" deleted"));
    removeFromList(card);
    m_index = -1;
    emit cardChanged();
    return true;
}

// Removes list entries whose file is missing; no file is touched. The kept names are gathered in a
// new list and swapped in at the end, so the window hears of one change only.
int CardLibrary::deleteEntriesWithoutCards()
{
    const QString folder = currentcarddirectory();
    const QString keep = selectedName();
    int removed = 0;
    QStringList kept;
    for (const QString &name : std::as_const(m_cards)) {
        if (QFileInfo(QDir(folder).filePath(name)).isFile()) {
            kept << name;
        } else {
            ++removed;
            note(QStringLiteral("QSL cards"), name + QStringLiteral(" deleted"));
        }
    }
    m_cards = kept;
    m_skip = count() / 10;
    // The selection follows its name; if that entry was removed, indexOf gives -1, which means
    // none.
    m_index = int(m_cards.indexOf(keep));
    emit listChanged();
    inform(QString::number(removed) + QStringLiteral(" entries deleted"));
    return removed;
}

// The picture is moved into the current folder, so it is gone from where it lay before.
bool CardLibrary::importCard(const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    if (!QFileInfo(path).isFile() || !safeName(name))
        return false;
    const QString to = QDir(currentcarddirectory()).filePath(name);
    // A file chosen from the card folder itself is only opened; moving it would ask to replace the
    // card with itself.
    if (QFileInfo(path).absoluteFilePath() == QFileInfo(to).absoluteFilePath()) {
        opencard(name);
        return true;
    }
    if (QFileInfo::exists(to) && !ask(QStringLiteral("A card exists") + to, QStringLiteral(" Replace it?")))
        return false;
    if (!moveCard(path, to, name)) {
        error(QStringLiteral("Cannot rename card"), QStringLiteral("A card with same name exists"));
        return false;
    }
    return true;
}

QString CardLibrary::saveAsProposal() const
{
    return QStringLiteral("W0RKED ") + m.settings.text(keys::stationMycall) + QStringLiteral(" yyyy-mm-dd")
           + extensionOf(selectedName());
}

bool CardLibrary::saveCardAs(const QString &path) const
{
    const QString source = cardPath(selectedName());
    if (selectedName().isEmpty() || !QFileInfo(source).isFile())
        return false;
    const QFileInfo chosen(path);
    // Only the file name is put in capitals, the folder keeps its spelling: "my card.png" is saved
    // as "MY CARD.PNG".
    const QString target = chosen.dir().filePath(chosen.fileName().toUpper());
    // Saving a card onto itself counts as done, without writing.
    if (QFileInfo(source).absoluteFilePath() == QFileInfo(target).absoluteFilePath())
        return true;
    // The picture's own bytes: the format stays as it was.
    QFile in(source);
    QSaveFile out(target);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly))
        return false;
    out.write(in.readAll());
    // A failed write makes commit fail, and the target is then left as it was.
    return out.commit();
}

// Puts the directory settings back to their defaults and returns to the received cards with an
// empty list; the folder is not read here.
void CardLibrary::resetDirectories()
{
    for (TextKey key : {keys::directoryQSLTemplates, keys::directoryQSLImages, keys::directoryQSLRX,
                        keys::directoryQSLTX, keys::directoryFT8Awards})
        m.settings.resetToDefault(key.section, key.key);
    m_folder = Folder::Rx;
    m_cards.clear();
    m_index = -1;
    emit listChanged();
}

bool CardLibrary::makeFolders()
{
    bool ok = true;
    // mkpath stands before `ok` so that the remaining folders are still tried after one has
    // failed.
    for (Folder f : {Folder::Rx, Folder::Tx, Folder::Awards})
        ok = QDir().mkpath(folderPath(f)) && ok;
    if (!ok)
        error(QStringLiteral("Errorstring"), QStringLiteral("creating QSL/award directories"));
    return ok;
}

void CardLibrary::programEnding() { saveListFile(); }

// --- messages ----------------------------------------------------------------------------

void CardLibrary::note(const QString &source, const QString &text) const
{
    m.debug.Debugdisplay(DebugKind::QslCards, source, text);
}

void CardLibrary::error(const QString &caption, const QString &message) const
{
    m.dialogs.userdialog(caption, message, false, m.settings.colour(keys::coloursErrorPrompt));
}

void CardLibrary::inform(const QString &message) const
{
    m.dialogs.userdialog(kProgram, message, false, colours::toQColor(colours::kWindowBackground));
}

// True when the operator agrees; callers change files only after that.
bool CardLibrary::ask(const QString &caption, const QString &message) const
{
    return m.dialogs.userdialog(caption, message, false, QColor(Qt::yellow));
}
