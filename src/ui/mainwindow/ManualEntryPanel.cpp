/*
 * Builds the row of boxes in which a QSO is typed by hand and keeps them in step with the entry
 * texts held by ManualEntry. Text travels both ways: readEntry copies the boxes into the entry,
 * and showEntry copies the entry back when ManualEntry or LinkProcessor signals a change. Showing
 * must not set off reading, so showEntry blocks signals and raises m_showing while it works. A
 * text chosen in a box goes through onChosen, which may start a log search; the Log button goes
 * through logIt, which colours the boxes still missing.
 */
#include "ManualEntryPanel.h"
#include "LogSearchPanel.h"
#include "SuperCheckPopup.h"
#include "core/CallIndex.h"
#include "link/LinkProcessor.h"
#include "search/LogSearch.h"
#include "logging/ManualEntry.h"
#include "settings/Settings.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSignalBlocker>
#include <QToolButton>
#include <QValidator>
#include <QVBoxLayout>

namespace {
// Calls, power and IOTA references are typed in upper case.
class UpperCase : public QValidator
{
public:
    using QValidator::QValidator;
    // Rewrites the text in place, so "oc-001" turns into "OC-001" while it is typed. Returning
    // Acceptable for everything matters: QLineEdit holds back returnPressed while its input is not
    // acceptable, and onChosen depends on that signal.
    State validate(QString &input, int &) const override
    {
        input = input.toUpper();
        return Acceptable;
    }
};

// An invalid colour means "take the mark off". The "missing" property remembers whether this
// function coloured the box, so unmarking a box that was never marked leaves its palette alone; a
// property not yet set reads as false.
void markBox(QWidget *box, const QColor &colour)
{
    if (!colour.isValid()) {
        if (box->property("missing").toBool())
            box->setPalette(QPalette()); // back to the panel's colours
        box->setProperty("missing", false);
        return;
    }
    QPalette pal = box->palette();
    pal.setColor(QPalette::Base, colour);
    box->setPalette(pal);
    box->setProperty("missing", true);
}

// Blocking the box keeps its editTextChanged from the handlers connected in the constructor, so a
// text set by the program is not read back as if it had been typed.
void setBoxText(QComboBox *box, const QString &text)
{
    const QSignalBlocker block(box);
    box->setEditText(text);
}
} // namespace

ManualEntryPanel::ManualEntryPanel(const Deps &deps, ManualEntry &rules, LogSearchPanel &search, QWidget *parent)
    : QGroupBox(QStringLiteral("Manual log entry"), parent), m_deps(deps), m_rules(rules), m_search(search)
{
    setObjectName(QStringLiteral("GroupBoxmanualentry"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0, 255, 0)); // lime
    setPalette(pal);
    // Made before the first addField call, which fetches this layout back through layout() and
    // appends to it.
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(4, 2, 4, 2);
    row->setSpacing(3);

    auto *clr = new QToolButton(this);
    clr->setObjectName(QStringLiteral("SpeedButton1"));
    clr->setText(QStringLiteral("Clr"));
    clr->setToolTip(QStringLiteral("Clear entry"));
    addField(QString(), clr);

    m_call = combo("ComboBoxcall", {}, true);
    m_band = combo("ComboBox4", {"23cM", "70cM", "2", "4", "6", "8", "10", "12", "15", "17", "20", "30", "40", "80", "160"},
                   false);
    m_rx = combo("ComboBoxRX", {"55", "559", "59", "599"}, false);
    m_tx = combo("ComboBoxTX", {"55", "59", "559", "599"}, false);
    m_mode = combo("ComboBoxMode", {"AM", "CW", "FM", "RTTY", "SSB", "SSTV", "WSPR"}, false);
    m_power = edit("Editpower", true);
    m_grid = combo("ComboBoxgrid", {}, true);
    m_name = edit("Editname", false);
    m_comments = combo("comboboxcomments", {"IOTA", "QRM", "QSB", "WWFF", "WWFF VKFF-"}, false);
    m_iota = combo("ComboBox6", {"AF-", "AN-", "AS-", "EU-", "OC-", "NA-", "SA-"}, true);
    const QStringList qsl{"Y", "D", "B", "M", "E", "Q", "L"};
    m_qslR = combo("ComboBoxQR", qsl, true);
    m_qslS = combo("ComboBoxQS", qsl, true);
    m_call->setMinimumWidth(110);
    m_comments->setMinimumWidth(140);
    m_name->setMinimumWidth(80);
    m_power->setMaximumWidth(50);

    addField(QStringLiteral("Call"), m_call);
    addField(QStringLiteral("Band"), m_band);
    addField(QStringLiteral("Rx"), m_rx);
    addField(QStringLiteral("Tx"), m_tx);
    addField(QStringLiteral("Mode"), m_mode);
    addField(QStringLiteral("Power"), m_power);
    addField(QStringLiteral("Grid"), m_grid);
    addField(QStringLiteral("Name"), m_name);
    addField(QStringLiteral("Comments"), m_comments,
             QStringLiteral("Shortcuts at the start of the comment:\n"
                            "FREQ 14.074  the frequency in MHz\n"
                            "qth London, iota OC-001, sat AO-91, state NSW (or qth=, iota=, sat=, state=)\n"
                            "WWFF VKFF-0123  a park"));
    addField(QStringLiteral("IOTA"), m_iota);
    addField(QStringLiteral("R"), m_qslR, QStringLiteral("QSL rx"));
    addField(QStringLiteral("S"), m_qslS, QStringLiteral("QSL sent"));

    auto *logit = new QToolButton(this);
    logit->setObjectName(QStringLiteral("SpeedButton6logit"));
    logit->setText(QStringLiteral("Log"));
    logit->setToolTip(QStringLiteral("Log entry"));
    auto *dx = new QToolButton(this);
    dx->setObjectName(QStringLiteral("SpeedButton4"));
    dx->setText(QStringLiteral("DX"));
    dx->setToolTip(QStringLiteral("Send a DX alert to Cluster"));
    addField(QString(), logit);
    addField(QString(), dx);
    row->addStretch();

    connect(clr, &QToolButton::clicked, &m_rules, &ManualEntry::clearEntry);
    connect(logit, &QToolButton::clicked, this, &ManualEntryPanel::logIt);
    // A tool button does not take the focus when clicked, so a band or mode still being typed has
    // not sent editingFinished yet. readEntry collects it before the alert goes out.
    connect(dx, &QToolButton::clicked, this, [this] {
        readEntry();
        m_rules.sendDxAlert();
    });
    connect(&m_rules, &ManualEntry::entryChanged, this, &ManualEntryPanel::showEntry);
    connect(&m_deps.link, &LinkProcessor::entryChanged, this, &ManualEntryPanel::showEntry);

    // Every edit goes into the entry texts at once; band, mode and power are
    // told to the siblings when the operator is done with them.
    for (QComboBox *box : {m_call, m_rx, m_tx, m_grid, m_comments, m_iota, m_qslR, m_qslS})
        connect(box, &QComboBox::editTextChanged, this, [this] {
            if (!m_showing)
                readEntry();
        });
    connect(m_name, &QLineEdit::textChanged, this, [this] {
        if (!m_showing)
            readEntry();
    });
    // A marked box loses its mark as soon as it holds text.
    for (QComboBox *box : {m_call, m_band, m_mode})
        connect(box, &QComboBox::editTextChanged, this, [box](const QString &text) {
            if (!text.trimmed().isEmpty())
                markBox(box, QColor());
        });
    connect(m_power, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (!text.trimmed().isEmpty())
            markBox(m_power, QColor());
    });
    connect(m_band->lineEdit(), &QLineEdit::editingFinished, this, [this] { m_rules.changeBand(m_band->currentText()); });
    connect(m_mode->lineEdit(), &QLineEdit::editingFinished, this, [this] { m_rules.changeMode(m_mode->currentText()); });
    connect(m_power, &QLineEdit::editingFinished, this, [this] { m_rules.changePower(m_power->text()); });

    for (QComboBox *box : {m_call, m_band, m_rx, m_tx, m_mode, m_grid, m_comments, m_iota, m_qslR, m_qslS}) {
        connect(box->lineEdit(), &QLineEdit::returnPressed, this, [this, box] { onChosen(box); });
        connect(box, &QComboBox::textActivated, this, [this, box] { onChosen(box); });
    }

    m_commentsMenu = new QMenu(this);
    m_commentsMenu->setObjectName(QStringLiteral("PopupMenucomments"));
    QAction *clear = m_commentsMenu->addAction(QStringLiteral("clear"));
    connect(clear, &QAction::triggered, this, [this] {
        m_comments->setEditText(QString());
        readEntry();
    });
    m_comments->setContextMenuPolicy(Qt::CustomContextMenu);
    m_comments->lineEdit()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_comments->lineEdit(), &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { m_commentsMenu->popup(m_comments->lineEdit()->mapToGlobal(p)); });
    // The function passed in tells the popup whether the log holds a call: true when the index has
    // at least one row for it. The index is asked at each use, so calls indexed later count too.
    m_superCheck = new SuperCheckPopup(m_call, m_deps.superCheck, [this](const QString &call) {
        return !m_deps.callIndex.rowsOfCall(call.toStdString()).empty();
    });
    m_call->lineEdit()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_call->lineEdit(), &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { emit callMenuRequested(m_call->lineEdit()->mapToGlobal(p)); });
    showEntry();
}

QComboBox *ManualEntryPanel::combo(const char *name, const QStringList &items, bool upper)
{
    auto *box = new QComboBox(this);
    box->setObjectName(QString::fromLatin1(name));
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setDuplicatesEnabled(true); // Enter chooses once; new texts are added by onChosen
    box->addItems(items);
    // Adding items to an empty box selects the first one; -1 undoes that, so the box does not
    // start with "23cM" or "55" filled in.
    box->setCurrentIndex(-1);
    if (upper)
        box->setValidator(new UpperCase(box));
    box->setMinimumWidth(std::max(48, box->minimumSizeHint().width()));
    return box;
}

QLineEdit *ManualEntryPanel::edit(const char *name, bool upper)
{
    auto *e = new QLineEdit(this);
    e->setObjectName(QString::fromLatin1(name));
    if (upper)
        e->setValidator(new UpperCase(e));
    return e;
}

void ManualEntryPanel::addField(const QString &caption, QWidget *w, const QString &hint)
{
    auto *column = new QVBoxLayout;
    column->setSpacing(0);
    auto *label = new QLabel(caption, this);
    label->setToolTip(hint);
    column->addWidget(label);
    column->addWidget(w);
    if (!hint.isEmpty())
        w->setToolTip(hint);
    static_cast<QHBoxLayout *>(layout())->addLayout(column);
}

// No read may come in between: if readEntry ran just after the call was set, the old grid or name
// still in the boxes would overwrite the new entry texts. The blockers stop the signals, and
// m_showing stops the handlers that test it.
void ManualEntryPanel::showEntry()
{
    m_showing = true;
    const EntryPanel &e = m_rules.entry();
    setBoxText(m_call, e.call);
    setBoxText(m_band, e.band);
    setBoxText(m_rx, e.rx);
    setBoxText(m_tx, e.tx);
    setBoxText(m_mode, e.mode);
    {
        const QSignalBlocker b1(m_power), b2(m_name);
        m_power->setText(e.power);
        m_name->setText(e.name);
    }
    setBoxText(m_grid, e.grid);
    setBoxText(m_comments, e.comments);
    setBoxText(m_iota, e.iota);
    setBoxText(m_qslR, e.qslR);
    setBoxText(m_qslS, e.qslS);
    m_showing = false;
}

// Band, mode and power go through ManualEntry's change methods; the other texts are written
// straight into the entry. The call is trimmed first and then cut to 20 characters, while the
// comments keep their spaces as typed.
void ManualEntryPanel::readEntry()
{
    m_rules.changeBand(m_band->currentText().trimmed());
    m_rules.changeMode(m_mode->currentText().trimmed());
    m_rules.changePower(m_power->text().trimmed());
    EntryPanel &e = m_rules.entry();
    e.call = m_call->currentText().trimmed().left(20);
    e.rx = m_rx->currentText().trimmed();
    e.tx = m_tx->currentText().trimmed();
    e.grid = m_grid->currentText().trimmed();
    e.name = m_name->text().trimmed();
    e.comments = m_comments->currentText();
    e.iota = m_iota->currentText().trimmed();
    e.qslR = m_qslR->currentText().trimmed();
    e.qslS = m_qslS->currentText().trimmed();
}

// Commits the chosen text, remembers it in the box's drop-down list, then runs the step that
// belongs to that box. Boxes without a branch below, such as band and grid, are done after the
// first two.
void ManualEntryPanel::onChosen(QComboBox *box)
{
    readEntry();
    const QString text = box->currentText().trimmed();
    // The whole text is compared, with case, so "5" is new although "55" is listed, and "ssb" is
    // new beside "SSB". Empty text is not added. The block keeps addItem and setEditText from
    // starting another readEntry.
    if (!text.isEmpty() && box->findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive) < 0) {
        const QSignalBlocker block(box);
        box->addItem(text);
        box->setEditText(text);
    }
    if (box == m_mode) {
        m_rules.applyDefaultReports();
        showEntry();
    } else if (box == m_call) {
        m_superCheck->hide();
        chooseCall();
    } else if (box == m_comments) {
        m_search.showReport(m_deps.search.manualcommentsearch(m_comments->currentText()));
    } else if (box == m_iota) {
        m_search.showReport(m_deps.search.columnsearch(Tsearchrequest::searchforiota, text));
    }
}

void ManualEntryPanel::chooseCall()
{
    m_search.setCallText(m_call->currentText().trimmed());
    m_search.runCallCheck();
}

// The missing fields are worked out from the entry only when logging was refused. After a success
// an empty MissingEntry takes off the marks left by an earlier attempt.
void ManualEntryPanel::logIt()
{
    readEntry();
    const bool logged = m_rules.SpeedButton6logitClick();
    markMissing(logged ? MissingEntry{} : missingForLog(m_rules.entry()));
    if (logged)
        m_call->setFocus(Qt::OtherFocusReason); // ready for the next call
}

// Goes over all four boxes each time, so one filled since the last attempt loses its mark while
// another may gain one. A default QColor is invalid, which markBox takes as "unmark".
void ManualEntryPanel::markMissing(const MissingEntry &missing)
{
    const QColor error = m_deps.settings.colour(keys::coloursErrorPrompt);
    markBox(m_call, missing.call ? error : QColor());
    markBox(m_band, missing.band ? error : QColor());
    markBox(m_mode, missing.mode ? error : QColor());
    markBox(m_power, missing.power ? error : QColor());
}
