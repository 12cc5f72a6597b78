/*
 * Shows a coloured notice that counts down in seconds and then hides itself. showconfirm() fills
 * the text and starts the timer, Timer1Timer() takes one second off at each tick, and
 * closeNotice() ends it at zero or on the Close button. A mouse press caught by eventFilter()
 * stops the timer, after which the notice stays until it is closed or a new one replaces it.
 */
#include "TFormconfirm.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

TFormconfirm::TFormconfirm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Formconfirm"));
    setWindowTitle(QStringLiteral("Information"));
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setToolTip(QStringLiteral("Click to cancel timeout"));
    setModal(false);

    m_memo = new QPlainTextEdit(this);
    m_memo->setObjectName(QStringLiteral("Memo1"));
    m_memo->setReadOnly(true);
    m_memo->setToolTip(QStringLiteral("Click to freeze"));
    // Mouse events of a text edit go to its viewport, so a filter on the edit itself would miss
    // the clicks.
    m_memo->viewport()->installEventFilter(this);
    m_memo->setMinimumSize(300, 90);

    m_panel = new QFrame(this);
    m_panel->setObjectName(QStringLiteral("Panel1"));
    m_panel->installEventFilter(this);
    m_secondsLabel = new QLabel(m_panel);
    m_secondsLabel->setObjectName(QStringLiteral("Label1"));
    m_close = new QPushButton(QStringLiteral("Close"), m_panel);
    m_close->setObjectName(QStringLiteral("BitBtn1"));
    connect(m_close, &QPushButton::clicked, this, &TFormconfirm::closeNotice);
    auto *bar = new QHBoxLayout(m_panel);
    bar->setContentsMargins(4, 2, 4, 2);
    bar->addWidget(m_secondsLabel);
    bar->addStretch();
    bar->addWidget(m_close);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_memo);
    layout->addWidget(m_panel);

    m_timer.setInterval(1000);
    connect(&m_timer, &QTimer::timeout, this, &TFormconfirm::Timer1Timer);
}

void TFormconfirm::showconfirm(const QString &message1, int howlongsecs, const QColor &mcolour)
{
    m_memo->clear();
    QPalette pal = m_memo->palette();
    pal.setColor(QPalette::Base, mcolour);
    pal.setColor(QPalette::Text, QColor(Qt::black));
    m_memo->setPalette(pal);
    m_memo->appendPlainText(QString());
    m_memo->appendPlainText(message1);
    // Alignment belongs to the format of a text block, and a message with line breaks makes
    // several blocks, so they are set one by one.
    for (QTextBlock b = m_memo->document()->begin(); b.isValid(); b = b.next()) {
        QTextCursor c(b);
        QTextBlockFormat f = b.blockFormat();
        f.setAlignment(Qt::AlignHCenter);
        c.setBlockFormat(f);
    }
    show();
    raise();
    m_seconds = howlongsecs;
    m_secondsLabel->setText(QString::number(m_seconds));
    // Starting a running timer begins its interval again, so a new notice gets its full first
    // second. With 5 the label goes 5, 4, 3, 2, 1 and the notice closes on the fifth tick.
    m_timer.start();
}

void TFormconfirm::Timer1Timer()
{
    --m_seconds;
    m_secondsLabel->setText(QString::number(m_seconds));
    // A start value of zero or less ends here on the first tick, about a second after showing.
    if (m_seconds <= 0)
        closeNotice();
}

void TFormconfirm::freeze()
{
    m_timer.stop();
}

void TFormconfirm::closeNotice()
{
    m_timer.stop();
    m_memo->clear();
    m_secondsLabel->clear();
    hide();
}

bool TFormconfirm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress)
        freeze();
    // The press is passed on, so text in the memo can still be selected.
    return QDialog::eventFilter(watched, event);
}
