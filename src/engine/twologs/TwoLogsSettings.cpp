/*
 * Loads and stores the two-log window's state through an IniFile, using two static tables that tie
 * key names in the file to log columns. read() takes the values held in the struct as defaults, so
 * the order is construct, read, use, write. write() loads the file again before it sets its own
 * keys and saves. Both directions walk widthKeys() and columnKeys(), so a column added to a table
 * is read and written without further code, while a plain field needs a line in both methods.
 */
#include "TwoLogsSettings.h"
#include "core/LogColumns.h"
#include "settings/IniFile.h"
#include "support/ProgramPaths.h"

using namespace logcols;

namespace {
// The window writes some keys under "2Logs" and others under "2logs": one
// section, since names match without regard to case.
const QString kPlace = QStringLiteral("2Logs");
const QString kLogs = QStringLiteral("2logs");
const QString kLogPage = QStringLiteral("Log page");
const QString kAllText = QStringLiteral("ALL.text");
const QString kColumns = QStringLiteral("Columns");
} // namespace

// The table is built on the first call and returned by reference for the life of the program. The
// key texts are part of the file format: renaming one leaves the width stored under the old name
// unread.
const std::vector<TwoLogsSettings::WidthKey> &TwoLogsSettings::widthKeys()
{
    static const std::vector<WidthKey> keys = {
        {"Date width", coldate},
        {"Time width", coltime},
        {"Band width", colband},
        {"Call width", colmycall},
        {"Grid width", colgrid},
        {"Rx width", colrx},
        {"Tx width", coltx},
        {"Mode width", colmode},
        {"Power width", colpower},
        {"Name width", colname},
        {"Comments width", colcomments},
        {"Park width", colsig},
        {"Specific park width", colsiginfo},
        {"QSL TX width", colqsltx},
        {"QSL RX width", colqslrx},
        {"Freq width", colfreq},
        {"QTH width", colqth},
    };
    return keys;
}

// One flag may govern several columns: "Contest" covers colcrx and colctx together. The key text
// is also the key into shownColumns, so a renamed entry loses its place in the map as well as in
// the file.
const std::vector<TwoLogsSettings::ColumnKey> &TwoLogsSettings::columnKeys()
{
    static const std::vector<ColumnKey> keys = {
        {"Power", {colpower}, true},
        {"Grid", {colgrid}, true},
        {"IOTA", {coliota}, true},
        {"Name", {colname}, true},
        {"Comments", {colcomments}, true},
        {"Frequency", {colfreq}, true},
        {"Mycall", {colmycall}, true},
        {"MyGrid", {colmygrid}, true},
        {"Submode", {colsubmode}, true},
        {"Sat name", {colsatname}, true},
        {"Contest", {colcrx, colctx}, true},
        {"State", {colstate}, true},
        {"Sig", {colsig}, true},
        {"Sig info", {colsiginfo}, true},
        {"QSO end info", {coldateoff, coltimeoff}, true},
        {"QTH", {colqth}, true},
        {"Debug", {coldb}, false},
    };
    return keys;
}

QString TwoLogsSettings::fileFor(const QString &programSettingsFile)
{
    return companionSettingsFile(programSettingsFile, QStringLiteral("-2logs.ini"));
}

// A failed load returns before any field is touched, so the window keeps the values it had.
bool TwoLogsSettings::read(const QString &path)
{
    IniFile ini;
    if (!ini.load(path))
        return false;
    top = ini.readInteger(kPlace, u"Top", top);
    left = ini.readInteger(kPlace, u"left", left);
    width = ini.readInteger(kPlace, u"width", width);
    height = ini.readInteger(kLogs, u"height", height);
    secondPaneHeight = ini.readInteger(kLogs, u"Current log", secondPaneHeight);
    firstLog = ini.readString(kLogs, u"First log", firstLog);
    secondLog = ini.readString(kLogs, u"Second log", secondLog);
    autoOpen = ini.readBool(kPlace, u"Autoopen logs", autoOpen);
    stayOnTop = ini.readBool(kLogs, u"Stay on top", stayOnTop);
    zuzururFile = ini.readString(kLogs, u"Lanllink file", zuzururFile);
    eqslFile = ini.readString(kLogs, u"eQSL file", eqslFile);
    wwffFile = ini.readString(kLogs, u"WWFF file", wwffFile);
    notLoggedFile = ini.readString(kLogs, u"QSOs not logged file", notLoggedFile);
    allTxtTimespan = ini.readInteger(kLogs, u"ALT.txt timespan", allTxtTimespan);
    allText = ini.readString(kAllText, u"ALL.text", allText);
    allTextExtracted = ini.readString(kAllText, u"ALL.text extracted", allTextExtracted);
    // A width is taken only when its key is present. Without that check a missing key would put a
    // 0 into columnWidths, which write() would then store as a real width.
    for (const WidthKey &k : widthKeys())
        if (ini.contains(kLogPage, QString::fromLatin1(k.key)))
            columnWidths[k.column] =
                ini.readInteger(kLogPage, QString::fromLatin1(k.key), columnWidths.value(k.column));
    // Here every table entry ends up in shownColumns, present in the file or not. With an empty
    // map and no stored keys, "Debug" becomes false and the others true.
    for (const ColumnKey &k : columnKeys()) {
        const QString key = QString::fromLatin1(k.key);
        shownColumns[key] = ini.readBool(kColumns, key, shownColumns.value(key, k.shownByDefault));
    }
    return true;
}

bool TwoLogsSettings::write(const QString &path, QString *error) const
{
    IniFile ini;
    // Keys the window does not know stay as they were.
    ini.load(path);
    ini.writeInteger(kPlace, u"Top", top);
    ini.writeInteger(kPlace, u"left", left);
    ini.writeInteger(kPlace, u"width", width);
    ini.writeInteger(kLogs, u"height", height);
    ini.writeInteger(kLogs, u"Current log", secondPaneHeight);
    ini.writeString(kLogs, u"First log", firstLog);
    ini.writeString(kLogs, u"Second log", secondLog);
    ini.writeBool(kPlace, u"Autoopen logs", autoOpen);
    ini.writeBool(kLogs, u"Stay on top", stayOnTop);
    ini.writeString(kLogs, u"Lanllink file", zuzururFile);
    ini.writeString(kLogs, u"eQSL file", eqslFile);
    ini.writeString(kLogs, u"WWFF file", wwffFile);
    ini.writeString(kLogs, u"QSOs not logged file", notLoggedFile);
    ini.writeInteger(kLogs, u"ALT.txt timespan", allTxtTimespan);
    // Columns without a recorded width are skipped, since value() would give 0 for them and the
    // next read would take that 0 as the width.
    for (const WidthKey &k : widthKeys())
        if (columnWidths.contains(k.column))
            ini.writeInteger(kLogPage, QString::fromLatin1(k.key), columnWidths.value(k.column));
    ini.writeString(kAllText, u"ALL.text", allText);
    ini.writeString(kAllText, u"ALL.text extracted", allTextExtracted);
    // Entries missing from the map are written with their default, so the section is complete even
    // if read() was not called first.
    for (const ColumnKey &k : columnKeys()) {
        const QString key = QString::fromLatin1(k.key);
        ini.writeBool(kColumns, key, shownColumns.value(key, k.shownByDefault));
    }
    return ini.save(path, error);
}
