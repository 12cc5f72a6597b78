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

    LogTable &table() { return m_table; }
    static int tableRow(const QModelIndex &index) { return index.row() + 1; }

    // Extra roles (background, font) supplied by the window that shows the table.
    using Decorator = std::function<QVariant(int tableRow, int column, int role)>;
    void setDecorator(Decorator decorator) { m_decorator = std::move(decorator); }

private:
    void onReset();
    void onAppended(int first, int last);
    void onRemoved(int first, int last);
    void onChanged(int first, int last);

    LogTable &m_table;
    int m_rows = 0; // rows announced to views; follows the table between begin/end calls
    Decorator m_decorator;
};
