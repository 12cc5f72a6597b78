#pragma once
#include "maintenance/MaintenanceContext.h"

#include <QString>
#include <QStringList>

// Renaming a card image to the QSL file name "DXCALL OWNCALL YYYY-MM-DD
// HHMM.ext": the rename dialog's fields and rules, without its widgets.
class QslRename
{
public:
    QslRename(Settings &settings, Dialogs &dialogs);

    struct Fields
    {
        QString call, year, month, day, hour, minute;
        bool operator==(const Fields &) const = default;
    };
    Fields fields;
    // The years offered; typed years join them for the rest of the run.
    QStringList years;

    // The card being renamed (with extension), the name chosen and whether
    // the dialog closed with OK.
    QString renamesource;
    QString renameresult;
    bool renameconfirmed = false;

    // Fills the fields from a card's file name. Both eQSL download names
    // ("OWNCALL_DXCALL_YYYYMMDDHHMM...") and QSL card names are understood;
    // the year stays as it was when the name has none.
    void prefill(const QString &cardName, const QString &stationCall);
    // A year typed into the year box joins the list (once).
    void addYear(const QString &year);

    // Typing "-" into a date or time field empties it.
    static QString typed(const QString &text);
    // The call with everything from its first "-HS" removed, when `strip`.
    static QString stripHsSuffix(const QString &call, bool strip);

    // The spin button on the minute. The time rolls over with the date: a
    // minute past 23:59 is 00:00 of the next day.
    void spinUp();
    void spinDown();

    enum class Outcome {
        Renamed,   // renameresult holds the new name
        NoCallsign, // reported; the result is the old name
        Refused,   // reported; closes as cancelled
    };
    // OK: reports what is wrong; `myQslCall` is the own call written into the name.
    Outcome ok(const QString &myQslCall);
    void cancel();

    // A name that stays in its folder: not empty, no separator, not "." or "..".
    static bool staysInFolder(const QString &name);

private:
    void step(int minutes);
    void error(const QString &message) const;

    Settings &m_settings;
    Dialogs &m_dialogs;
};

// The main window's eQSL rename: an image picked by the operator gets the
// received-card name of the selected log row, in the folder it was picked from.
class EqslRename
{
public:
    explicit EqslRename(MaintenanceContext &context) : m_context(context) {}

    // The name the row's card gets with extension `ext` (".png", ".jpg"); empty without a row.
    QString targetName(int row, const QString &ext) const;
    // Asks for the image and moves it; true when renamed.
    bool renameEqsl(int row, const QString &ext);
    // Moves `picked` to its folder under `targetName` and reports the outcome.
    bool renamePicked(int row, const QString &picked, const QString &targetName);

private:
    void message(const QString &text) const;

    MaintenanceContext &m_context;
};
