/*
 * Works out new names for card images and renames eQSL images on disk. QslRename holds dialog
 * fields: prefill reads them from the old name, the spin methods step the time, and ok or cancel
 * leaves the answer in renameresult and renameconfirmed without touching a file. EqslRename takes
 * the name from a log row, asks for the image, moves it and may then mark the row. Both build
 * received-card names with Makeqslfilename and check them with staysInFolder.
 */
#include "QslRename.h"
#include "QslFileNames.h"
#include "core/LogColumns.h"
#include "logbook/LogBook.h"
#include "settings/Settings.h"
#include "support/Colours.h"
#include "support/Dialogs.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

using namespace logcols;

namespace {
const QString kError = QStringLiteral("TAV Log error");
constexpr int kDay = 24 * 60;

// Empty text passes as well, which lets ok accept a card without hour and minute.
bool digitsOnly(const QString &text)
{
    for (QChar c : text)
        if (!c.isDigit())
            return false;
    return true;
}

QString twoDigits(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QChar(u'0'));
}

// The extension of a card's name, with its dot; empty when it has none.
QString extensionOf(const QString &name)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? QString() : name.mid(dot);
}
} // namespace

QslRename::QslRename(Settings &settings, Dialogs &dialogs)
    : years{QStringLiteral("2022"), QStringLiteral("2021"), QStringLiteral("2020"), QStringLiteral("2019")},
      m_settings(settings), m_dialogs(dialogs)
{
    fields.year = QStringLiteral("2022");
}

// Reads the name first as a QSL card, then as an eQSL download, whose values win when a "_" is
// left after the station's call is removed.
void QslRename::prefill(const QString &cardName, const QString &stationCall)
{
    const QString year = fields.year;
    fields = {};
    fields.year = year;
    QString name = cardName.toUpper();
    const qsizetype dot = name.indexOf(u'.');
    if (dot >= 0)
        name.truncate(dot);

    const qsizetype space = name.indexOf(u' ');
    if (space >= 0)
        fields.call = name.left(space);
    if (name.contains(u'-')) {
        // The first "YYYY-MM-DD" after some character.
        for (qsizetype p = 0; p + 7 < name.size(); ++p) {
            // Only the two dashes are tested. In "DXCALL OWNCALL 2024-05-17 1234" they first fit
            // at p = 15, so the month is read at 20, the day at 23, the hour at 26 and the minute
            // at 28. The loop bound keeps p + 7 inside the name.
            if (name.at(p + 4) != u'-' || name.at(p + 7) != u'-')
                continue;
            fields.year = name.mid(p, 4);
            fields.month = name.mid(p + 5, 2);
            fields.day = name.mid(p + 8, 2);
            if (name.size() > 11) {
                fields.hour = name.mid(p + 11, 2);
                fields.minute = name.mid(p + 13, 2);
            }
            break;
        }
    }

    // eQSL downloads: "OWNCALL_DXCALL_YYYYMMDDHHMM...".
    QString rest = name;
    // The station's call may be spelled with "/" while the file name has "-", so both spellings
    // are removed.
    if (!stationCall.isEmpty()) {
        rest.remove(stationCall + u'_', Qt::CaseInsensitive);
        QString dashed = stationCall;
        rest.remove(dashed.replace(u'/', u'-') + u'_', Qt::CaseInsensitive);
    }
    const qsizetype b = rest.indexOf(u'_');
    if (b >= 0) {
        // In "DXCALL_202405171234" b is 6, so the year is read at 7, the month at 11, the day at
        // 13, the hour at 15 and the minute at 17.
        fields.call = rest.left(b);
        fields.year = rest.mid(b + 1, 4);
        fields.month = rest.mid(b + 5, 2);
        fields.day = rest.mid(b + 7, 2);
        fields.hour = rest.mid(b + 9, 2);
        fields.minute = rest.mid(b + 11, 2);
    } else if (space < 0) {
        fields.call = rest;
    }
    addYear(fields.year);
    // Kept with its own case and extension, because ok takes the new name's extension from here.
    renamesource = cardName;
}

void QslRename::addYear(const QString &year)
{
    const QString y = year.trimmed();
    if (!y.isEmpty() && !years.contains(y))
        years.append(y);
}

QString QslRename::typed(const QString &text)
{
    return text.contains(u'-') ? QString() : text;
}

QString QslRename::stripHsSuffix(const QString &call, bool strip)
{
    if (!strip)
        return call;
    const qsizetype at = call.indexOf(QStringLiteral("-HS"), 0, Qt::CaseInsensitive);
    return at < 0 ? call : call.left(at);
}

// A minute that is not a number, such as an empty one, only gets a starting value; the hour and
// date stay as they are.
void QslRename::spinUp()
{
    bool number = false;
    fields.minute.toInt(&number);
    if (!number) {
        fields.minute = QStringLiteral("59");
        return;
    }
    step(1);
}

void QslRename::spinDown()
{
    bool number = false;
    fields.minute.toInt(&number);
    if (!number) {
        fields.minute = QStringLiteral(" 0");
        return;
    }
    step(-1);
}

// Counts in minutes since midnight: 23:59 plus 1 is 1440, which becomes 0 with days = 1, and 00:00
// minus 1 becomes 1439 with days = -1. An hour or minute that is not a number counts as 0.
void QslRename::step(int minutes)
{
    int total = fields.hour.toInt() * 60 + fields.minute.toInt() + minutes;
    // Past midnight either way the date moves with the time, when it is a date.
    int days = 0;
    while (total >= kDay) {
        total -= kDay;
        ++days;
    }
    while (total < 0) {
        total += kDay;
        --days;
    }
    if (days != 0) {
        bool y = false, m = false, d = false;
        const QDate date(fields.year.toInt(&y), fields.month.toInt(&m), fields.day.toInt(&d));
        // Without a valid date only the time wraps. Otherwise QDate carries the change over month
        // and year ends, so 2024-12-31 moves to 2025-01-01, and the new year joins the list.
        if (y && m && d && fields.year.trimmed().size() == 4 && date.isValid()) {
            const QDate moved = date.addDays(days);
            fields.year = QString::number(moved.year());
            fields.month = twoDigits(moved.month());
            fields.day = twoDigits(moved.day());
            addYear(fields.year);
        }
    }
    fields.hour = twoDigits(total / 60);
    fields.minute = twoDigits(total % 60);
}

// Builds the new name from the fields. A missing call still counts as confirmed, with the old name
// as the result, while a refused date or name clears both through cancel.
QslRename::Outcome QslRename::ok(const QString &myQslCall)
{
    QString call = fields.call.trimmed().toUpper();
    if (call.isEmpty()) {
        error(QStringLiteral("No callsign"));
        renameresult = renamesource;
        renameconfirmed = true;
        return Outcome::NoCallsign;
    }
    call.replace(u'/', u'-');
    const QString ext = extensionOf(renamesource);
    QString result;
    if (!fields.year.isEmpty()) {
        for (const QString *f : {&fields.year, &fields.month, &fields.day, &fields.hour, &fields.minute}) {
            if (!digitsOnly(*f)) {
                error(QStringLiteral("Invalid date-time"));
                cancel();
                return Outcome::Refused;
            }
        }
        const QString time = fields.hour + fields.minute;
        QString datetime = fields.year + u'-' + fields.month + u'-' + fields.day;
        // Without a time the name ends with the date, not with a space.
        if (!time.isEmpty())
            datetime += u' ' + time;
        result = qslnames::Makeqslfilename(datetime, call, myQslCall, ext, false);
    } else {
        QString own = myQslCall;
        result = call + u' ' + own.replace(u'/', u'-') + ext;
    }
    // Dashes have already replaced "/" in the calls, but a "\" typed into the call or a separator
    // in the extension would still get this far.
    if (!staysInFolder(result)) {
        error(QStringLiteral("Invalid file name"));
        cancel();
        return Outcome::Refused;
    }
    renameresult = result;
    renameconfirmed = true;
    return Outcome::Renamed;
}

void QslRename::cancel()
{
    renameresult.clear();
    renameconfirmed = false;
}

bool QslRename::staysInFolder(const QString &name)
{
    const QString t = name.trimmed();
    return !t.isEmpty() && t != u"." && t != u".." && !name.contains(u'/') && !name.contains(u'\\');
}

void QslRename::error(const QString &message) const
{
    m_dialogs.userdialog(kError, message, false, colours::toQColor(m_settings.integer(keys::coloursErrorPrompt)));
}

// Rows count from 1 to logcount; any other row gives an empty name, which renameEqsl reports as no
// call selected.
QString EqslRename::targetName(int row, const QString &ext) const
{
    const LogBook &log = m_context.log;
    if (row <= 0 || row > log.logcount())
        return {};
    const LogTable &t = log.table();
    QString own = t.cell(row, colmycall).trimmed();
    // A record without its own call was made under the station's call.
    if (own.isEmpty())
        own = m_context.settings.text(keys::stationMycall);
    QString date = t.cell(row, coldate);
    date.replace(u'/', u'-');
    return qslnames::Makeqslfilename(date + u' ' + t.cell(row, coltime), t.cell(row, colcall).trimmed(), own, ext,
                                     false);
}

bool EqslRename::renameEqsl(int row, const QString &ext)
{
    const QString target = targetName(row, ext);
    if (target.isEmpty()) {
        m_context.dialogs.userdialog(QStringLiteral("TAV Log"), QStringLiteral("No call selected"), false,
                                     m_context.errorColour());
        return false;
    }
    const QString folder = m_context.settings.resolvePath(m_context.settings.text(keys::directoryQSLRX));
    const QString picked = m_context.dialogs.openFileName(QStringLiteral("Rename eQSL card to ") + target, folder,
                                                          QStringLiteral("eQSL cards (*%1)").arg(ext));
    if (picked.isEmpty())
        return false;
    return renamePicked(row, picked, target);
}

// Checks the name, then that the target is free, then renames; the log is touched only after the
// rename has worked. The row is used as given, so it must be valid when the eQSL entry is switched
// on.
bool EqslRename::renamePicked(int row, const QString &picked, const QString &targetName)
{
    if (!QslRename::staysInFolder(targetName)) {
        message(QStringLiteral("Rename failed with error : ") + QString::number(EINVAL));
        return false;
    }
    const QString target = QDir(QFileInfo(picked).absolutePath()).filePath(targetName);
    if (QFileInfo::exists(target)) {
        message(target + QStringLiteral(" exists"));
        return false;
    }
    // Cleared so that a failure does not report a value left by an earlier call; it is read right
    // after the rename, before other calls can change it.
    errno = 0;
    QFile file(picked);
    if (!file.rename(target)) {
        const int code = errno;
        // Looking again covers a target that appeared after the check above when the code is not
        // EEXIST.
        if (code == EEXIST || QFileInfo::exists(target))
            message(QStringLiteral("File exists : ") + target);
        else
            message(QStringLiteral("Rename failed with error : ") + QString::number(code ? code : int(file.error())));
        return false;
    }
    if (m_context.settings.flag(keys::qslAutoenterEQSL)) {
        m_context.editModeOn();
        m_context.log.table().setCell(row, colqslrx, u"E");
        m_context.log.setLogchanged(true);
    }
    message(QStringLiteral("renamed to ") + target);
    return true;
}

void EqslRename::message(const QString &text) const
{
    m_context.dialogs.userdialog(QStringLiteral("TAV Log"), text, false, m_context.windowColour());
}
