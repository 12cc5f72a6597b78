#include "ColumnMenus.h"
#include "core/LogColumns.h"
#include "settings/Settings.h"

#include <QAction>
#include <QFontMetrics>
#include <QMenu>
#include <QTableView>

using namespace logcols;

namespace {
// [Log page] keys that remember a column's width.
const char16_t *widthKey(int column)
{
    switch (column) {
    case colgrid: return u"Grid width";
    case colname: return u"Name width";
    case colcomments: return u"Comments width";
    case colpower: return u"Power width";
    case colfreq: return u"Freq width";
    case colqth: return u"QTH width";
    case colmycall: return u"Call width";
    case colsig: return u"Park width";
    case colsiginfo: return u"Specific park width";
    case colqsltx: return u"QSL TX width";
    case colqslrx: return u"QSL RX width";
    default: return nullptr;
    }
}
} // namespace

ColumnMenus::ColumnMenus(Settings &settings, QList<QTableView *> views, QObject *parent)
    : QObject(parent), m_settings(settings), m_views(std::move(views))
{
    m_items = {
        {"Power", {colpower}, u"Power", u"Power"},
        {"Grid", {colgrid}, u"Grid", u"Grids"},
        {"IOTA", {coliota}, u"IOTA", u"IOTA"},
        {"Name", {colname}, u"Name", u"Name"},
        {"QTH", {colqth}, u"QTH", nullptr},
        {"Comments", {colcomments}, u"Comments", u"Comments"},
        {"Frequency", {colfreq}, u"Frequency", u"Freq"},
        {"My call", {colmycall}, u"Mycall", nullptr},
        {"My grid", {colmygrid}, u"MyGrid", nullptr},
        {"Submode", {colsubmode}, u"Submode", nullptr},
        {"Sat name", {colsatname}, u"Sat name", u"Satname"},
        {"Contest exchange", {colcrx, colctx}, u"Contest", nullptr},
        {"State", {colstate}, u"State", u"State"},
        {"SIG", {colsig}, u"Sig", u"Park"},
        {"SIG Info", {colsiginfo}, u"Sig info", u"Specific park"},
        {"QSO end time", {coldateoff, coltimeoff}, u"QSO end info", nullptr},
        {"Debug", {coldb}, u"Debug", nullptr},
    };
}

void ColumnMenus::fill(QMenu *columnsMenu)
{
    for (Item &item : m_items) {
        item.action = columnsMenu->addAction(item.caption);
        item.action->setCheckable(true);
        item.action->setObjectName(QStringLiteral("Column") + QString(item.caption).remove(u' '));
        Item *it = &item;
        connect(item.action, &QAction::triggered, this, [this, it](bool checked) { show(*it, checked); });
    }
    columnsMenu->addSeparator();
    QAction *reset = columnsMenu->addAction(QStringLiteral("Reset to default column widths"));
    connect(reset, &QAction::triggered, this, &ColumnMenus::resetToDefaults);
}

QAction *ColumnMenus::action(const QString &caption) const
{
    for (const Item &item : m_items)
        if (item.caption == caption)
            return item.action;
    return nullptr;
}

int ColumnMenus::rememberedWidth(int column) const
{
    if (column == coldateoff)
        return 62 + 20;
    if (column == coltimeoff)
        return 29 + 20;
    if (column == coldb)
        return 20;
    int width = defaultWidth(column);
    if (const char16_t *key = widthKey(column)) {
        const int stored = m_settings.integer(u"Log page", QStringView(key));
        if (stored > 0)
            width = stored;
    }
    return std::max(width, 16);
}

void ColumnMenus::show(Item &item, bool shown)
{
    if (item.action)
        item.action->setChecked(shown);
    m_settings.setFlag(u"Columns", QStringView(item.columnsKey), shown);
    if (item.colKey)
        m_settings.setFlag(u"Col", QStringView(item.colKey), shown);
    for (QTableView *view : m_views) {
        for (int column : item.columns) {
            view->setColumnHidden(column, !shown);
            if (shown)
                view->setColumnWidth(column, std::max(rememberedWidth(column), view->columnWidth(column)));
        }
    }
}

void ColumnMenus::applySettings()
{
    const bool debug = m_settings.flag(keys::stationDebug);
    for (Item &item : m_items) {
        // The column command records its mark in the [Col] flag, so both end
        // up with the [Columns] state.
        const bool isDebug = item.caption == u"Debug";
        // The deletion marker column belongs to debug mode only.
        show(item, m_settings.flag(u"Columns", QStringView(item.columnsKey)) && (!isDebug || debug));
        if (isDebug && item.action)
            item.action->setVisible(debug);
    }
}

void ColumnMenus::resetToDefaults()
{
    for (Item &item : m_items) {
        for (int column : item.columns)
            if (const char16_t *key = widthKey(column))
                m_settings.setInteger(u"Log page", QStringView(key), defaultWidth(column));
        show(item, item.caption != u"Debug");
    }
}

void ColumnMenus::remembercolumnwidths()
{
    if (m_views.isEmpty())
        return;
    QTableView *view = m_views.first();
    for (int column : {colgrid, colcomments, colname, colpower, colsig, colsiginfo, colmycall, colfreq, colqth}) {
        const char16_t *key = widthKey(column);
        if (key && !view->isColumnHidden(column) && view->columnWidth(column) > 0)
            m_settings.setInteger(u"Log page", QStringView(key), view->columnWidth(column));
    }
}
