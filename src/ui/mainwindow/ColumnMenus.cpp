/*
 * Keeps the visibility of optional log columns in step between menu items, settings flags and
 * table views. The constructor ties captions to columns and keys, fill() makes the menu actions,
 * and show() is the single place that changes visibility. fill() should run before
 * applySettings(), because an item without an action gets no check mark. Widths are written by
 * remembercolumnwidths() and resetToDefaults(), and read back by rememberedWidth() when a column
 * is shown.
 */
#include "ColumnMenus.h"
#include "core/LogColumns.h"
#include "settings/Settings.h"

#include <QAction>
#include <QFontMetrics>
#include <QMenu>
#include <QTableView>
#include <optional>

using namespace logcols;

namespace {
// The keys that remember a column's width.
std::optional<GeoKey> widthKey(int column)
{
    // An empty result means that the column's width is not stored; coliota, for one, then gets its
    // default width.
    switch (column) {
    case colgrid: return keys::logPageGridWidth;
    case colname: return keys::logPageNameWidth;
    case colcomments: return keys::logPageCommentsWidth;
    case colpower: return keys::logPagePowerWidth;
    case colfreq: return keys::logPageFreqWidth;
    case colqth: return keys::logPageQTHWidth;
    case colmycall: return keys::logPageCallWidth;
    case colsig: return keys::logPageParkWidth;
    case colsiginfo: return keys::logPageSpecificParkWidth;
    case colqsltx: return keys::logPageQSLTXWidth;
    case colqslrx: return keys::logPageQSLRXWidth;
    default: return std::nullopt;
    }
}
} // namespace

ColumnMenus::ColumnMenus(Settings &settings, QList<QTableView *> views, QObject *parent)
    : QObject(parent), m_settings(settings), m_views(std::move(views))
{
    // The order here is the order in the menu. The first key is required and the second optional.
    // An item with two columns, such as "Contest exchange", shows or hides both together.
    m_items = {
        {"Power", {colpower}, keys::columnsPower, keys::colPower},
        {"Grid", {colgrid}, keys::columnsGrid, keys::colGrids},
        {"IOTA", {coliota}, keys::columnsIOTA, keys::colIOTA},
        {"Name", {colname}, keys::columnsName, keys::colName},
        {"QTH", {colqth}, keys::columnsQTH, std::nullopt},
        {"Comments", {colcomments}, keys::columnsComments, keys::colComments},
        {"Frequency", {colfreq}, keys::columnsFrequency, keys::colFreq},
        {"My call", {colmycall}, keys::columnsMycall, std::nullopt},
        {"My grid", {colmygrid}, keys::columnsMyGrid, std::nullopt},
        {"Submode", {colsubmode}, keys::columnsSubmode, std::nullopt},
        {"Sat name", {colsatname}, keys::columnsSatName, keys::colSatname},
        {"Contest exchange", {colcrx, colctx}, keys::columnsContest, std::nullopt},
        {"State", {colstate}, keys::columnsState, keys::colState},
        {"SIG", {colsig}, keys::columnsSig, keys::colPark},
        {"SIG Info", {colsiginfo}, keys::columnsSigInfo, keys::colSpecificPark},
        {"QSO end time", {coldateoff, coltimeoff}, keys::columnsQSOEndInfo, std::nullopt},
        {"Debug", {coldb}, keys::columnsDebug, std::nullopt},
    };
}

void ColumnMenus::fill(QMenu *columnsMenu)
{
    for (Item &item : m_items) {
        item.action = columnsMenu->addAction(item.caption);
        item.action->setCheckable(true);
        // Spaces are dropped from the caption: "QSO end time" becomes ColumnQSOendtime.
        item.action->setObjectName(QStringLiteral("Column") + QString(item.caption).remove(u' '));
        // The lambda keeps this pointer into m_items, so the list must not grow, shrink or be
        // reallocated once fill() has run.
        Item *it = &item;
        // triggered comes from the user's click and not from setChecked(), so the setChecked() in
        // show() does not call show() again.
        connect(item.action, &QAction::triggered, this, [this, it](bool checked) { show(*it, checked); });
    }
    columnsMenu->addSeparator();
    QAction *reset = columnsMenu->addAction(QStringLiteral("Reset to default column widths"));
    connect(reset, &QAction::triggered, this, &ColumnMenus::resetToDefaults);
}

// Null for an unknown caption, and for a known one as long as fill() has not run.
QAction *ColumnMenus::action(const QString &caption) const
{
    for (const Item &item : m_items)
        if (item.caption == caption)
            return item.action;
    return nullptr;
}

int ColumnMenus::rememberedWidth(int column) const
{
    // The end date, end time and debug columns have fixed widths of 82, 49 and 20 and skip the
    // stored value.
    if (column == coldateoff)
        return 62 + 20;
    if (column == coltimeoff)
        return 29 + 20;
    if (column == coldb)
        return 20;
    int width = defaultWidth(column);
    if (const auto key = widthKey(column)) {
        const int stored = m_settings.integer(*key);
        // A stored 0 or less counts as not set and leaves the default. The minimum applies
        // afterwards: a stored 5 yields 16.
        if (stored > 0)
            width = stored;
    }
    return std::max(width, 16);
}

// Writes the flags as well, also when called from applySettings() and not by a click, so both keys
// agree after each call.
void ColumnMenus::show(Item &item, bool shown)
{
    if (item.action)
        item.action->setChecked(shown);
    m_settings.setFlag(item.columnsKey, shown);
    if (item.colKey)
        m_settings.setFlag(*item.colKey, shown);
    for (QTableView *view : m_views) {
        for (int column : item.columns) {
            // Unhiding comes before the width is read, because a hidden column reports a width of
            // 0.
            view->setColumnHidden(column, !shown);
            if (shown)
                view->setColumnWidth(column, std::max(rememberedWidth(column), view->columnWidth(column)));
        }
    }
}

void ColumnMenus::applySettings()
{
    const bool debug = m_settings.flag(keys::stationDebug);
    // The [Col] flags as read: the [Columns] pass below records its marks in them.
    QList<std::optional<bool>> colFlags;
    // Copied before the first pass, since show() writes both flags. With columnsPower true and
    // colPower false, that pass shows the column and sets colPower to true; the copy still says
    // false, so the last pass hides it and sets both to false.
    for (const Item &item : m_items)
        colFlags << (item.colKey ? std::optional<bool>(m_settings.flag(*item.colKey)) : std::nullopt);
    for (Item &item : m_items) {
        const bool isDebug = item.caption == u"Debug";
        // The deletion marker column belongs to debug mode only.
        show(item, m_settings.flag(item.columnsKey) && (!isDebug || debug));
        // Outside debug mode the menu item disappears too, so the column cannot be switched on by
        // hand.
        if (isDebug && item.action)
            item.action->setVisible(debug);
    }
    // Then the columns that have a [Col] flag follow that flag.
    for (int i = 0; i < m_items.size(); ++i)
        if (colFlags[i])
            show(m_items[i], *colFlags[i]);
}

// Makes all the items visible except Debug, whatever was chosen before. The default widths are
// stored first because show() reads them back through rememberedWidth().
void ColumnMenus::resetToDefaults()
{
    for (Item &item : m_items) {
        for (int column : item.columns)
            if (const auto key = widthKey(column))
                m_settings.setInteger(*key, defaultWidth(column));
        show(item, item.caption != u"Debug");
    }
}

void ColumnMenus::remembercolumnwidths()
{
    if (m_views.isEmpty())
        return;
    // Only the first view is asked, so the widths of the other tables are not remembered.
    QTableView *view = m_views.first();
    for (int column : {colgrid, colcomments, colname, colpower, colsig, colsiginfo, colmycall, colfreq, colqth}) {
        const auto key = widthKey(column);
        // A hidden column reports width 0; saving that would wipe out the width it had when last
        // shown.
        if (key && !view->isColumnHidden(column) && view->columnWidth(column) > 0)
            m_settings.setInteger(*key, view->columnWidth(column));
    }
}
