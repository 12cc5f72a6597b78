#pragma once
#include <QAbstractTableModel>
#include <QStringList>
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

    // The row padded or cut to the column count. `tag` is the owner's name
    // for the row (0 for none); it stays with the row wherever it moves.
    int appendRow(QStringList cells, quint64 tag = 0);
    void insertRowAt(int row, QStringList cells, quint64 tag = 0);
    quint64 tag(int row) const;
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
    // Rows waiting for expiry, each once: never more than the row count.
    std::size_t pendingTouches() const { return m_listed; }

private:
    struct Row
    {
        QStringList cells;
        qint64 touched = 0;
        quint64 tag = 0;
        // The rows in order of their last touch, oldest first: a touch moves
        // its row to the end, so a touch costs the same however many came before.
        Row *older = nullptr;
        Row *newer = nullptr;
        bool listed = false;
    };
    void noteTouch(Row &row);
    void unlist(Row &row);

    QStringList m_titles;
    // Rows by pointer: a sorted insert then moves pointers, not rows. Rows
    // leaving at the top only move the start; the gap is closed now and then,
    // so a full table dropping one row per decode costs next to nothing.
    // A row and the leading code units of its first cell, which a search
    // of a sorted table reads without going to the row.
    struct Slot
    {
        quint64 lead = 0;
        std::unique_ptr<Row> row;

        Row *get() const { return row.get(); }
        Row *operator->() const { return row.get(); }
        Row &operator*() const { return *row; }
        void reset() { row.reset(); }
    };
    struct RowList
    {
        using Rows = std::vector<Slot>;
        Rows rows;
        std::size_t first = 0;

        std::size_t size() const { return rows.size() - first; }
        bool empty() const { return size() == 0; }
        Rows::iterator begin() { return rows.begin() + std::ptrdiff_t(first); }
        Rows::iterator end() { return rows.end(); }
        Rows::const_iterator begin() const { return rows.begin() + std::ptrdiff_t(first); }
        Rows::const_iterator end() const { return rows.end(); }
        const Slot &operator[](std::size_t i) const { return rows[first + i]; }
        Slot &operator[](std::size_t i) { return rows[first + i]; }
        Rows::iterator insert(Rows::iterator at, Slot row) { return rows.insert(at, std::move(row)); }
        void erase(Rows::iterator at) { rows.erase(at); }
        void erase(Rows::iterator from, Rows::iterator to)
        {
            if (from != begin()) {
                rows.erase(from, to);
                return;
            }
            for (auto it = from; it != to; ++it)
                it->reset();
            first += std::size_t(to - from);
            if (first > 1024 && first > rows.size() / 2) {
                rows.erase(rows.begin(), begin());
                first = 0;
            }
        }
        void clear()
        {
            rows.clear();
            first = 0;
        }
    };
    RowList m_rows;
    int m_minColumn = -1;
    int m_secColumn = -1;
    qint64 m_now = 0;
    Row *m_oldest = nullptr;
    Row *m_newest = nullptr;
    std::size_t m_listed = 0;
};
