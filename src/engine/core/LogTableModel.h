#pragma once
#include <QAbstractTableModel>
#include <functional>

class LogTable;

// A Qt model over a log-layout table: model row r is table row r + 1, the
// titles are the horizontal header. It reads cells on demand, so a table of a
// million rows is shown at once.
class LogTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit LogTableModel(LogTable &table, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

    // Edit mode: cells can be typed into.
    void setEditable(bool editable) { m_editable = editable; }
    bool editable() const { return m_editable; }

    LogTable &table() { return m_table; }
    static int tableRow(const QModelIndex &index) { return index.row() + 1; }

    // Extra roles (background, font) supplied by the window that shows the table.
    using Decorator = std::function<QVariant(int tableRow, int column, int role)>;
    void setDecorator(Decorator decorator) { m_decorator = std::move(decorator); }

signals:
    // A cell was typed into.
    void cellEdited(int tableRow, int column);

private:
    void onChanged(int first, int last);

    LogTable &m_table;
    // Rows announced to views. A reset (a load, a sort) shows no rows until
    // it ends, so a paint while a load is under way reads nothing stale.
    int m_rows = 0;
    Decorator m_decorator;
    bool m_editable = false;
};
