#pragma once
#include <QChar>
#include <QString>

// The captions of the main window's search pop-up menus, rebuilt each time a
// menu opens, and which of their items are shown.
namespace searchpopups {

// What the log table's pop-up menu works on.
struct CallContext
{
    QString call;        // the call search text
    QString entryCall;   // the manual entry call box
    QString entity;      // two-character entity text of the last clicked call
    QChar lastColumn;    // last clicked column kind: 'C' Call, 'B' Band, ...
};

struct LogTableCaptions
{
    QString rootcall;        // `beforeseparator` of the call
    QString prefix;
    bool rootVisible = false; // the call holds "/"
    bool callItemsVisible = false; // the last clicked column was Call
    QString searchRoot;      // "Find rootcall in log"
    QString qrz;             // the QRZ look-up
    QString searchPrefix;    // "Find prefix in log"
    QString searchEntity;    // "Find dxentity in log"
    QString copyToAlert;     // "Copy call to band activity alert call"
    QString copyToEntry;     // "Copy call to manual entry panel"
    QString indexCard;       // "Open index card for call"
    QString searchText;      // "Find text in log"
    QString endTime;         // "Enter QSO end date and time for QSO with"
};
LogTableCaptions logTableCaptions(const CallContext &c);

struct CallBoxCaptions
{
    QString rootcall;
    bool rootVisible = false;
    QString searchRoot; // "Search log for " + root call
    QString qrz;
    QString searchCall; // "Search log for " + call
};
CallBoxCaptions callBoxCaptions(const QString &call);

QString qrzCaption(const QString &call);
// The two-character entity text of a clicked call (at most 3 characters).
QString entityText(const QString &call);

} // namespace searchpopups
