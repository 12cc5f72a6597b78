/*
 * Makes the files, records and log books that tests start from. Records enter a book through
 * addQso(), while load() has the book read a file itself. A file that cannot be read gives empty
 * bytes and a failed ProgramFolder::write() only warns, so a missing data file shows up as an
 * empty copy, not as a failure.
 */
#include "LogFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <string>

namespace tavtest {
QString dataFile(const QString &relative)
{
    return QStringLiteral(TAV_TEST_DATA "/") + relative;
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString readText(const QString &path)
{
    return QString::fromUtf8(readFile(path));
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QFile f(path);
    // flush() brings a late write error out here, where it can still turn the result false.
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.flush();
}

QsoRecord qso(Fields fields)
{
    QsoRecord q;
    for (const auto &[field, value] : fields)
        q.set(field, value);
    return q;
}

QsoRecord numberedQso(int i, Fields more)
{
    // Made by the hundred thousand: no QString on the way.
    const int minute = i % (24 * 60);
    // Digit by digit: i = 754 gives 1, 2, 3, 4, so "1234"; i = 1440 wraps to "0000".
    const char time[] = {char('0' + minute / 600), char('0' + minute / 60 % 10), char('0' + minute % 60 / 10),
                         char('0' + minute % 10), '\0'};
    QsoRecord q;
    q.setUtf8(QsoField::call, "K" + std::to_string(i) + "ABC");
    q.setUtf8(QsoField::band, "20");
    q.setUtf8(QsoField::mode, "FT8");
    q.setUtf8(QsoField::qso_date, "2024/03/15");
    q.setUtf8(QsoField::time_on, time);
    // Set last, so a field given in more replaces the default above.
    for (const auto &[field, value] : more)
        q.set(field, value);
    return q;
}

void addQso(LogBook &book, const QsoRecord &record)
{
    // LoadArrayline() takes no argument, so the record is handed over in currentqso.
    book.currentqso = record;
    book.LoadArrayline();
}
} // namespace tavtest

QString ProgramFolder::path(const QString &name) const
{
    return name.isEmpty() ? dir.path() : dir.filePath(name);
}

QString ProgramFolder::write(const QString &name, const QByteArray &bytes) const
{
    const QString file = path(name);
    if (!tavtest::writeFile(file, bytes))
        qWarning("cannot write %s", qPrintable(file));
    return file;
}

QString ProgramFolder::copyData(const QString &relative, const QString &name) const
{
    return write(name, tavtest::readFile(tavtest::dataFile(relative)));
}

SettingsFolder::SettingsFolder()
{
    settings.setProgramDirectory(dir.path());
    settings.setdefaults();
}

LogFixture::LogFixture()
{
    book.keepResponsiveWhileLoading = false;
}

LogBook::LoadOutcome LogFixture::load(const QString &file)
{
    book.setCurrentlogfile(file);
    return book.LoadArray();
}

void LogFixture::addNumbered(int n, tavtest::Fields more)
{
    for (int i = 0; i < n; ++i)
        add(tavtest::numberedQso(i, more));
}

QStringList LogFixture::column(int col) const
{
    QStringList out;
    // Log rows count from 1, so logcount() is itself the last row, and an empty log gives an empty
    // list.
    for (int r = 1; r <= book.logcount(); ++r)
        out << book.table().cell(r, col);
    return out;
}
