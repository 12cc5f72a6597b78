#include "SuperCheckPopup.h"
#include "dxcc/SuperCheckPartial.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>
#include <QScrollBar>
#include <QStandardItemModel>

#include <algorithm>

SuperCheckPopup::SuperCheckPopup(QComboBox *box, const SuperCheckPartial &calls, IsLogged isLogged)
    : QObject(box),
      m_box(box),
      m_calls(calls),
      m_isLogged(std::move(isLogged)),
      m_model(new QStandardItemModel(this)),
      m_completer(new QCompleter(m_model, this))
{
    // Not the line edit's own completer: the box keeps its inline completion
    // of the calls chosen before, and Enter stays the box's choose step.
    m_completer->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    m_completer->setMaxVisibleItems(SuperCheckPartial::kDefaultMax);
    m_completer->setWidget(box);
    m_completer->popup()->setObjectName(QStringLiteral("SuperCheckPopup"));
    // Only typing asks: a call put in the box by the list or the program
    // leaves the list as it is.
    connect(box->lineEdit(), &QLineEdit::textEdited, this, &SuperCheckPopup::offer);
    connect(m_completer, qOverload<const QModelIndex &>(&QCompleter::highlighted), this, &SuperCheckPopup::put);
    connect(m_completer, qOverload<const QModelIndex &>(&QCompleter::activated), this, &SuperCheckPopup::put);
}

void SuperCheckPopup::hide()
{
    m_completer->popup()->hide();
}

void SuperCheckPopup::offer(const QString &typed)
{
    const QStringList calls = m_calls.matches(typed);
    if (calls.isEmpty()) {
        hide();
        return;
    }
    m_model->clear();
    for (const QString &call : calls) {
        const bool logged = m_isLogged && m_isLogged(call);
        auto *item = new QStandardItem(logged ? QString(call).append(kLoggedMark) : call);
        item->setData(call, kCallRole);
        item->setEditable(false);
        if (logged) {
            QFont bold = m_box->font();
            bold.setBold(true);
            item->setFont(bold);
        }
        m_model->appendRow(item);
    }
    // As wide as the longest entry, never narrower than the box.
    QAbstractItemView *list = m_completer->popup();
    const int width =
        list->sizeHintForColumn(0) + list->verticalScrollBar()->sizeHint().width() + 2 * list->frameWidth();
    m_completer->complete(QRect(0, 0, std::max(m_box->width(), width), m_box->height()));
    // Nothing highlighted until the operator picks: Enter then chooses what
    // was typed, not the first call of the list.
    list->setCurrentIndex(QModelIndex());
}

void SuperCheckPopup::put(const QModelIndex &entry)
{
    const QString call = entry.data(kCallRole).toString();
    if (!call.isEmpty())
        m_box->lineEdit()->setText(call);
}
