#pragma once
#include <QObject>
#include <QList>
#include <optional>

#include "settings/SettingsKeyNames.h"

class QAction;
class QMenu;
class QTableView;
class Settings;

// The "Columns" menu: which optional columns the log tables show, with the
// widths they had when last shown.
class ColumnMenus : public QObject
{
    Q_OBJECT
public:
    ColumnMenus(Settings &settings, QList<QTableView *> views, QObject *parent = nullptr);

    void fill(QMenu *columnsMenu);
    // At start: each item from its [Columns] value, then from its [Col] flag where it has one.
    void applySettings();
    // "Reset to default column widths".
    void resetToDefaults();
    // At exit: the widths of the shown columns become the remembered ones.
    void remembercolumnwidths();
    QAction *action(const QString &caption) const;

private:
    struct Item
    {
        QString caption;
        QList<int> columns;
        FlagKey columnsKey;
        std::optional<FlagKey> colKey;
        QAction *action = nullptr;
    };
    void show(Item &item, bool shown);
    int rememberedWidth(int column) const;

    Settings &m_settings;
    QList<QTableView *> m_views;
    QList<Item> m_items;
};
