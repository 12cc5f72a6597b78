/*
 * Filters the log by all chosen criteria at once and hands the matching rows to `LogSearch`.
 * `find` refuses an empty choice, then walks the table between `beginResults` and `endResults`,
 * while `matches` decides each row without changing anything.
 */
#include "CombinedSearch.h"
#include "logbook/LogBook.h"
#include "core/TextHelpers.h"
#include "settings/Settings.h"
#include "support/Colours.h"
#include "support/Dialogs.h"

using namespace logcols;

namespace {
QString cut(const LogTable &table, int row, int col)
{
    return table.cell(row, col).left(CombinedSearch::kCellWidth);
}
} // namespace

bool CombinedSearch::matches(const Criteria &c, int row) const
{
    const LogTable &t = m_log.table();
    const QString call = cut(t, row, colcall);
    // In this order; the first failing test rejects the row.
    if (c.call && !call.startsWith(c.callText))
        return false;
    if (c.prefix && !wildmatch(c.prefixText, call, true))
        return false;
    if (c.textInCall && !call.contains(c.textInCallText))
        return false;
    if (c.mode && cut(t, row, colmode) != c.modeText)
        return false;
    if (c.band && cut(t, row, colband) != c.bandText)
        return false;
    if (c.sig && cut(t, row, colsig) != c.sigText)
        return false;
    // Compared as text, so the parts must be padded as in the log: 2024, 5 and 1 give "2024/5/1",
    // which does not equal "2024/05/01".
    if (c.date && cut(t, row, coldate) != c.year + u'/' + c.month + u'/' + c.day)
        return false;
    if (c.qslRx && cut(t, row, colqslrx) != c.qslRxText)
        return false;
    // Reached with nothing chosen as well, where no test could fail; `any()` then rejects the row
    // instead of passing the whole log.
    return c.any();
}

std::optional<SearchReport> CombinedSearch::find(const Criteria &criteria)
{
    if (!criteria.any()) {
        m_dialogs.userdialog(QStringLiteral("TAV Log error"), QStringLiteral("Select something to find"), false,
                             colours::toQColor(m_settings.integer(keys::coloursErrorPrompt)));
        return std::nullopt;
    }
    m_search.beginResults();
    const int n = m_log.logcount();
    // The flag puts the highest rows first: three records are tested 3, 2, 1, otherwise 1, 2, 3.
    if (m_settings.flag(keys::logPageSearchDirection)) {
        for (int row = n; row >= 1; --row)
            if (matches(criteria, row))
                m_search.foundit(row);
    } else {
        for (int row = 1; row <= n; ++row)
            if (matches(criteria, row))
                m_search.foundit(row);
    }
    m_search.endResults();
    return m_search.reportsearchresult(Tsearchrequest::searchforcombination);
}
