#include "LogSearchPanel.h"
#include "Engine.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {
void paint(QComboBox *box, const QColor &colour)
{
    QPalette pal = box->palette();
    pal.setColor(QPalette::Base, colour);
    pal.setColor(QPalette::Text, Qt::black);
    box->setPalette(pal);
    if (box->lineEdit())
        box->lineEdit()->setPalette(pal);
}
} // namespace

LogSearchPanel::LogSearchPanel(Engine &engine, QWidget *parent)
    : QGroupBox(QStringLiteral("Log search"), parent), m_engine(engine)
{
    setObjectName(QStringLiteral("GroupBoxlogsearch"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(6, 2, 6, 2);
    auto *boxes = new QHBoxLayout;
    column->addLayout(boxes);
    auto add = [this, boxes](const char *name, const QString &label, int width) {
        boxes->addWidget(new QLabel(label, this));
        QComboBox *b = box(name, label, width);
        boxes->addWidget(b);
        return b;
    };
    m_call = add("ComboBox1", QStringLiteral("Call"), 130);
    m_grid = add("ComboBox2grid", QStringLiteral("Grid"), 80);
    m_band = add("ComboBox2", QStringLiteral("Show Band"), 70);
    m_mode = add("ComboBox5", QStringLiteral("Show Mode"), 80);
    boxes->addStretch();
    m_band->addItems({"", "160", "80", "60", "40", "30", "20", "17", "15", "12", "10", "6", "4", "2", "70c"});
    m_mode->addItems(QStringList{""} + m_engine.log.showModeItems());

    auto *texts = new QHBoxLayout;
    m_heading = new QLabel(this);
    m_heading->setObjectName(QStringLiteral("Label7"));
    m_count = new QLabel(this);
    m_count->setObjectName(QStringLiteral("Label2"));
    QFont bold = m_count->font();
    bold.setBold(true);
    m_count->setFont(bold);
    texts->addWidget(m_heading);
    texts->addWidget(m_count);
    texts->addStretch();
    column->addLayout(texts);

    auto boxesText = [this] { return LogSearch::Boxes{m_band->currentText(), m_mode->currentText()}; };
    connect(m_call->lineEdit(), &QLineEdit::returnPressed, this, &LogSearchPanel::runCallCheck);
    connect(m_grid->lineEdit(), &QLineEdit::returnPressed, this, [this, boxesText] {
        show(m_engine.search.gridsearch(m_grid->currentText().trimmed().toUpper(), boxesText()));
    });
    connect(m_band, &QComboBox::textActivated, this, [this](const QString &band) {
        if (!band.isEmpty())
            show(m_engine.search.columnsearch(Tsearchrequest::Searchforband, band));
    });
    connect(m_mode, &QComboBox::textActivated, this, [this](const QString &mode) {
        if (!mode.isEmpty())
            show(m_engine.search.columnsearch(Tsearchrequest::searchformode, mode));
    });
    // A loaded log brings its modes.
    connect(&m_engine.log, &LogBook::loadFinished, this, [this] {
        for (const QString &mode : m_engine.log.showModeItems())
            if (m_mode->findText(mode) < 0)
                m_mode->addItem(mode);
    });
}

QComboBox *LogSearchPanel::box(const char *name, const QString &label, int width)
{
    auto *b = new QComboBox(this);
    b->setObjectName(QString::fromLatin1(name));
    b->setEditable(true);
    b->setInsertPolicy(QComboBox::NoInsert);
    b->setMinimumWidth(width);
    b->setToolTip(label);
    return b;
}

void LogSearchPanel::setCallText(const QString &call)
{
    m_call->setEditText(call.left(20));
}

void LogSearchPanel::runCallCheck()
{
    const QString call = m_call->currentText().trimmed().toUpper();
    m_call->setEditText(call);
    show(m_engine.search.callcheck(call, {m_band->currentText(), m_mode->currentText()}));
}

void LogSearchPanel::show(const SearchReport &report)
{
    m_count->setText(report.countText);
    m_heading->setText(report.heading);
    QComboBox *target = nullptr;
    switch (report.box) {
    case SearchBox::Call: target = m_call; break;
    case SearchBox::Grid: target = m_grid; break;
    case SearchBox::Band: target = m_band; break;
    case SearchBox::Mode: target = m_mode; break;
    default: break;
    }
    if (target && report.boxColour.isValid())
        paint(target, report.boxColour);
    emit searched(report);
}
