#pragma once
#include "stats/LogStatistics.h"

#include <QAbstractListModel>
#include <QAbstractTableModel>
#include <QColor>
#include <memory>

// One count table of the statistics window as its grid shows it: the titles
// in row 0 (silver, centred), then the values, rows alternately plain and in
// the even-row colour, the high-count row in its own colour.
class StatsTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit StatsTableModel(QObject *parent = nullptr) : QAbstractTableModel(parent) {}

    void setTable(const stats::CountTable &table);
    const stats::CountTable &table() const { return m_table; }
    void setColours(const QColor &evenRow, const QColor &highCount);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

private:
    stats::CountTable m_table;
    QColor m_even;
    QColor m_high;
};

// The DXCC table of the statistics window: entities worked and confirmed,
// all bands then each band, in the colours of the count tables.
class DxccTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit DxccTableModel(QObject *parent = nullptr) : QAbstractTableModel(parent) {}

    void setTable(const stats::DxccTable &table);
    const stats::DxccTable &table() const { return m_table; }
    void setColours(const QColor &evenRow);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

private:
    stats::DxccTable m_table;
    QColor m_even;
};

// The distinct calls of the last count, read from the count's own list.
class CallListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    explicit CallListModel(QObject *parent = nullptr) : QAbstractListModel(parent) {}

    void setCalls(std::shared_ptr<const stats::CallList> calls);
    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

private:
    std::shared_ptr<const stats::CallList> m_calls;
};
