/*
 * Collects the choices of the log filter dialog and hands them to LogMaintenance. The constructor
 * lays out one group per criterion, and showEvent() refreshes the band and mode lists and the last
 * date. OK gathers the widgets' state into LogFilter::Criteria, while the Cancel button switches
 * the filter off. Closing by either goes through done(), which remembers texts. The "Since last
 * date" text takes its own path: it goes to the filter as it is typed, not with the criteria.
 */
#include "TFormFilter.h"
#include "BoxHelpers.h"
#include "maintenance/LogMaintenance.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

using boxhelpers::rememberingBox;

// The default Sources return empty lists, so a window made this way shows no bands to choose and
// just USB and LSB as modes.
TFormFilter::TFormFilter(const Deps &deps, QWidget *parent) : TFormFilter(deps, Sources{}, parent) {}

TFormFilter::TFormFilter(const Deps &deps, Sources sources, QWidget *parent)
    : QDialog(parent), m_deps(deps), m_sources(std::move(sources))
{
    setObjectName(QStringLiteral("FormFilter"));
    setWindowTitle(QStringLiteral("Select filter?"));
    setModal(true);

    auto *grid = new QGridLayout;
    int row = 0;
    // Places the groups two to a row in the order of the calls: Date is the fifth, has row 4 and
    // lands in grid row 2, column 0.
    auto group = [this, grid, &row](const QString &title, std::initializer_list<QCheckBox *> checks, QComboBox *box) {
        auto *g = new QGroupBox(title, this);
        auto *l = new QHBoxLayout(g);
        for (QCheckBox *c : checks)
            l->addWidget(c);
        l->addWidget(box, 1);
        grid->addWidget(g, row / 2, row % 2);
        ++row;
    };
    m_band = check("CheckBox1", QStringLiteral("Filter"));
    m_bandBox = rememberingBox(QStringLiteral("ComboBoxband"), this);
    group(QStringLiteral("Band"), {m_band}, m_bandBox);
    m_mode = check("CheckBox2", QStringLiteral("Filter"));
    m_modeBox = rememberingBox(QStringLiteral("ComboBoxmode"), this);
    group(QStringLiteral("Mode"), {m_mode}, m_modeBox);
    m_call = check("CheckBox3", QStringLiteral("Filter"));
    m_callBox = rememberingBox(QStringLiteral("ComboBoxcall"), this);
    boxhelpers::upperCase(m_callBox);
    group(QStringLiteral("Callsign"), {m_call}, m_callBox);
    m_prefix = check("CheckBox8", QStringLiteral("Filter"));
    m_prefixBox = rememberingBox(QStringLiteral("ComboBoxpx"), this);
    boxhelpers::upperCase(m_prefixBox);
    group(QStringLiteral("Prefix"), {m_prefix}, m_prefixBox);
    m_before = check("CheckBox4", QStringLiteral("Before"));
    m_after = check("CheckBox5", QStringLiteral("After"));
    m_during = check("CheckBox6", QStringLiteral("During"));
    m_dateBox = rememberingBox(QStringLiteral("ComboBoxdate"), this);
    m_dateBox->setEditText(QStringLiteral("2018/01/01"));
    group(QStringLiteral("Date"), {m_before, m_after, m_during}, m_dateBox);
    m_sinceLast = check("CheckBox10", QStringLiteral("After"));
    m_lastDateBox = rememberingBox(QStringLiteral("ComboBoxlastdate"), this);
    group(QStringLiteral("Since last date"), {m_sinceLast}, m_lastDateBox);
    // When setEditText() in showEvent() changes the text, this writes the date just read back to
    // the filter.
    connect(m_lastDateBox, &QComboBox::editTextChanged, this,
            [this](const QString &text) { m_deps.maintenance.filter.setSinceLastDate(text); });
    m_comments = check("CheckBox7", QStringLiteral("Filter"));
    m_commentsBox = rememberingBox(QStringLiteral("ComboBoxcomments"), this);
    group(QStringLiteral("Comments"), {m_comments}, m_commentsBox);

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *ok = buttons->addButton(QDialogButtonBox::Ok);
    ok->setObjectName(QStringLiteral("BitBtn1"));
    QPushButton *cancel = buttons->addButton(QDialogButtonBox::Cancel);
    cancel->setObjectName(QStringLiteral("BitBtn2"));
    connect(ok, &QPushButton::clicked, this, &TFormFilter::accepted);
    connect(cancel, &QPushButton::clicked, this, [this] {
        m_deps.maintenance.filter.switchOff();
        reject();
    });

    connect(new QShortcut(QKeySequence::HelpContents, this), &QShortcut::activated, this,
            [this] { emit helpRequested(HelpTopic::LogFilter); });

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(buttons);
}

QCheckBox *TFormFilter::check(const char *name, const QString &text)
{
    auto *box = new QCheckBox(text, this);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

void TFormFilter::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // clear() also empties the edit field, and addItems() then puts the first item into it, so the
    // user's text is saved first and set again last.
    auto refill = [](QComboBox *box, const QStringList &items) {
        const QString text = box->currentText();
        box->clear();
        box->addItems(items);
        box->setEditText(text);
    };
    QStringList modes = m_sources.modeItems();
    // With CW and USB in the list, LSB alone is added.
    for (const char *sideband : {"USB", "LSB"})
        if (!modes.contains(QLatin1String(sideband)))
            modes << QString::fromLatin1(sideband);
    refill(m_modeBox, modes);
    refill(m_bandBox, m_sources.bandItems());
    m_lastDateBox->setEditText(m_deps.maintenance.filter.sinceLastDate());
}

// The name hides the accepted() signal of QDialog: accept() emits that signal and does not come
// back here.
void TFormFilter::accepted()
{
    LogFilter::Criteria c;
    c.band = m_band->isChecked();
    c.bandText = m_bandBox->currentText();
    c.mode = m_mode->isChecked();
    c.modeText = m_modeBox->currentText();
    c.call = m_call->isChecked();
    c.callText = m_callBox->currentText();
    c.prefix = m_prefix->isChecked();
    c.prefixText = m_prefixBox->currentText();
    c.before = m_before->isChecked();
    c.after = m_after->isChecked();
    c.during = m_during->isChecked();
    c.dateText = m_dateBox->currentText();
    c.sinceLast = m_sinceLast->isChecked();
    c.comments = m_comments->isChecked();
    c.commentsText = m_commentsBox->currentText();
    // The criteria go over before accept() closes the dialog, so a caller waiting in exec() finds
    // them delivered.
    m_deps.maintenance.acceptFilter(c);
    accept();
}

// accept() and reject() both end in done(), so one override serves both. The two date boxes are
// not remembered.
void TFormFilter::done(int result)
{
    // Hiding by OK or Cancel keeps the texts used for next time.
    for (QComboBox *box : {m_bandBox, m_modeBox, m_callBox, m_commentsBox, m_prefixBox})
        boxhelpers::remember(box);
    QDialog::done(result);
}
