#pragma once
#include <QAbstractListModel>
#include <QSet>
#include <QStringList>

// A sorted list of texts with one selected line: the calls heard, grids heard
// and calls not heard lists of the band activity window.
class SortedListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    // Beyond this many entries new ones are turned away: the lists are only
    // emptied by the operator or the idle clearing, and a busy band must not
    // grow them without end.
    static constexpr int kMaxItems = 20000;

    explicit SortedListModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    int count() const { return int(m_items.size()); }
    const QStringList &items() const { return m_items; }
    bool contains(const QString &text) const { return m_present.contains(text); }
    int indexOf(const QString &text) const;
    // True when the text was added.
    bool insert(const QString &text);
    bool remove(const QString &text);
    void clear();

    QString selected() const { return m_selected; }
    // Selects the line when the list holds it.
    void select(const QString &text);

signals:
    void selectedChanged(const QString &text);

private:
    void insertAt(int row, const QString &text);
    void removeAt(int row);

    // All its room is taken at once: growing would copy the whole list into
    // fresh memory inside one decode. Untouched room costs address space only.
    QStringList m_items;
    // The same texts for "is it there": a decode asks that of several lists,
    // and a hash answers without walking a long list.
    QSet<QString> m_present;
    QString m_selected;
};
