/*
 * Dialog that edits the header of a Cabrillo contest log and writes either that header alone or
 * the header's data together with the logged QSOs to a file. The widgets hold the state: header()
 * gathers them into a Header and setHeader() puts one back. Each show fills in the station call
 * and file name, lets the HeaderStore load over them, then derives the log format from the
 * contest. Both write paths run alike: read the widgets, store the fields, ask for a path, write a
 * new file and report the result.
 */
#include "TFormCabrillo.h"
#include "logbook/LogBook.h"
#include "logbook/LogSaver.h"
#include "settings/Settings.h"
#include "support/Dialogs.h"

#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

using namespace cabrillo;

namespace {
const QString kSaveCaption = QStringLiteral("Save Cabrillo file as");
const QString kSaveFilter = QStringLiteral("*.log");
const QString kErrorCaption = QStringLiteral("TAV Log error");

// The object name is set so that the widget can be found by name from outside; the parent owns the
// widget.
QLineEdit *edit(const char *name, QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    return e;
}

// Typed text is shown in upper case, the cursor where it was.
void upperCase(QLineEdit *e)
{
    // textEdited fires for typing but not for setText, so the setText below does not call this
    // handler again. Text set by code is therefore not raised here, and setHeader does that
    // itself. setText moves the cursor to the end, which is why the position is saved first;
    // without it, a letter typed in mid-word would throw the cursor to the end.
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString &text) {
        const QString upper = text.toUpper();
        if (upper != text) {
            const int pos = e->cursorPosition();
            e->setText(upper);
            e->setCursorPosition(pos);
        }
    });
}

QComboBox *combo(const char *name, const QStringList &items, QWidget *parent)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    // Stored texts need not be among the items.
    c->setEditable(true);
    // Without NoInsert, pressing Enter on a typed text would add it to the drop-down list.
    c->setInsertPolicy(QComboBox::NoInsert);
    // Filling an empty combo box selects its first item, so the order of the items also sets the
    // starting value. The contest list begins with an empty text for that reason: no contest is
    // preset.
    c->addItems(items);
    return c;
}
} // namespace

// All widgets are built before the change handlers are connected, because updateEncodingNote reads
// every field through header() and would meet null pointers if filling a combo box called it
// early. The call at the end then sets the note's first state.
TFormCabrillo::TFormCabrillo(const Deps &deps, QWidget *parent)
    : QDialog(parent), m_deps(deps), m_store(HeaderStore::forSettings(deps.settings))
{
    setObjectName(QStringLiteral("FormCabrillo"));
    setWindowTitle(QStringLiteral("Cabrillo Version 2.0"));

    auto *grid = new QGridLayout;
    int row = 0, col = 0;
    // Puts a field in a captioned box at the next free cell of a two-column grid; row and col are
    // captured by reference and carry over between calls. A field with span 2 must start in column
    // 0, or it would reach a third column. Here ten single fields fill rows 0 to 4, so Operators
    // starts at row 5, column 0, and takes the whole row. The box is returned for callers that set
    // its tooltip or change its title.
    const auto group = [this, grid, &row, &col](const QString &caption, QWidget *field, int span = 1) {
        auto *g = new QGroupBox(caption, this);
        auto *l = new QVBoxLayout(g);
        l->addWidget(field);
        grid->addWidget(g, row, col, 1, span);
        col += span;
        if (col >= 2) {
            col = 0;
            ++row;
        }
        return g;
    };
    m_name = edit("EditName", this);
    group(QStringLiteral("Name"), m_name);
    m_address = edit("EditAddress", this);
    group(QStringLiteral("Address"), m_address);
    m_fileName = edit("Editcabrillofilename", this);
    group(QStringLiteral("Cabrillo File name"), m_fileName);
    m_mycall = edit("EditMycall", this);
    upperCase(m_mycall);
    group(QStringLiteral("My call"), m_mycall);
    m_contest = combo("ComboBoxContest",
                      {QString(), QStringLiteral("ARRL-DX"), QStringLiteral("CQ-WAZ-CW"), QStringLiteral("CQ-WAZ-RTTY"),
                       QStringLiteral("CQ-WAZ-SSB"), QStringLiteral("CQ-WPX-CW"), QStringLiteral("CQ-WPX-SSB"),
                       QStringLiteral("OCEANIA (VK-ZL)")},
                      this);
    group(QStringLiteral("Contest"), m_contest);
    m_section = edit("Editsection", this);
    upperCase(m_section);
    group(QStringLiteral("Section"), m_section);
    m_score = edit("EditScore", this);
    group(QStringLiteral("Claimed Score"), m_score);
    m_club = edit("EditClub", this);
    group(QStringLiteral("Club"), m_club);
    m_sent = edit("EditSenttext", this);
    // The limit also cuts text set by code, so a longer stored text is shortened when it is
    // loaded. storeFields applies the same width to the Header.
    m_sent->setMaxLength(kSentTextWidth);
    m_sent->setToolTip(QStringLiteral("Contest specific, e.g zone"));
    // The box is kept as a member because its caption changes between "Sent msg" and "Zone" with
    // the log format.
    m_sentGroup = group(QStringLiteral("Sent msg"), m_sent);
    m_sentGroup->setObjectName(QStringLiteral("GroupBoxSenttext"));
    m_sentGroup->setToolTip(m_sent->toolTip());
    m_logFormat = new QSpinBox(this);
    m_logFormat->setObjectName(QStringLiteral("SpinEditLogformat"));
    m_logFormat->setRange(0, 99);
    m_logFormat->setToolTip(QStringLiteral("Overrides log format"));
    group(QStringLiteral("Log format"), m_logFormat)->setToolTip(m_logFormat->toolTip());
    m_operators = edit("EditOperators", this);
    m_operators->setToolTip(QStringLiteral("Only valid if moe than one operator"));
    group(QStringLiteral("Operators"), m_operators, 2)->setToolTip(m_operators->toolTip());

    auto *category = new QGroupBox(QStringLiteral("Category"), this);
    auto *catLayout = new QGridLayout(category);
    m_category = combo("ComboBoxCAtop",
                       {QStringLiteral("SINGLE-OP"), QStringLiteral("SINGLE-OP-ASSISTED"), QStringLiteral("MULTI-ONE"),
                        QStringLiteral("MULTI-TWO"), QStringLiteral("MULTI-MULTI"), QStringLiteral("SCHOOL-CLUB"),
                        QStringLiteral("CHECKLOG"), QStringLiteral("SINGLE-OP"),
                        QStringLiteral("SINGLE-OP-QRP-PORTABLE"), QStringLiteral("ROVER"),
                        QStringLiteral("MULTI-LIMITED"), QStringLiteral("MULTI-UNLIMITED")},
                       category);
    m_band = combo("ComboBoxBand",
                   {QStringLiteral("ALL"), QStringLiteral("160M"), QStringLiteral("80M"), QStringLiteral("40M"),
                    QStringLiteral("20M"), QStringLiteral("15M"), QStringLiteral("10M"), QStringLiteral("LIMITED"),
                    QStringLiteral(" ")},
                   category);
    m_power = combo("ComboBoxPower", {QStringLiteral("HIGH"), QStringLiteral("LOW"), QStringLiteral("QRP")}, category);
    m_mode = combo("ComboBoxMode", {QStringLiteral("CW"), QStringLiteral("SSB"), QStringLiteral("MIXED")}, category);
    m_overlay = combo("ComboBoxOverlay",
                      {QStringLiteral("ROOKIE"), QStringLiteral("BAND-LIMITED"), QStringLiteral("TB-WIRES"),
                       QStringLiteral("OVER-50"), QStringLiteral("HQ")},
                      category);
    // No overlay unless one is chosen: it would be written to the header.
    m_overlay->setCurrentIndex(-1);
    catLayout->addWidget(m_category, 0, 0, 1, 2);
    catLayout->addWidget(m_band, 1, 0);
    catLayout->addWidget(m_power, 1, 1);
    catLayout->addWidget(m_mode, 2, 0);
    catLayout->addWidget(m_overlay, 2, 1);

    auto *soapboxGroup = new QGroupBox(QStringLiteral("Soapbox"), this);
    m_soapbox = new QPlainTextEdit(soapboxGroup);
    m_soapbox->setObjectName(QStringLiteral("Memosoapbox"));
    m_soapbox->setToolTip(QStringLiteral("Type in soapbox coments"));
    soapboxGroup->setToolTip(m_soapbox->toolTip());
    (new QVBoxLayout(soapboxGroup))->addWidget(m_soapbox);

    m_encoding = new QLabel(this);
    m_encoding->setObjectName(QStringLiteral("LabelEncoding"));
    m_encoding->setWordWrap(true);

    auto *speed = new QHBoxLayout;
    const auto speedButton = [this, speed](const char *name, const QString &text) {
        auto *b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(text);
        speed->addWidget(b);
        return b;
    };
    connect(speedButton("SpeedButtonExportlog", QStringLiteral("Export log")), &QToolButton::clicked, this,
            &TFormCabrillo::exportLog);
    speedButton("SpeedButtonCreateheader", QStringLiteral("Create Header"));
    speed->addStretch();

    auto *bar = new QHBoxLayout;
    const auto button = [this, bar](const char *name, const QString &text) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        // Push buttons in a dialog are auto-default, so whichever had the focus would take over
        // the Enter key. Turning that off leaves OK as the default button.
        b->setAutoDefault(false);
        bar->addWidget(b);
        return b;
    };
    QPushButton *ok = button("BitBtnOK", QStringLiteral("OK"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &TFormCabrillo::writeHeaderFile);
    connect(button("BitBtnCancel", QStringLiteral("Cancel")), &QPushButton::clicked, this, &QDialog::reject);
    QPushButton *help = button("BitBtnHelp", QStringLiteral("Help"));
    help->setToolTip(QStringLiteral("Help on PSK"));
    connect(help, &QPushButton::clicked, this, [this] { emit helpRequested(HelpTopic::Cabrillo); });
    connect(new QShortcut(QKeySequence::HelpContents, this), &QShortcut::activated, this,
            [this] { emit helpRequested(HelpTopic::Cabrillo); });

    // A change of contest replaces a log format set by hand; a format set after the contest stays
    // until the contest text changes again or the dialog is next shown.
    connect(m_contest, &QComboBox::currentTextChanged, this, &TFormCabrillo::applyLogFormat);
    // Covers changes made in the spin box itself, where applyLogFormat does not run. Format 2
    // turns the caption to "Zone"; any other value, such as 0 or 3, gives "Sent msg".
    connect(m_logFormat, &QSpinBox::valueChanged, this, [this](int format) {
        m_sentGroup->setTitle(format == 2 ? QStringLiteral("Zone") : QStringLiteral("Sent msg"));
    });
    for (QLineEdit *e : {m_name, m_address, m_mycall, m_section, m_score, m_club, m_sent, m_operators})
        connect(e, &QLineEdit::textChanged, this, [this] { updateEncodingNote(); });
    for (QComboBox *c : {m_contest, m_category, m_band, m_power, m_mode, m_overlay})
        connect(c, &QComboBox::currentTextChanged, this, [this] { updateEncodingNote(); });
    connect(m_soapbox, &QPlainTextEdit::textChanged, this, [this] { updateEncodingNote(); });

    auto *right = new QVBoxLayout;
    right->addWidget(category);
    right->addWidget(soapboxGroup, 1);
    auto *columns = new QHBoxLayout;
    columns->addLayout(grid);
    columns->addLayout(right);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(speed);
    layout->addLayout(columns);
    layout->addWidget(m_encoding);
    layout->addLayout(bar);
    // The dialog is held at its size hint, so it grows and shrinks with the encoding note, and the
    // operator cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    updateEncodingNote();
}

Header TFormCabrillo::header() const
{
    Header h;
    h.name = m_name->text();
    h.address = m_address->text();
    h.fileName = m_fileName->text();
    h.mycall = m_mycall->text();
    h.contest = m_contest->currentText();
    h.section = m_section->text();
    h.score = m_score->text();
    h.club = m_club->text();
    h.sentText = m_sent->text();
    h.operators = m_operators->text();
    h.category = m_category->currentText();
    h.band = m_band->currentText();
    h.power = m_power->currentText();
    h.mode = m_mode->currentText();
    h.overlay = m_overlay->currentText();
    h.logFormat = m_logFormat->value();
    const QString soapbox = m_soapbox->toPlainText();
    // Splitting an empty text would give a list with one empty string, that is, one blank soapbox
    // line. The check yields an empty list instead; "a\nb" gives two entries, and setHeader joins
    // them with the same separator.
    h.soapbox = soapbox.isEmpty() ? QStringList() : soapbox.split(u'\n');
    return h;
}

// Setting a field fires its change signal when the text differs, so the encoding note is worked
// out several times on half-filled fields; the last change settles it.
void TFormCabrillo::setHeader(const Header &h)
{
    m_name->setText(h.name);
    m_address->setText(h.address);
    m_fileName->setText(h.fileName);
    // The typing handler does not see text set by code, so the call and the section are put in
    // upper case here.
    m_mycall->setText(h.mycall.toUpper());
    m_contest->setEditText(h.contest);
    m_section->setText(h.section.toUpper());
    m_score->setText(h.score);
    m_club->setText(h.club);
    m_sent->setText(h.sentText);
    m_operators->setText(h.operators);
    m_category->setEditText(h.category);
    m_band->setEditText(h.band);
    m_power->setEditText(h.power);
    m_mode->setEditText(h.mode);
    m_overlay->setEditText(h.overlay);
    // Must come after the contest: a changed contest text runs applyLogFormat, which would
    // overwrite the format given in the header.
    m_logFormat->setValue(h.logFormat);
    m_soapbox->setPlainText(h.soapbox.join(u'\n'));
}

// The store gets the current fields rather than a blank Header, so whatever it leaves untouched
// keeps the value on screen.
void TFormCabrillo::LoadCabrilloheader()
{
    Header h = header();
    m_store.LoadCabrilloheader(h);
    setHeader(h);
}

void TFormCabrillo::applyLogFormat()
{
    m_logFormat->setValue(logFormatFor(m_contest->currentText()));
    m_sentGroup->setTitle(m_logFormat->value() == 2 ? QStringLiteral("Zone") : QStringLiteral("Sent msg"));
}

// With written set, the note shows even when the header is plain ASCII, as after an export whose
// QSO lines held other characters. The next field change checks the header alone again and may
// hide the note.
void TFormCabrillo::updateEncodingNote(bool written)
{
    const bool wide = written || hasNonAscii(headerLines(header()));
    m_encoding->setText(wide ? QStringLiteral("Text outside ASCII is written to the Cabrillo file as UTF-8.")
                             : QString());
    m_encoding->setVisible(wide);
}

void TFormCabrillo::showEvent(QShowEvent *event)
{
    const Settings &s = m_deps.settings;
    // move() and the x() and y() saved in hideEvent all refer to the corner of the window frame,
    // so the position does not drift from one showing to the next.
    move(s.integer(keys::cabrilloLeft), s.integer(keys::cabrilloTop));
    const QString call = s.text(keys::stationMycall).toUpper();
    // These defaults go in before the load, so that loaded values win over them; the other way
    // round they would wipe what was loaded. A station call of "n0call" gives "N0CALL" and
    // "N0CALL.log".
    m_mycall->setText(call);
    m_fileName->setText(call + QStringLiteral(".log"));
    LoadCabrilloheader();
    // Runs after the load, so the format derived from the contest replaces the one setHeader has
    // just put in.
    applyLogFormat();
    QDialog::showEvent(event);
}

void TFormCabrillo::hideEvent(QHideEvent *event)
{
    m_deps.settings.setInteger(keys::cabrilloTop, y());
    m_deps.settings.setInteger(keys::cabrilloLeft, x());
    QDialog::hideEvent(event);
}

// Takes the Header by reference, so the caller goes on to write the same sent text that was stored
// and shown. A failed store is reported here, and both callers then continue to the file choice.
bool TFormCabrillo::storeFields(Header &h)
{
    // The second trim is needed because the cut can end on a space. With a width of 3, " 14 MA"
    // would become "14 MA", then "14 ", then "14".
    h.sentText = h.sentText.trimmed().left(kSentTextWidth).trimmed();
    m_sent->setText(h.sentText);
    QString error;
    if (m_store.store(h, &error))
        return true;
    m_deps.dialogs.userdialog(kErrorCaption, error, false, m_deps.settings.colour(keys::coloursErrorPrompt));
    return false;
}

QString TFormCabrillo::chooseFile(const Header &h)
{
    const QString files = m_deps.settings.resolvePath(m_deps.settings.text(keys::directoryFiles));
    // filePath leaves an absolute file name as it is; a relative one is placed in the files
    // directory.
    const QString chosen = m_deps.dialogs.saveFileName(kSaveCaption, QDir(files).filePath(h.fileName), kSaveFilter);
    // An empty result means the operator cancelled. It is passed on without an extension, since
    // both callers test for an empty path.
    return chosen.isEmpty() ? QString() : withLogExtension(chosen);
}

void TFormCabrillo::reportFailure(const QString &path, const WriteResult &r)
{
    const QString message = r.existed ? path + QStringLiteral("File exists")
                                      : path + QStringLiteral(" could not be written: ") + r.error;
    m_deps.dialogs.userdialog(kErrorCaption, message, false, m_deps.settings.colour(keys::coloursErrorPrompt));
}

// The fields are stored before the file is chosen, so cancelling the choice leaves the dialog open
// with the header already stored.
void TFormCabrillo::writeHeaderFile()
{
    Header h = header();
    storeFields(h);
    const QString path = chooseFile(h);
    if (path.isEmpty())
        return;
    const QStringList lines = headerLines(h);
    const WriteResult r = writeNewFile(path, lines);
    if (!r.ok)
        reportFailure(path, r);
    accept();
}

// Unlike writeHeaderFile, this leaves the dialog open after success, so the header can be changed
// and the log exported again.
void TFormCabrillo::exportLog()
{
    Header h = header();
    storeFields(h);
    const QString path = chooseFile(h);
    if (path.isEmpty())
        return;
    const LogBook &log = m_deps.log;
    // Rows go through the LogSaver's own filter. The QSO count comes back separately from the
    // lines, and it is the count that the confirmation shows.
    const LogLines out = logLines(h, log.table(), log.logcount(), log.modelist, m_deps.saver.logFilter.accepts);
    const WriteResult r = writeNewFile(path, out.lines);
    if (!r.ok) {
        reportFailure(path, r);
        return;
    }
    // Checked on the lines written, not on the header alone, so the note and the confirmation
    // agree about the file.
    const bool wide = hasNonAscii(out.lines);
    updateEncodingNote(wide);
    m_deps.dialogs.showconfirm(QString::number(out.qsos) + QStringLiteral(" QSOs written to ") + path
                                   + (wide ? QStringLiteral(" (as UTF-8)") : QString()),
                               5, QColor(Qt::green));
}
