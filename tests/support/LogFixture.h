#pragma once
// The one way tests make a log: a scratch program folder with its files,
// settings at their defaults, a log book, and QSOs given by their fields or
// made up by the thousand. EngineFixture.h puts a whole engine on such a
// folder, AppProcess.h the real program.
#include "ScriptedDialogs.h"
#include "core/QsoRecord.h"
#include "logbook/LogBook.h"
#include "settings/Settings.h"
#include "support/Clock.h"
#include "support/DebugSink.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <initializer_list>
#include <utility>

namespace tavtest {
// A file below tests/data, e.g. dataFile("logs/mixed.adi").
QString dataFile(const QString &relative);
// A whole file; empty when it cannot be read.
QByteArray readFile(const QString &path);
// A whole text file as UTF-8; empty when it cannot be read.
QString readText(const QString &path);
// Writes the file whole, making the folders on its way; false when it cannot.
bool writeFile(const QString &path, const QByteArray &bytes);

// A QSO given by its fields: qso({{QsoField::call, "K1ABC"}, {QsoField::band, "20"}}).
using Fields = std::initializer_list<std::pair<QsoField, QString>>;
QsoRecord qso(Fields fields);
// QSO number i of a made-up log: call K<i>ABC on 20 m FT8, on 2024/03/15 at
// i minutes past midnight (the day over again after 1440); `more` is set too.
QsoRecord numberedQso(int i, Fields more = {});
// Adds the record as the log's new last row, as loading a file does.
void addQso(LogBook &book, const QsoRecord &record);
} // namespace tavtest

// A program folder of its own in the temporary folder, gone with the fixture.
class ProgramFolder
{
public:
    QTemporaryDir dir;

    // A path in the folder; the folder itself for an empty name.
    QString path(const QString &name = {}) const;
    // Writes a file into the folder (making its subfolders); returns its path.
    QString write(const QString &name, const QByteArray &bytes) const;
    // Copies a file of tests/data into the folder; returns its path.
    QString copyData(const QString &relative, const QString &name) const;
    static QByteArray read(const QString &file) { return tavtest::readFile(file); }
};

// Settings at their defaults on a program folder of their own; the dialogs
// answer from a script.
struct SettingsFolder : ProgramFolder
{
    ScriptedDialogs dialogs;
    Settings settings{dialogs};

    SettingsFolder();
};

// A log book with default settings on a program folder of its own, loading
// in one go; its clock only moves when told to.
struct LogFixture : SettingsFolder
{
    ManualClock clock;
    DebugSink debug{clock};
    LogBook book{settings, dialogs, debug};

    LogFixture();

    // Loads the file as the program loads its log at start.
    LogBook::LoadOutcome load(const QString &file);
    void add(const QsoRecord &record) { tavtest::addQso(book, record); }
    void add(tavtest::Fields fields) { add(tavtest::qso(fields)); }
    // Adds the QSOs 0 to n - 1 of tavtest::numberedQso.
    void addNumbered(int n, tavtest::Fields more = {});
    // One column of every log row, first to last.
    QStringList column(int col) const;
};
