/*
 * Gathers search criteria in a window and runs them through the combined search of LogMaintenance.
 * The constructor builds the rows with add(), which pairs a "Find" check box with a text box so
 * that text in the one checks the other. The date has three fields of its own, kept in step by
 * dateEdited() and syncDateFind(). Showing the window clears the rows except QSL RX, after which
 * showloaded() may fill some of them. find() reads the widgets afresh, so the criteria are kept
 * nowhere else.
 */
#include "TFormcombinedparametersearch.h"
#include "BoxHelpers.h"
#include "logbook/LogBook.h"
#include "maintenance/LogMaintenance.h"
#include "settings/Settings.h"
#include "support/Dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace {
const QString kError = QStringLiteral("TAV Log error");
}

TFormcombinedparametersearch::TFormcombinedparametersearch(const Deps &deps, QWidget *parent)
    : QWidget(parent, Qt::Window), m_deps(deps)
{
    setObjectName(QStringLiteral("Formcombinedparametersearch"));
    setWindowTitle(QStringLiteral("Combined Find (AND) version 0.0.0"));
    // The grid has no parent until addLayout() at the end. add() and the date row both advance
    // m_rows, so the order of the calls below is the order in the window.
    m_grid = new QGridLayout;

    m_call = add(QStringLiteral("Callsign"), "CheckBox3", "ComboBox3", {}, true);
    m_prefix = add(QStringLiteral("Prefix"), "CheckBox2", "ComboBox2", {}, true);
    m_text = add(QStringLiteral("Text in call"), "CheckBox1", "ComboBox1", {"/MM", "WWFF", "NO 73"}, false);
    m_band = add(QStringLiteral("Band"), "CheckBox6", "ComboBox6",
                 {"23cM", "70cM", "2", "4", "6", "8", "10", "12", "15", "17", "20", "30", "40", "80", "160"}, false);
    m_mode = add(QStringLiteral("Mode"), "CheckBox5", "ComboBox5", {"AM", "CW", "FM", "RTTY", "SSB", "SSTV", "WSPR"},
                 false);
    m_sig = add(QStringLiteral("WWFF"), "CheckBox4", "ComboBox4", {"WWFF"}, false);

    m_dateFind = new QCheckBox(QStringLiteral("Find"), this);
    m_dateFind->setObjectName(QStringLiteral("CheckBox7"));
    m_dateFind->installEventFilter(this);
    m_year = dateField("Edit1", QStringLiteral("YYYY"), 4);
    m_month = dateField("Edit2", QStringLiteral("MM"), 2);
    m_day = dateField("Edit3", QStringLiteral("DD"), 2);
    connect(m_year, &QLineEdit::textEdited, this, [this] { dateEdited(m_year, m_month, 4); });
    connect(m_month, &QLineEdit::textEdited, this, [this] { dateEdited(m_month, m_day, 2); });
    connect(m_day, &QLineEdit::textEdited, this, [this] { dateEdited(m_day, nullptr, 2); });
    auto *dates = new QHBoxLayout;
    dates->addWidget(m_dateFind);
    dates->addWidget(m_year);
    dates->addWidget(m_month);
    dates->addWidget(m_day);
    m_grid->addWidget(new QLabel(QStringLiteral("Date"), this), m_rows, 0);
    m_grid->addLayout(dates, m_rows++, 1, 1, 2);

    m_qsl = add(QStringLiteral("QSL RX"), "CheckBox8", "ComboBox8", {"B", "E", "M", "P", "S", "Y"}, false);
    // On an editable box this sets the text, which checks "Find" through the connection made in
    // add().
    m_qsl.box->setCurrentText(QStringLiteral("E"));
    m_qsl.find->setChecked(false); // the start text is no choice yet

    // "Text in call" needs a text to look for.
    connect(m_text.find, &QCheckBox::clicked, this, [this](bool on) {
        // clicked comes from the user and not from setChecked(), so typing or clearing does not
        // bring the message up.
        if (on && m_text.box->currentText().isEmpty())
            m_deps.dialogs.userdialog(kError, QStringLiteral("Select something to find"), false,
                                        errorColour());
    });

    auto *bar = new QHBoxLayout;
    auto button = [this, bar](const char *name, const QString &text) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        bar->addWidget(b);
        return b;
    };
    connect(button("BitBtn1", QStringLiteral("Close")), &QPushButton::clicked, this, &QWidget::close);
    connect(button("BitBtn4", QStringLiteral("Find")), &QPushButton::clicked, this, &TFormcombinedparametersearch::find);
    m_autoprompt = new QCheckBox(QStringLiteral("Autoprompt"), this);
    m_autoprompt->setObjectName(QStringLiteral("CheckBox7ap"));
    m_autoprompt->setChecked(true);
    bar->addWidget(m_autoprompt);
    connect(button("BitBtn2", QStringLiteral("Clear all")), &QPushButton::clicked, this,
            &TFormcombinedparametersearch::clearAll);
    button("BitBtn3", QStringLiteral("Help"))->setEnabled(false);

    // The Help button stays disabled; F1 still finds the page.
    connect(new QShortcut(QKeySequence::HelpContents, this), &QShortcut::activated, this,
            [this] { emit helpRequested(HelpTopic::LogFilter); });

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(m_grid);
    layout->addLayout(bar);
}

TFormcombinedparametersearch::Criterion TFormcombinedparametersearch::add(const QString &group, const char *checkName,
                                                                          const char *boxName,
                                                                          const QStringList &items, bool upper)
{
    Criterion c;
    c.find = new QCheckBox(QStringLiteral("Find"), this);
    c.find->setObjectName(QString::fromLatin1(checkName));
    c.box = boxhelpers::rememberingBox(QString::fromLatin1(boxName), this);
    c.box->addItems(items);
    // addItems() selects the first item of a box that was empty; without this, Band would start
    // with "23cM".
    c.box->setCurrentIndex(-1);
    if (upper)
        boxhelpers::upperCase(c.box);
    // Typing checks the criterion while there is text; choosing remembers the text.
    connect(c.box, &QComboBox::editTextChanged, c.find, [find = c.find](const QString &text) {
        // The signal also comes for text set by code, so showloaded() and clearAll() switch the
        // check just as typing does.
        find->setChecked(!text.isEmpty());
    });
    connect(c.box, &QComboBox::textActivated, c.box, [box = c.box] { boxhelpers::remember(box); });
    m_grid->addWidget(new QLabel(group, this), m_rows, 0);
    m_grid->addWidget(c.find, m_rows, 1);
    m_grid->addWidget(c.box, m_rows++, 2);
    return c;
}

QLineEdit *TFormcombinedparametersearch::dateField(const char *name, const QString &hint, int width)
{
    auto *field = new QLineEdit(this);
    field->setObjectName(QString::fromLatin1(name));
    field->setPlaceholderText(hint);
    field->setMaxLength(width + 1); // room for a "-" typed into a full field
    field->setMaximumWidth(60);
    return field;
}

// Runs on the user's edits. With "2018" in the year, size 4 reaches length 4 and the focus goes to
// the month; a month of "5" keeps it. The day has no next field. clear() sends no textEdited, so
// the method is not entered again.
void TFormcombinedparametersearch::dateEdited(QLineEdit *field, QLineEdit *next, int length)
{
    // A "-" starts the field again.
    if (field->text().contains(u'-'))
        field->clear();
    if (next && field->text().size() >= length)
        next->setFocus();
    syncDateFind();
}

void TFormcombinedparametersearch::syncDateFind()
{
    // Asks for text in all three fields, not for a real date: 2018 without a month leaves the box
    // unchecked.
    m_dateFind->setChecked(!m_year->text().isEmpty() && !m_month->text().isEmpty() && !m_day->text().isEmpty());
}

bool TFormcombinedparametersearch::eventFilter(QObject *watched, QEvent *event)
{
    // The filter is installed before the date fields are made. Their pointers are still null then,
    // so the fields are tested last, after a check that fails on the new box.
    if (watched == m_dateFind && event->type() == QEvent::ContextMenu && m_dateFind->isChecked() &&
        (m_year->text().isEmpty() || m_month->text().isEmpty() || m_day->text().isEmpty())) {
        m_deps.dialogs.userdialog(kError, QStringLiteral("Select a date to find"), false, errorColour());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// QSL RX is not in the list and keeps its text and its check.
void TFormcombinedparametersearch::clearAll()
{
    for (const Criterion &c : {m_call, m_prefix, m_text, m_band, m_mode, m_sig}) {
        c.box->setEditText(QString());
        // A box checked by hand with no text sends no change when emptied again, so the check is
        // taken off directly.
        c.find->setChecked(false);
    }
    m_year->clear();
    m_month->clear();
    m_day->clear();
    // clear() sends no textEdited, so syncDateFind() does not run by itself.
    m_dateFind->setChecked(false);
}

void TFormcombinedparametersearch::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    clearAll();
    // With the centre at 800,500 and a window of 400 by 300, the window moves to 400,200 and its
    // lower right corner comes near that centre. Without an anchor it is not moved.
    if (m_anchor) {
        // Centred left of and above the main window's centre.
        const QPoint centre = m_anchor->geometry().center();
        move(centre - QPoint(width(), height()));
    }
}

void TFormcombinedparametersearch::showloaded(const QString &Fcall, const QString &Fband, const QString &Fmode,
                                              const QString &FSig)
{
    // Has to come before the texts are set: opening runs showEvent(), whose clearAll() would wipe
    // them. A window that is already visible is not cleared and keeps its date and "Text in call".
    show();
    raise();
    activateWindow();
    if (!m_autoprompt->isChecked())
        return;
    // setEditText() sends no textEdited, so the upper-case rule does not apply and the call stays
    // as given.
    m_call.box->setEditText(Fcall);
    m_band.box->setEditText(Fband);
    m_sig.box->setEditText(FSig);
    m_mode.box->setEditText(Fmode);
    // A blank call empties the prefix without asking the log.
    m_prefix.box->setEditText(Fcall.trimmed().isEmpty() ? QString() : m_deps.log.determineprefix(Fcall, false));
}

// Texts are copied for unchecked criteria too; the flags say which ones were chosen. searched() is
// emitted only when the search returns true.
void TFormcombinedparametersearch::find()
{
    CombinedSearch::Criteria c;
    c.call = m_call.find->isChecked();
    c.callText = m_call.box->currentText();
    c.prefix = m_prefix.find->isChecked();
    c.prefixText = m_prefix.box->currentText();
    c.textInCall = m_text.find->isChecked();
    c.textInCallText = m_text.box->currentText();
    c.band = m_band.find->isChecked();
    c.bandText = m_band.box->currentText();
    c.mode = m_mode.find->isChecked();
    c.modeText = m_mode.box->currentText();
    c.sig = m_sig.find->isChecked();
    c.sigText = m_sig.box->currentText();
    c.date = m_dateFind->isChecked();
    c.year = m_year->text();
    c.month = m_month->text();
    c.day = m_day->text();
    c.qslRx = m_qsl.find->isChecked();
    c.qslRxText = m_qsl.box->currentText();
    if (m_deps.maintenance.combined.find(c))
        emit searched();
}

QColor TFormcombinedparametersearch::errorColour() const
{
    // Read anew for each message, so a changed setting shows in the next one.
    return m_deps.settings.colour(keys::coloursErrorPrompt);
}
