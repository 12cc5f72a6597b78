#pragma once
#include <QStringList>

class DebugSink;

// Rows of "submode, mode" that pair an ADIF SUBMODE with its MODE. The log
// table shows a record's submode in its Mode column ("FT4", not "MFSK"); these
// rows turn it back into MODE and SUBMODE when the record is read from a row.
class ModeList
{
public:
    ModeList();

    static QStringList builtInRows();
    const QStringList &rows() const { return m_rows; }
    void setRows(const QStringList &rows) { m_rows = rows; }

    struct Cells
    {
        QString modeCell;
        QString submodeCell;
    };
    // Cells for a record's mode and submode; an unknown submode is added as a row.
    Cells setmodecells(const QString &mode, const QString &submode);

    struct ModePair
    {
        QString mode;
        QString submode;
    };
    // Mode and submode from a row's cells; `where` names the row in the
    // diagnostic line written when the submode is unknown.
    ModePair getmodecells(const QString &modeCell, const QString &submodeCell, DebugSink *debug = nullptr,
                          const QString &dateCell = {}, const QString &timeCell = {}) const;

private:
    QStringList m_rows;
};
