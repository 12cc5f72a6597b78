/*
 * Turns 24 hourly QSO counts into a bar chart and a matching table, and saves the chart as a
 * picture. The counts live in m_hours, which Plotchart() replaces as a whole. refill() copies them
 * into both widgets and runs after a new count, on showing, on a right click and when a bar is
 * marked. The constructor has to create every table cell before the first refill(), which writes
 * to the cells without checking them.
 */
#include "TFormchart.h"
#include "core/LogTable.h"
#include "core/TextHelpers.h"
#include "settings/Settings.h"
#include "stats/NewFile.h"
#include "support/Dialogs.h"
#include "support/Version.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QImageWriter>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QValueAxis>

namespace {
// The chart view; a right click draws the chart again from the counts.
class HoursView : public QChartView
{
public:
    HoursView(QChart *chart, std::function<void()> refresh) : QChartView(chart), m_refresh(std::move(refresh)) {}

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        // The event still goes on to the base class, because clicks on the bars reach the series
        // through the view's normal mouse handling.
        if (event->button() == Qt::RightButton && m_refresh)
            m_refresh();
        QChartView::mousePressEvent(event);
    }

private:
    std::function<void()> m_refresh;
};
} // namespace

TFormchart::TFormchart(Deps deps, QWidget *parent) : QDialog(parent), m(deps)
{
    setObjectName(QStringLiteral("Formchart"));
    setWindowTitle(QStringLiteral("Chart"));

    // Ownership passes up the chain: the series takes the set, the chart takes the series and the
    // axes, and the view takes the chart.
    m_bars = new QBarSet(QString());
    m_bars->setColor(Qt::red);
    m_bars->setBorderColor(Qt::darkRed);
    m_bars->setLabelColor(Qt::black);
    m_series = new QBarSeries;
    m_series->append(m_bars);
    m_series->setLabelsVisible(true);
    m_series->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
    m_chart = new QChart;
    m_chart->addSeries(m_series);
    m_chart->legend()->hide();
    auto *hours = new QBarCategoryAxis;
    for (int h = 0; h < 24; ++h)
        hours->append(QString::number(h));
    hours->setTitleText(QStringLiteral("Hour in the day (UTC)"));
    m_chart->addAxis(hours, Qt::AlignBottom);
    // Both the series and the axis must already be on the chart, or the attachment is refused.
    m_series->attachAxis(hours);
    auto *contacts = new QValueAxis;
    contacts->setTitleText(QStringLiteral("Contacts"));
    contacts->setLabelFormat(QStringLiteral("%d"));
    m_chart->addAxis(contacts, Qt::AlignLeft);
    m_series->attachAxis(contacts);
    m_view = new HoursView(m_chart, [this] { refill(); });
    m_view->setObjectName(QStringLiteral("ChartHours"));
    m_view->setToolTip(QStringLiteral("right click to update summary chart"));
    m_view->setRenderHint(QPainter::Antialiasing);
    // The bar index equals the hour, since refill() appends the values in hour order from 0 to 23.
    connect(m_series, &QBarSeries::clicked, this, [this](int index, QBarSet *) { markHour(index); });

    // Row 0 is the heading, rows 1 to 24 are hours 0 to 23 and row 25 is the total, so hour h sits
    // in row h + 1.
    m_table = new QTableWidget(26, 2);
    m_table->setObjectName(QStringLiteral("StringGrid1"));
    m_table->horizontalHeader()->hide();
    m_table->verticalHeader()->hide();
    const int rowHeight = m_table->fontMetrics().height() + 2;
    m_table->verticalHeader()->setDefaultSectionSize(rowHeight);
    // The header's own minimum could otherwise keep the rows taller than the font needs.
    m_table->verticalHeader()->setMinimumSectionSize(rowHeight);
    m_table->horizontalHeader()->setDefaultSectionSize(56);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    m_table->setFocusPolicy(Qt::NoFocus);
    // Every hour and the total at once, without scrolling.
    m_table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (int r = 0; r < 26; ++r)
        m_table->setRowHeight(r, rowHeight);
    // The header length is the sum of the row heights, so this comes after they are set. With the
    // scroll bars off, a smaller size would hide rows for good.
    m_table->setFixedSize(2 * 56 + 2 * m_table->frameWidth(),
                          m_table->verticalHeader()->length() + 2 * m_table->frameWidth());
    // A QTableWidget returns null for a cell that was never given an item; the texts below and
    // refill() rely on all 52 existing.
    for (int r = 0; r < 26; ++r)
        for (int c = 0; c < 2; ++c) {
            auto *item = new QTableWidgetItem;
            item->setTextAlignment(Qt::AlignCenter);
            m_table->setItem(r, c, item);
        }
    m_table->item(0, 0)->setText(QStringLiteral("Hour"));
    m_table->item(0, 1)->setText(QStringLiteral("QSO's"));
    for (int h = 0; h < 24; ++h)
        m_table->item(h + 1, 0)->setText(QString::number(h));
    m_table->item(25, 0)->setText(QStringLiteral("Total"));

    auto *save = new QPushButton(QStringLiteral("Save"));
    save->setObjectName(QStringLiteral("ButtonSave"));
    connect(save, &QPushButton::clicked, this, &TFormchart::saveChart);
    auto *help = new QPushButton(QStringLiteral("Help"));
    help->setObjectName(QStringLiteral("ButtonHelp"));
    connect(help, &QPushButton::clicked, this, [this] { emit helpRequested(HelpTopic::Chart); });
    auto *close = new QPushButton(QStringLiteral("Close"));
    close->setObjectName(QStringLiteral("ButtonClose"));
    connect(close, &QPushButton::clicked, this, &QWidget::close);

    auto *layout = new QHBoxLayout(this);
    layout->addWidget(m_view, 1);
    auto *side = new QVBoxLayout;
    layout->addLayout(side);
    side->addWidget(m_table);
    side->addStretch(1);
    side->addWidget(save);
    side->addWidget(help);
    side->addWidget(close);
    // A row height of 18 gives 26 * 18 + 150 = 618 pixels; at 17 the sum is 592 and the minimum of
    // 600 applies.
    setFixedSize(980, std::max(600, 26 * rowHeight + 150));
    refill();
}

void TFormchart::Plotchart(const LogTable &grid, int count, const QString &chartlog, const QString &band,
                           bool flagsearchband, const QString &mode, bool flagsearchmode)
{
    m_hours = stats::Plotchart(grid, count, chartlog, {band, flagsearchband, mode, flagsearchmode}, &m.debug);
    // show() sends no show event to a window that is already visible, so the new counts are put in
    // here. A row marked earlier stays marked.
    refill();
    if (m_hours.errors > 0)
        m.dialogs.userdialog(QStringLiteral(TAV_CAPTION),
                             QStringLiteral("There were ") + QString::number(m_hours.errors)
                                 + QStringLiteral(" errors"),
                             false, m.settings.colour(keys::coloursErrorPrompt));
    show();
    raise();
}

void TFormchart::showEvent(QShowEvent *event)
{
    refill();
    QDialog::showEvent(event);
}

// Can be called any number of times: it replaces what the widgets hold and never adds to it.
void TFormchart::refill()
{
    m_chart->setTitle(m_hours.title);
    int highest = 0;
    QList<qreal> values;
    for (int h = 0; h < 24; ++h) {
        const int n = m_hours.hours[std::size_t(h)];
        values << n;
        highest = std::max(highest, n);
        m_table->item(h + 1, 1)->setText(QString::number(n));
    }
    m_table->item(25, 1)->setText(QString::number(m_hours.total()));
    // append() adds at the end, so without this the old bars would keep hours 0 to 23 and the new
    // values would land behind them.
    if (m_bars->count() > 0)
        m_bars->remove(0, m_bars->count());
    m_bars->append(values);
    if (auto *axis = qobject_cast<QValueAxis *>(m_chart->axes(Qt::Vertical).value(0))) {
        // Leaves room for the labels above the bars: a highest count of 57 gives 57 + 5 + 1 = 63.
        // An empty or nearly empty chart still reaches 5. The axis then rounds the range to even
        // steps.
        axis->setRange(0, std::max(highest + highest / 10 + 1, 5));
        axis->applyNiceNumbers();
    }
    // Every row is coloured again, which also clears the previous mark. The initial m_marked of -1
    // matches no row.
    for (int r = 0; r < 26; ++r) {
        const QColor background = r == 0 || r == m_marked ? QColor(Qt::lightGray) : palette().color(QPalette::Base);
        for (int c = 0; c < 2; ++c)
            m_table->item(r, c)->setBackground(background);
    }
}

void TFormchart::markHour(int hour)
{
    // An hour outside the day leaves the earlier mark in place; hour 13 marks row 14.
    if (hour < 0 || hour > 23)
        return;
    m_marked = hour + 1;
    refill();
}

bool TFormchart::saveChart()
{
    const QString folder = m.settings.resolvePath(m.settings.text(keys::directoryFiles));
    const QString proposed = QDir(folder).filePath(stats::proposedChartName(utcdate(m.clock, u'-')));
    const QString chosen =
        m.dialogs.saveFileName(QStringLiteral("Save to ?"), proposed, QStringLiteral("Graphs and pictures (*.bmp)"));
    if (chosen.isEmpty())
        return false;
    // From here on this path, not the chosen one, decides the format, is written to and appears in
    // the messages.
    const QString path = stats::chartFileName(chosen);
    const QColor error = m.settings.colour(keys::coloursErrorPrompt);
    const QImage picture = m_view->grab().toImage();
    // The writer below gets a device without a file name, so the format must be given. "hours.PNG"
    // is written as PNG, any ending other than .png as BMP.
    const QByteArray format = path.endsWith(QLatin1String(".png"), Qt::CaseInsensitive) ? "PNG" : "BMP";
    const stats::WriteOutcome outcome = stats::writeNewFile(path, [&picture, &format](QIODevice &out) {
        QImageWriter writer(&out, format);
        return writer.write(picture);
    });
    if (outcome == stats::WriteOutcome::Exists) {
        m.dialogs.userdialog(QStringLiteral("TAV Log error"), path + QStringLiteral("File exists"), false, error);
        return false;
    }
    if (outcome == stats::WriteOutcome::Failed) {
        m.dialogs.userdialog(QStringLiteral("TAV Log error"), QStringLiteral("Could not write ") + path, false, error);
        return false;
    }
    return true;
}
