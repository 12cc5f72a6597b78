/*
 * Holds one open card in memory (name, lines and a modified flag) beside a sorted list of the
 * names that have cards. Opening always passes through openName, which saves the previous card
 * before replacing it, so code that changes the lines must also set the flag or save skips them.
 * Card text reaches disk through save, the name list separately through saveList. Deleting a card
 * removes its file before its list entry.
 */
#include "IndexCards.h"
#include "bandactivity/SafeFileName.h"
#include "core/TextHelpers.h"
#include "settings/Settings.h"
#include "support/Colours.h"
#include "support/DebugSink.h"
#include "support/Dialogs.h"
#include "support/LineFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace {
const QString kProgram = QStringLiteral("TAV log v  ") + QStringLiteral(TAV_VERSION);
const QString kSure = QStringLiteral("Are you sure ?");


} // namespace

IndexCards::IndexCards(Settings &settings, Dialogs &dialogs, DebugSink &debug, const Clock &clock, QObject *parent)
    : QObject(parent), m_settings(settings), m_dialogs(dialogs), m_debug(debug), m_clock(clock)
{
}

QString IndexCards::folder() const
{
    QString dir = m_settings.resolvePath(m_settings.text(keys::directoryIndexCards));
    if (dir.isEmpty())
        dir = QDir(m_settings.programdirectory()).filePath(QStringLiteral("indexcards"));
    // Runs on every call, so asking for a card's path through cardFile also creates the folder.
    QDir().mkpath(dir);
    return dir;
}

QString IndexCards::cardFile(const QString &name) const
{
    const QString stem = safeFileStem(name);
    // A stem ending in ".txt" in either letter case is left alone, so "xx1xx.TXT" does not become
    // "xx1xx.TXT.txt".
    const bool hasTxt = stem.endsWith(QStringLiteral(".txt"), Qt::CaseInsensitive);
    return QDir(folder()).filePath(hasTxt ? stem : stem + QStringLiteral(".txt"));
}

QString IndexCards::listFile() const
{
    return QDir(m_settings.resolvePath(m_settings.text(keys::directoryFiles))).filePath(QStringLiteral("Indexcards.txt"));
}

QString IndexCards::macroFile() const
{
    return QDir(m_settings.resolvePath(m_settings.text(keys::directoryFiles)))
        .filePath(QStringLiteral("Indexcardmacros.text"));
}

QColor IndexCards::windowColour() const { return colours::toQColor(colours::kWindowBackground); }

bool IndexCards::ask(const QString &caption, const QString &message) const
{
    return m_dialogs.userdialog(caption, message, false, windowColour());
}

void IndexCards::error(const QString &message) const
{
    m_dialogs.userdialog(QStringLiteral("TAV Log error"), message, false,
                         colours::toQColor(m_settings.integer(keys::coloursErrorPrompt)));
}

void IndexCards::inform(const QString &message) const { m_dialogs.userdialog(kProgram, message, false, windowColour()); }

void IndexCards::note(const QString &text) const
{
    m_debug.Debugdisplay(DebugKind::IndexCards, QStringLiteral("Indexcards"), text);
}

void IndexCards::setLines(const QStringList &lines)
{
    // Equal text leaves the flag alone, so an editor handing back the lines just loaded does not
    // mark the card as changed.
    if (lines == m_lines)
        return;
    m_lines = lines;
    m_modified = true;
}

void IndexCards::loadMacros()
{
    macros = readLinesFile(macroFile());
    // The starter phrase is given only when there is no macro file; a file that exists but yields
    // no lines leaves the list empty.
    if (macros.isEmpty() && !QFileInfo::exists(macroFile()))
        macros = {QStringLiteral("Heard one signal")};
}

bool IndexCards::saveMacros() const
{
    QDir().mkpath(QFileInfo(macroFile()).absolutePath());
    return writeLinesFile(macroFile(), macros);
}

bool IndexCards::addMacro(const QString &phrase)
{
    // The comparison is case-sensitive, so "Heard" and "heard" count as two phrases.
    if (phrase.isEmpty() || macros.contains(phrase))
        return false;
    macros << phrase;
    return true;
}

QString IndexCards::timeTag() const { return utcdate(m_clock, u'/') + u' ' + utctime(m_clock); }

void IndexCards::openName(const QString &name)
{
    // The name is cut before the lookup, so the list entry and the file name come from the same 20
    // characters at most.
    const QString n = name.left(kNameLength);
    if (!m_cards.contains(n)) {
        m_cards << n;
        m_cards.sort();
    }
    // Must come before the next lines: save writes m_lines to the file of m_current, and both are
    // about to be replaced. The card being opened gets no file here; that happens when a later
    // save finds changed lines.
    save();
    m_current = n;
    m_lines = readLinesFile(cardFile(n));
    m_modified = false;
}

void IndexCards::opencard(const QString &name, bool stamp)
{
    if (name.trimmed().isEmpty())
        return;
    openName(name.trimmed());
    if (stamp) {
        m_lines << timeTag() << QString();
        // Set after openName, which clears the flag, and set directly because appending here
        // bypasses setLines.
        m_modified = true;
    }
    emit changed();
}

void IndexCards::addheardtoindexcard(const QString &name, const QString &band)
{
    if (name.trimmed().isEmpty())
        return;
    openName(name.trimmed());
    // Taking the first five characters of the time drops the seconds: 14:05:33 is written as
    // 14:05.
    m_lines << QString()
            << QStringLiteral("Heard on ") + band + QStringLiteral("M on ") + utcdate(m_clock, u'/')
                   + QStringLiteral(" at ") + utctime(m_clock).left(5);
    m_modified = true;
    emit changed();
}

bool IndexCards::newCard(const QString &answer)
{
    static const QString kHint = QStringLiteral("Clear and enter call");
    QString call = answer.trimmed();
    // The hint may still stand in front of the typed call. "Clear and enter call xx1xx/p" is
    // reduced to "xx1xx/p" and then opens the card XX1XX-P.
    if (call.startsWith(kHint))
        call = call.mid(kHint.size()).trimmed();
    if (call.isEmpty())
        return false;
    save();
    clearCard();
    openName(call.toUpper().replace(u'/', u'-'));
    emit changed();
    return true;
}

bool IndexCards::save()
{
    // An unchanged card, or none open, counts as success, so callers may save at any time without
    // checking.
    if (!m_modified || m_current.isEmpty())
        return true;
    const QString path = cardFile(m_current);
    if (!writeLinesFile(path, m_lines)) {
        error(QStringLiteral("Saving ") + path);
        return false;
    }
    // Cleared only after the write worked; after a failure the card stays modified and the next
    // save tries again.
    m_modified = false;
    emit changed();
    return true;
}

void IndexCards::clearCard()
{
    m_current.clear();
    m_lines.clear();
    m_modified = false;
    emit changed();
}

bool IndexCards::removeFromList(const QString &name)
{
    return m_cards.removeOne(name);
}

bool IndexCards::deleteCurrent()
{
    if (m_current.isEmpty()) {
        error(QStringLiteral("No card selected"));
        return false;
    }
    if (!ask(kProgram, kSure))
        return false;
    const QString path = cardFile(m_current);
    // A missing file is reported but does not stop the deletion, so a stale entry can still be
    // taken off the list. A file that cannot be removed ends it with the list untouched.
    if (!QFileInfo::exists(path))
        error(m_current + QStringLiteral(" not found"));
    else if (!QFile::remove(path)) {
        error(QStringLiteral("Deleting ") + path);
        return false;
    }
    note(m_current + QStringLiteral(" deleted"));
    if (!removeFromList(m_current))
        error(QStringLiteral("Deleting call in index"));
    clearCard();
    return true;
}

bool IndexCards::deleteCardFile(const QString &path)
{
    // The open card is read again from disk below, so its edits have to be written before that.
    save();
    const QFileInfo info(path);
    if (!ask(QStringLiteral("Delete card ") + info.fileName(), kSure))
        return false;
    if (!info.exists())
        error(info.fileName() + QStringLiteral(" not found"));
    else if (!QFile::remove(path)) {
        error(QStringLiteral("2: Deleting call file"));
        return false;
    }
    // Only the last suffix is dropped: "XX1XX-P.txt" gives "XX1XX-P", which finds the entry
    // "XX1XX/P" through its file stem.
    const QString name = info.completeBaseName();
    // The list holds the call as given, its file has "-" for "/".
    const auto listed = std::find_if(m_cards.cbegin(), m_cards.cend(),
                                     [&](const QString &c) { return c == name || safeFileStem(c) == name; });
    if (listed != m_cards.cend())
        m_cards.removeAt(listed - m_cards.cbegin());
    const QString was = m_current;
    // If the open card is still listed it is read again, with m_current emptied so that the save
    // inside openName does nothing. If its own entry was the one removed, the editor is cleared
    // instead.
    if (m_cards.contains(was)) {
        m_current.clear();
        openName(was);
        emit changed();
    } else {
        clearCard();
    }
    return true;
}

int IndexCards::deleteEntriesWithoutCards()
{
    int removed = 0;
    // The loop walks a copy because entries are removed from m_cards on the way.
    const QStringList entries = m_cards;
    for (const QString &entry : entries) {
        if (QFileInfo::exists(cardFile(entry)))
            continue;
        m_cards.removeOne(entry);
        note(entry + QStringLiteral(" deleted"));
        ++removed;
    }
    inform(QString::number(removed) + QStringLiteral(" entries deleted"));
    emit changed();
    return removed;
}

int IndexCards::updateIndex()
{
    const QStringList files = QDir(folder()).entryList(QDir::Files, QDir::Name);
    int added = 0;
    for (const QString &file : files) {
        // Keeps the name list from being taken for a card when it lies in the cards folder.
        if (file == u"Indexcards.txt")
            continue;
        const QString name = file.section(u'.', 0, 0).left(kNameLength);
        // A portable call is listed with its "/", its file has "-".
        const bool listed = std::any_of(m_cards.cbegin(), m_cards.cend(),
                                        [&](const QString &c) { return c == name || safeFileStem(c) == name; });
        if (name.isEmpty() || listed)
            continue;
        m_cards << name;
        note(file + QStringLiteral(" added"));
        ++added;
    }
    m_cards.sort();
    // The fixed text is for an empty folder; files that are all listed already give "0 entries
    // added".
    inform(files.isEmpty() ? QStringLiteral(" No entries added")
                           : QString::number(added) + QStringLiteral(" entries added"));
    emit changed();
    return added;
}

void IndexCards::loadList()
{
    for (const QString &line : readLinesFile(listFile())) {
        // Names are merged into the list already held, and those that become equal once cut to
        // length are entered once.
        const QString name = line.trimmed().left(kNameLength);
        if (!name.isEmpty() && !m_cards.contains(name))
            m_cards << name;
    }
    m_cards.sort();
    emit changed();
}

bool IndexCards::saveList() const
{
    if (m_cards.isEmpty()) {
        // Without this the old file would bring the deleted names back at the next load.
        QFile::remove(listFile());
        return true;
    }
    QDir().mkpath(QFileInfo(listFile()).absolutePath());
    return writeLinesFile(listFile(), m_cards);
}

bool IndexCards::mayClose()
{
    if (!m_modified)
        return true;
    // A failed autosave falls through to the questions, and both must be answered yes before the
    // changes are given up.
    if (m_settings.flag(keys::indexCardsAutosaveCard) && save())
        return true;
    return ask(kProgram, QStringLiteral("Card changes will be lost")) && ask(kProgram, kSure);
}

void IndexCards::programEnding()
{
    // No question is asked at this point: with neither setting on, the changes are dropped, while
    // the list is saved in either case.
    if (m_modified
        && (m_settings.flag(keys::indexCardsAutosaveCard) || m_settings.flag(keys::indexCardsAutoTimeTag)))
        save();
    saveList();
}
