#pragma once
#include <QObject>
#include <QStringView>

#include <functional>

class QComboBox;
class QCompleter;
class QStandardItemModel;
class SuperCheckPartial;

// The pop-up list under a call box that offers the super check partial calls
// containing the typed text. The calls the log already holds are marked (bold,
// with a check mark); choosing one puts the bare call in the box, as if typed.
// The box keeps the typing focus and its own Enter step: a call highlighted
// in the list is in the box already, so Enter chooses it.
class SuperCheckPopup : public QObject
{
    Q_OBJECT
public:
    using IsLogged = std::function<bool(const QString &call)>;
    SuperCheckPopup(QComboBox *box, const SuperCheckPartial &calls, IsLogged isLogged);

    static constexpr QStringView kLoggedMark = u" \u2713";
    // The role of the pop-up's entries that holds the bare call.
    static constexpr int kCallRole = Qt::UserRole + 1;

    QCompleter *completer() const { return m_completer; }
    void hide();

private:
    // The list for the text the operator typed; hidden when nothing matches.
    void offer(const QString &typed);
    void put(const QModelIndex &entry);

    QComboBox *m_box;
    const SuperCheckPartial &m_calls;
    IsLogged m_isLogged;
    QStandardItemModel *m_model;
    QCompleter *m_completer;
};
