/*
 * Translates between a record's mode and submode and the cells shown in the log, using a list of
 * "submode, mode" rows. setmodecells may add a row, and getmodecells later searches the same list
 * to find the mode again.
 */
#include "ModeList.h"
#include "support/DebugSink.h"

ModeList::ModeList() : m_rows(builtInRows()) {}

QStringList ModeList::builtInRows()
{
    return {QStringLiteral("FT4, MFSK"), QStringLiteral("Q65, MFSK"), QStringLiteral("PSK31, PSK"),
            QStringLiteral("VARA HF, DYNAMIC")};
}

ModeList::Cells ModeList::setmodecells(const QString &mode, const QString &submode)
{
    // Without a submode the mode is shown as it is. With one, both cells get the submode: MFSK
    // with FT4 gives "FT4" twice.
    if (submode.isEmpty())
        return {mode, QString()};
    bool found = false;
    for (const QString &row : m_rows) {
        if (row.startsWith(submode)) {
            found = true;
            break;
        }
    }
    // The new row keeps the mode, which the cells no longer show. Rows added here are cut to 21
    // characters.
    if (!found)
        m_rows.append(QString(submode + u',' + mode).left(21));
    return {submode, submode};
}

ModeList::ModePair ModeList::getmodecells(const QString &modeCell, const QString &submodeCell, DebugSink *debug,
                                          const QString &dateCell, const QString &timeCell) const
{
    const QString submodeTrimmed = submodeCell.trimmed();
    if (submodeTrimmed.isEmpty())
        return {modeCell, QString()};
    // VARA in either cell has a fixed answer and skips the list.
    if (modeCell.trimmed() == u"VARA" || submodeTrimmed == u"VARA")
        return {QStringLiteral("DYNAMIC"), QStringLiteral("VARA HF")};
    // The first row that starts with the cell's text wins, so row order matters. "FT4" meets "FT4,
    // MFSK" and gives mode MFSK, submode FT4.
    for (const QString &row : m_rows) {
        const QString trimmed = row.trimmed();
        if (!trimmed.startsWith(submodeCell))
            continue;
        const qsizetype comma = trimmed.indexOf(u',');
        if (comma < 0) // a row without a comma is a mode of its own
            return {trimmed, QString()};
        return {trimmed.mid(comma + 1).trimmed(), trimmed.left(comma).trimmed()};
    }
    // An unknown submode is reported when a sink is given, and both cells are returned unchanged.
    if (debug)
        debug->Debugdisplay(DebugKind::Always, QStringLiteral("Submode"),
                            QStringLiteral("Unkown mode ") + modeCell + QStringLiteral(" and submode ") + submodeCell +
                                QStringLiteral(" on ") + dateCell + QStringLiteral(" at ") + timeCell);
    return {modeCell, submodeCell};
}
