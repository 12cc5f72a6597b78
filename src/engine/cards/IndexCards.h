#pragma once
#include <QColor>
#include <QObject>
#include <QString>
#include <QStringList>

class Clock;
class DebugSink;
class Dialogs;
class Settings;

// Index cards: a free-text note per call, one text file a call in the index
// cards folder, the list of calls that have one, and stock phrases to insert.
// One card is open at a time; the window edits its lines.
class IndexCards : public QObject
{
    Q_OBJECT
public:
    IndexCards(Settings &settings, Dialogs &dialogs, DebugSink &debug, const Clock &clock, QObject *parent = nullptr);

    static constexpr int kNameLength = 20;

    // The cards folder, made when missing.
    QString folder() const;
    // The card's file: the name with "/" written "-" (and nothing that could
    // lead out of the folder), ".txt" unless the name has it already.
    QString cardFile(const QString &name) const;
    QString listFile() const;
    QString macroFile() const;

    // The names that have a card, sorted.
    const QStringList &cards() const { return m_cards; }
    QString current() const { return m_current; }
    const QStringList &lines() const { return m_lines; }
    bool modified() const { return m_modified; }
    // The editor's text changed.
    void setLines(const QStringList &lines);

    QStringList macros;
    void loadMacros();
    bool saveMacros() const;
    // Adds a phrase unless it is listed; true when added.
    bool addMacro(const QString &phrase);

    // The date and time a card is stamped with: "YYYY/MM/DD HH:MM:SS".
    QString timeTag() const;

    // Opens the card of `name` (saving the open one first when changed);
    // with `stamp` the time tag and an empty line follow its text.
    void opencard(const QString &name, bool stamp);
    // Opens the card and adds "Heard on <band>M on <date> at <HH:MM>".
    void addheardtoindexcard(const QString &name, const QString &band);
    // Cards › New with the operator's answer; false when it names nothing.
    bool newCard(const QString &answer);
    // Writes the open card when changed; false when the file could not be written.
    bool save();
    void clearCard();

    // The list pop-up's delete: asks, removes the file and the entry.
    bool deleteCurrent();
    // Cards › Delete on a chosen file.
    bool deleteCardFile(const QString &path);
    // Tools: entries whose file is gone are dropped; files not listed are added.
    int deleteEntriesWithoutCards();
    int updateIndex();

    void loadList();
    // Written at the end; an empty list removes the file.
    bool saveList() const;

    // Closing the window: true when it may close. A changed card is saved
    // with "Autosave card", else the operator agrees to lose it.
    bool mayClose();
    // The program ends: a changed card is not lost with "Autosave card" (or,
    // as before, "Autotimetag") ticked; the list is written.
    void programEnding();

signals:
    void changed();

private:
    void openName(const QString &name);
    void note(const QString &text) const;
    QColor windowColour() const;
    bool ask(const QString &caption, const QString &message) const;
    void error(const QString &message) const;
    void inform(const QString &message) const;
    bool removeFromList(const QString &name);

    Settings &m_settings;
    Dialogs &m_dialogs;
    DebugSink &m_debug;
    const Clock &m_clock;
    QStringList m_cards;
    QString m_current;
    QStringList m_lines;
    bool m_modified = false;
};
