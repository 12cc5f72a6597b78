#pragma once
#include <QAbstractTableModel>
#include <QStringList>
#include <deque>

// A table of text cells with fixed column titles, as the band activity
// window shows them: the band activity rows, the calls heard and the grids
// heard. Data rows only; the titles are the header.
class ActivityTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit ActivityTableModel(QStringList titles, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    int rows() const { return int(m_rows.size()); }
    const QString &cell(int row, int column) const;
    const QStringList &row(int row) const { return m_rows[std::size_t(row)]; }
    void setCell(int row, int column, const QString &text);

    // The row padded or cut to the column count.
    int appendRow(QStringList cells);
    void insertRowAt(int row, QStringList cells);
    void removeRowAt(int row);
    void removeFirstRows(int count);
    void clear();

    // First row at or after `from` whose cell equals `text`; -1 when none.
    int find(int column, const QString &text, int from = 0) const;
    // In a table kept sorted by column 0: the row holding `key`, or -1; `insertAt`
    // receives the row where it would go.
    int findSorted(const QString &key, int *insertAt = nullptr) const;

    // The rows of columns `first`..`last` changed in place (one signal for all).
    void columnsTouched(int first, int last);

private:
    QStringList m_titles;
    std::deque<QStringList> m_rows;
};
