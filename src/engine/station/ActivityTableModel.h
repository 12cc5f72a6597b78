#pragma once
#include <QAbstractTableModel>
#include <QStringList>
#include <deque>
#include <memory>
#include <vector>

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
    // The age columns are worked out from the time the row was last touched.
    QString cell(int row, int column) const;
    QStringList row(int row) const;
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

    // Tables of things heard: "Min" and "Sec" say how long ago the row was
    // last touched. Ages are counted in ticks (seconds) rather than kept as
    // texts, so a tick costs one signal, not a rewrite of every row.
    void setAgeColumns(int minColumn, int secColumn);
    void touch(int row);
    void tick();
    qint64 ageSeconds(int row) const;
    // Removes the rows not touched for more than `seconds`; in a table kept
    // sorted by column 0. Costs only the rows that go.
    void removeOlderThan(qint64 seconds);
    // Touches remembered for expiry; bounded by a multiple of the row count.
    std::size_t pendingTouches() const { return m_touches.size(); }

private:
    struct Row
    {
        QStringList cells;
        qint64 touched = 0;
    };
    void noteTouch(const Row &row);
    void compactTouches();

    QStringList m_titles;
    // Rows by pointer: a sorted insert then moves pointers, not rows.
    std::vector<std::unique_ptr<Row>> m_rows;
    int m_minColumn = -1;
    int m_secColumn = -1;
    qint64 m_now = 0;
    // Every touch in time order: the rows that can expire next are at the front.
    std::deque<std::pair<qint64, QString>> m_touches;
};
