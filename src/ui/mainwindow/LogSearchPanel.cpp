/*
 * Offers a row of editable boxes as search fields, hands their text to LogSearch and shows what
 * comes back. A run method reads its box, passes the text to the search, gives the returned
 * SearchReport to showReport and finally stores the text in the box's list. showReport sets the
 * labels and the box colour and then emits searched, which leaves the work on the log page to the
 * listeners of that signal. Filling the boxes from code starts no search; only Enter, a choice
 * from a list or a direct call of a run method does.
 */
#include "LogSearchPanel.h"
#include "logbook/LogBook.h"
#include "logging/EntryPanel.h"
#include "search/LogSearch.h"
#include "support/Colours.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Text is set to black together with the background, so that light text from the application's
// palette does not end up on the given colour.
void paint(QComboBox *box, const QColor &colour)
{
    QPalette pal = box->palette();
    pal.setColor(QPalette::Base, colour);
    pal.setColor(QPalette::Text, Qt::black);
    box->setPalette(pal);
    // An editable combo box shows its text in a child line edit, which gets the same palette so
    // that the typing field matches the box.
    if (box->lineEdit())
        box->lineEdit()->setPalette(pal);
}
} // namespace

LogSearchPanel::LogSearchPanel(const Deps &deps, QWidget *parent)
    : QGroupBox(QStringLiteral("Log search"), parent), m_deps(deps)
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
    m_call = add("ComboBox1", QStringLiteral("Call"), 110);
    m_grid = add("ComboBox2grid", QStringLiteral("Grid"), 70);
    m_band = add("ComboBox2", QStringLiteral("Show Band"), 55);
    m_mode = add("ComboBox5", QStringLiteral("Show Mode"), 70);
    m_comments = add("ComboBox3", QStringLiteral("Show Comments"), 80);
    m_iota = add("ComboBoxiota", QStringLiteral("Show IOTA"), 65);
    m_call->setToolTip(QStringLiteral("Show Call/PX"));
    m_grid->setToolTip(QStringLiteral("Show Grid"));
    m_band->addItems({"", "2", "4", "6", "10", "12", "15", "17", "20", "30", "40", "80", "160", "70c"});
    // The blank first entry lets the user pick "no mode" and, being item 0, is also what the box
    // shows at the start.
    m_mode->addItems(QStringList{""} + m_deps.log.showModeItems());
    m_comments->addItems({"WWFF", "IOTA"});
    // Adding items to an empty combo box selects the first one. This list has no blank at the top,
    // so index -1 is needed to start with an empty box; the same holds for IOTA, whose blank entry
    // comes last.
    m_comments->setCurrentIndex(-1);
    m_iota->addItems({"AF-", "AN-", "AS-", "EU-", "OC-", "NA-", "SA-", ""});
    m_iota->setCurrentIndex(-1);

    auto *clearResults = new QToolButton(this);
    clearResults->setObjectName(QStringLiteral("SpeedButton6"));
    clearResults->setText(QStringLiteral("Clear"));
    clearResults->setToolTip(QStringLiteral("Log entry"));
    auto *clr = new QToolButton(this);
    clr->setObjectName(QStringLiteral("SpeedButtonclr"));
    clr->setText(QStringLiteral("Clr"));
    clr->setToolTip(QStringLiteral("Clear the search boxes"));
    boxes->addWidget(clearResults);
    boxes->addWidget(clr);
    boxes->addStretch();
    // Only passes the request on. The labels change when LogSearch answers with resultsCleared,
    // connected further down.
    connect(clearResults, &QToolButton::clicked, this, &LogSearchPanel::resultsClearRequested);
    connect(clr, &QToolButton::clicked, this, &LogSearchPanel::clearAll);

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
    m_entity = new QLabel(this);
    m_entity->setObjectName(QStringLiteral("LabelEntity"));
    m_entity->setToolTip(QStringLiteral("DXCC entity of the call, its zones and continent, distance and beam "
                                        "heading from your grid"));
    column->addWidget(m_entity);

    // Enter in a box or a choice from its list starts its search.
    auto onChoose = [this](QComboBox *b, void (LogSearchPanel::*run)(bool)) {
        connect(b->lineEdit(), &QLineEdit::returnPressed, this, [this, run] { (this->*run)(false); });
        // textActivated comes from a choice by the user, not from setEditText or addItem, so
        // remember() and the show methods cannot set off another search. The false marks the
        // search as not started by a cell click.
        connect(b, &QComboBox::textActivated, this, [this, run] { (this->*run)(false); });
    };
    // The call box is wired by hand because runCallCheck takes no bool, so it does not fit the
    // member pointer that onChoose expects.
    connect(m_call->lineEdit(), &QLineEdit::returnPressed, this, &LogSearchPanel::runCallCheck);
    connect(m_call, &QComboBox::textActivated, this, &LogSearchPanel::runCallCheck);
    onChoose(m_grid, &LogSearchPanel::runGridSearch);
    onChoose(m_band, &LogSearchPanel::runBandSearch);
    onChoose(m_mode, &LogSearchPanel::runModeSearch);
    onChoose(m_comments, &LogSearchPanel::runCommentSearch);
    onChoose(m_iota, &LogSearchPanel::runIotaSearch);
    connect(&m_deps.search, &LogSearch::resultsCleared, this, [this](const QString &heading) {
        m_heading->setText(heading);
        m_count->clear();
    });
    // A loaded log brings its modes.
    connect(&m_deps.log, &LogBook::loadFinished, this, [this] {
        // Only missing modes are added, so modes of a log loaded earlier stay in the list and
        // loading the same log twice gives no duplicates.
        for (const QString &mode : m_deps.log.showModeItems())
            if (m_mode->findText(mode) < 0)
                m_mode->addItem(mode);
    });
}

QComboBox *LogSearchPanel::box(const char *name, const QString &label, int width)
{
    auto *b = new QComboBox(this);
    b->setObjectName(QString::fromLatin1(name));
    // Must come before any use of lineEdit(): a combo box that is not editable has none, and the
    // constructor connects to it.
    b->setEditable(true);
    b->setInsertPolicy(QComboBox::NoInsert);
    // Enter runs the search once; items are added by the search itself.
    b->setDuplicatesEnabled(true);
    b->setMinimumWidth(width);
    b->setToolTip(label);
    return b;
}

// Adds the text to the list once and leaves it in the box. MatchFixedString alone ignores case, so
// the case flag is what keeps "ft8" and "FT8" as two entries. Empty text is not added, but it
// still empties the box.
void LogSearchPanel::remember(QComboBox *box, const QString &text)
{
    if (!text.isEmpty() && box->findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive) < 0)
        box->addItem(text);
    box->setEditText(text);
}

void LogSearchPanel::setCallText(const QString &call)
{
    // Longer text is cut, so at most 20 characters reach the box by this route.
    m_call->setEditText(call.left(20));
}

// The calls are compared trimmed and in upper case, so a box that differs only in blanks or case
// keeps its text. An invalid colour leaves the call box as it was painted before.
void LogSearchPanel::showBoxes(const SearchBoxes &boxes)
{
    // The call check may have tidied the same call already.
    if (callText() != boxes.call.trimmed().toUpper())
        setCallText(boxes.call);
    m_grid->setEditText(boxes.grid);
    if (boxes.callColour.isValid())
        paint(m_call, boxes.callColour);
}

void LogSearchPanel::showLastRecord(const QString &call, const QString &grid, const QColor &callColour,
                                    const QColor &gridColour)
{
    setCallText(call);
    m_grid->setEditText(grid);
    paint(m_call, callColour);
    paint(m_grid, gridColour);
}

void LogSearchPanel::clearGrid(const QColor &colour)
{
    m_grid->setEditText(QString());
    paint(m_grid, colour);
}

QString LogSearchPanel::callText() const
{
    return m_call->currentText().trimmed().toUpper();
}

void LogSearchPanel::runCallCheck()
{
    const QString call = callText();
    // The tidied call goes back into the box before the check, so listeners of searched already
    // find it there.
    m_call->setEditText(call);
    showReport(m_deps.search.callcheck(call, {m_band->currentText(), m_mode->currentText()}));
    remember(m_call, call);
}

// Here std::nullopt leaves the prefix choice unforced, and the last argument tells the search that
// a click started it.
void LogSearchPanel::runCallCheckFromClick()
{
    const QString call = callText();
    showReport(m_deps.search.callcheck(call, {m_band->currentText(), m_mode->currentText()}, std::nullopt, true));
    remember(m_call, call);
}

void LogSearchPanel::runCallCheckForced(bool prefix)
{
    const QString call = callText();
    showReport(m_deps.search.callcheck(call, {m_band->currentText(), m_mode->currentText()}, prefix));
    remember(m_call, call);
}

void LogSearchPanel::runBandSearch(bool fromCellClick)
{
    // Trimmed but not put in upper case: the list holds "70c", and remember() would add "70C" as a
    // second entry.
    const QString band = m_band->currentText().trimmed();
    showReport(m_deps.search.columnsearch(Tsearchrequest::Searchforband, band, fromCellClick));
    remember(m_band, band);
}

void LogSearchPanel::runModeSearch(bool fromCellClick)
{
    const QString mode = m_mode->currentText().trimmed();
    showReport(m_deps.search.columnsearch(Tsearchrequest::searchformode, mode, fromCellClick));
    remember(m_mode, mode);
}

void LogSearchPanel::runGridSearch(bool fromCellClick)
{
    const QString grid = m_grid->currentText().trimmed().toUpper();
    showReport(m_deps.search.gridsearch(grid, {m_band->currentText(), m_mode->currentText()}, fromCellClick));
    remember(m_grid, grid);
}

// The text is not trimmed either, so a leading blank is part of what is searched for.
void LogSearchPanel::runCommentSearch(bool fromCellClick)
{
    // Comments are searched as typed: case counts.
    const QString text = m_comments->currentText();
    showReport(m_deps.search.columnsearch(Tsearchrequest::searchforcomments, text, fromCellClick));
    remember(m_comments, text);
}

void LogSearchPanel::runIotaSearch(bool fromCellClick)
{
    // Upper case makes a typed "eu-" equal to the listed "EU-", so remember() adds no second
    // entry.
    const QString iota = m_iota->currentText().trimmed().toUpper();
    showReport(m_deps.search.columnsearch(Tsearchrequest::searchforiota, iota, fromCellClick));
    remember(m_iota, iota);
}

void LogSearchPanel::showReport(const SearchReport &report)
{
    // If either text is set, both labels are written, and an empty one clears its label. When both
    // are empty the earlier texts stay.
    if (!report.countText.isEmpty() || !report.heading.isEmpty()) {
        m_count->setText(report.countText);
        m_heading->setText(report.heading);
    }
    // Other searches leave the entity line alone, so it keeps describing the last call checked.
    if (report.kind == Tsearchrequest::searchforcall)
        m_entity->setText(report.entity);
    QComboBox *target = nullptr;
    switch (report.box) {
    case SearchBox::Call: target = m_call; break;
    case SearchBox::Grid: target = m_grid; break;
    case SearchBox::Band: target = m_band; break;
    case SearchBox::Mode: target = m_mode; break;
    case SearchBox::Comments: target = m_comments; break;
    case SearchBox::Iota: target = m_iota; break;
    default: break;
    }
    if (target && report.boxColour.isValid())
        paint(target, report.boxColour);
    // Emitted last, so listeners see labels and colours that already belong to this report.
    emit searched(report);
}

void LogSearchPanel::clearCall()
{
    m_call->setEditText(QString());
    m_deps.search.clearcall();
    // An otherwise default report goes straight to the listeners, bypassing showReport, so no
    // label or colour is changed here. With showLastPage off they are not asked to move to the
    // last page.
    SearchReport report;
    report.showLastPage = false;
    emit searched(report);
}

void LogSearchPanel::clearGrid()
{
    m_grid->setEditText(QString());
}

void LogSearchPanel::clearCallList()
{
    // clear() on an editable combo box also wipes the typed text, so it is saved first and put
    // back.
    const QString text = m_call->currentText();
    m_call->clear();
    m_call->setEditText(text);
}

void LogSearchPanel::clearGridList()
{
    const QString text = m_grid->currentText();
    m_grid->clear();
    m_grid->setEditText(text);
}

void LogSearchPanel::clearAll()
{
    // Only clearCall tells the search object and emits a report; blanking the other texts starts
    // nothing, and the remembered lists are kept.
    clearCall();
    clearGrid();
    for (QComboBox *b : {m_band, m_mode, m_comments})
        b->setEditText(QString());
}
