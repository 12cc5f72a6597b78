#pragma once
#include "MaintenanceContext.h"

#include <QObject>
#include <QString>

// QSL status marks in the log table: by hand on the selected row, all
// unsent records as uploaded to eQSL, and a received card found in the log.
class QslMarker : public QObject
{
    Q_OBJECT
public:
    explicit QslMarker(MaintenanceContext &context, QObject *parent = nullptr);

    // The letters of the mark sub-menus, with their captions.
    struct Item
    {
        QString rxCaption;
        QString txCaption;
        QString letter;
    };
    static const QList<Item> &items();

    // Writes `letter` into `column` (R or S) of `selectedrow`; false when no row is selected.
    bool markqslcell(int selectedrow, int column, const QString &letter);
    // Every record whose S cell is empty gets "E"; returns how many.
    int markAllAsEqslUploaded();

    // Marks the QSO of `qslcall` on `qsldate` ("YYYY/MM/DD") as received with
    // `qsltype`; true when a record of that call and date was found.
    bool markqslrx(const QString &qslcall, const QString &qsldate, const QString &qsltime, const QString &qsltype);
    // After markqslrx: the call was met in the log (on any date).
    bool callSeen() const { return m_callSeen; }

signals:
    // A card whose time differs from the log is to be renamed to the log's
    // time: date with "-" instead of "/", time as the log has it.
    void cardRenameRequested(const QString &call, const QString &ownCall, const QString &date, const QString &logTime);

private:
    void mark(int row, const QString &call, const QString &date, const QString &time, const QString &qsltype);

    MaintenanceContext &m_context;
    bool m_callSeen = false;
};
