/*
 * Asks for the call, date and time of a renamed QSL card, while m_rules decides what becomes of
 * them. showrenamedialog() prefills the rules, runs the dialog modally and returns the new name or
 * nothing. Meanwhile the boxes and m_rules.fields hold the same data twice: takeFields() copies
 * the boxes into the rules before a rule is applied, and showFields() copies the fields back when
 * a rule may have changed them. Typing moves the focus on from year to minute and then to OK.
 */
#include "TFormRenameQSL.h"
#include "settings/Settings.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
const QString kIdle = QStringLiteral("Rename QSL card");

// A card with a name tag and an arrow: the picture in the dialog's top.
class RenamePicture : public QWidget
{
public:
    explicit RenamePicture(QWidget *parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("Image1"));
        setFixedHeight(72);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The other parts are placed relative to the card, so the whole picture moves with the
        // dialog's width. At a width of 400 the card spans 90 to 180, the arrow runs from 192 to
        // 240 and the tag from 248 to 328, close to the middle.
        const QRectF card(width() / 2.0 - 110, 8, 90, 56);
        p.setPen(QPen(QColor(40, 60, 110), 2));
        p.setBrush(QColor(250, 246, 228));
        p.drawRoundedRect(card, 6, 6);
        p.setBrush(QColor(70, 120, 200));
        p.drawRect(QRectF(card.left() + 8, card.top() + 10, 30, 20));
        p.setPen(QPen(QColor(90, 90, 90), 2));
        for (int i = 0; i < 3; ++i)
            p.drawLine(QPointF(card.left() + 46, card.top() + 14 + i * 8), QPointF(card.right() - 8, card.top() + 14 + i * 8));
        // The arrow to the new name.
        p.setPen(QPen(QColor(200, 90, 30), 3));
        const qreal y = card.center().y();
        p.drawLine(QPointF(card.right() + 12, y), QPointF(card.right() + 52, y));
        QPainterPath head;
        head.moveTo(card.right() + 60, y);
        head.lineTo(card.right() + 48, y - 8);
        head.lineTo(card.right() + 48, y + 8);
        head.closeSubpath();
        p.fillPath(head, QColor(200, 90, 30));
        const QRectF tag(card.right() + 68, y - 14, 80, 28);
        p.setPen(QPen(QColor(40, 60, 110), 2));
        p.setBrush(QColor(230, 240, 255));
        p.drawRoundedRect(tag, 4, 4);
        p.setPen(QColor(40, 60, 110));
        p.drawText(tag, Qt::AlignCenter, QStringLiteral("CALL  DATE"));
    }
};

// A field taking the focus is selected whole, so typing replaces it.
void focusOn(QWidget *w)
{
    w->setFocus();
    // A combo box passed in must be editable, as lineEdit() is null otherwise. A button, such as
    // OK after the last field, just takes the focus.
    if (auto *e = qobject_cast<QLineEdit *>(w))
        e->selectAll();
    else if (auto *box = qobject_cast<QComboBox *>(w))
        box->lineEdit()->selectAll();
}

// Turns what is typed into capitals in place. setText() sends the caret to the end, so it is put
// back: an "x" typed into "DL1" before the "1" gives "DLx1" with the caret at 3, then "DLX1" with
// the caret still at 3. setText() does not emit textEdited, so the handler does not call itself.
void upperCase(QLineEdit *e)
{
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString &text) {
        const QString upper = text.toUpper();
        if (upper != text) {
            const int at = e->cursorPosition();
            e->setText(upper);
            e->setCursorPosition(at);
        }
    });
}
} // namespace

TFormRenameQSL::TFormRenameQSL(Deps deps, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint), m_deps(deps), m_rules(deps.settings, deps.dialogs)
{
    setObjectName(QStringLiteral("FormRenameQSL"));
    setWindowTitle(kIdle);
    setModal(true);

    auto *column = new QVBoxLayout(this);
    column->addWidget(new RenamePicture(this));

    auto *callGroup = new QGroupBox(QStringLiteral("Callsign"), this);
    auto *callRow = new QHBoxLayout(callGroup);
    m_call = new QLineEdit(callGroup);
    m_call->setObjectName(QStringLiteral("Editcall"));
    m_call->setToolTip(QStringLiteral("Enter call of station worked"));
    upperCase(m_call);
    m_call->installEventFilter(this);
    callRow->addWidget(m_call);
    column->addWidget(callGroup);

    auto *dateGroup = new QGroupBox(QStringLiteral("QSO Date - new"), this);
    auto *dateRow = new QHBoxLayout(dateGroup);
    m_year = new QComboBox(dateGroup);
    m_year->setObjectName(QStringLiteral("ComboBox1"));
    m_year->setEditable(true);
    // Enter must not add the typed text to the list by itself; takeYear() passes it to the rules,
    // and showFields() adds what they list.
    m_year->setInsertPolicy(QComboBox::NoInsert);
    // A completion would put a listed year back into the field just emptied.
    m_year->setCompleter(nullptr);
    m_year->addItems(m_rules.years);
    m_year->setEditText(m_rules.fields.year);
    m_year->setMinimumWidth(80);
    // The events go to the line edit inside the combo box, not to the box, so the filter sits
    // there and eventFilter() compares with lineEdit().
    m_year->lineEdit()->installEventFilter(this);
    dateRow->addWidget(m_year);
    m_month = field("Edit2", QStringLiteral("MM"));
    m_day = field("Edit3", QStringLiteral("DD"));
    m_hour = field("Edit4", QStringLiteral("HH"));
    m_minute = field("Edit5", QStringLiteral("MM"));
    // Read as "2024 - 05 - 17   12 : 34".
    auto separator = [dateGroup, dateRow](const char *text) {
        dateRow->addWidget(new QLabel(QString::fromLatin1(text), dateGroup));
    };
    separator("-");
    dateRow->addWidget(m_month);
    separator("-");
    dateRow->addWidget(m_day);
    dateRow->addSpacing(12);
    dateRow->addWidget(m_hour);
    separator(":");
    dateRow->addWidget(m_minute);
    auto *spinColumn = new QVBoxLayout;
    spinColumn->setSpacing(0);
    auto spinButton = [this, spinColumn](const char *name, Qt::ArrowType arrow, bool up) {
        auto *b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setArrowType(arrow);
        // Holding the button down repeats clicked, and each repeat is one more step of spin().
        b->setAutoRepeat(true);
        b->setFixedSize(20, 13);
        // Keeps the focus in the field being edited while the arrows are used.
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QToolButton::clicked, this, [this, up] { spin(up); });
        spinColumn->addWidget(b);
    };
    spinButton("UpDown1Up", Qt::UpArrow, true);
    spinButton("UpDown1Down", Qt::DownArrow, false);
    dateRow->addLayout(spinColumn);
    column->addWidget(dateGroup);

    // Full fields move on to the next one.
    connect(m_year->lineEdit(), &QLineEdit::textEdited, this, [this](const QString &text) {
        // A typed "-" is caught earlier by eventFilter(); this handles one that arrives inside
        // pasted text.
        if (text.contains(u'-'))
            m_year->setEditText(QString());
        else if (text.size() == 4)
            focusOn(m_month);
    });
    // Goes in step with edits below: month leads to day, day to hour, hour to minute. The null
    // after minute stands for OK, whose button is not created yet; the handler reads m_ok only
    // when it runs.
    QWidget *next[] = {m_day, m_hour, m_minute, nullptr};
    QLineEdit *edits[] = {m_month, m_day, m_hour, m_minute};
    for (int i = 0; i < 4; ++i) {
        QLineEdit *e = edits[i];
        QWidget *after = next[i];
        connect(e, &QLineEdit::textEdited, this, [this, e, after](const QString &text) {
            // Text of which typed() leaves nothing empties the field, and the focus stays where it
            // is.
            if (QslRename::typed(text).isEmpty() && !text.isEmpty()) {
                e->clear();
                return;
            }
            // The second character completes the field: "05" in the month moves on to the day,
            // while a lone "5" waits.
            if (e->text().size() == 2)
                focusOn(after ? after : static_cast<QWidget *>(m_ok));
        });
    }
    connect(m_call, &QLineEdit::returnPressed, this, [this] { focusOn(m_year); });
    connect(m_year->lineEdit(), &QLineEdit::returnPressed, this, &TFormRenameQSL::takeYear);

    auto *buttons = new QHBoxLayout;
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("BitBtnOK"));
    // Without this a button in a dialog can become the default one, and Enter in a field would
    // press it.
    m_ok->setAutoDefault(false);
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("BitBtnCancel"));
    cancel->setAutoDefault(false);
    auto *help = new QPushButton(QStringLiteral("Help"), this);
    help->setObjectName(QStringLiteral("BitBtnHelp"));
    help->setAutoDefault(false);
    buttons->addWidget(m_ok);
    buttons->addWidget(cancel);
    buttons->addWidget(help);
    column->addLayout(buttons);
    connect(m_ok, &QPushButton::clicked, this, &TFormRenameQSL::pressOk);
    connect(cancel, &QPushButton::clicked, this, [this] {
        m_rules.cancel();
        reject();
    });
    connect(help, &QPushButton::clicked, this, [this] { emit helpRequested(HelpTopic::RenameQsl); });
    connect(new QShortcut(QKeySequence::HelpContents, this), &QShortcut::activated, help, &QPushButton::click);

}

// Makes one two-character field for the date row. It starts as a child of the dialog and passes to
// the date group when it is added to that row.
QLineEdit *TFormRenameQSL::field(const char *name, const QString &tip)
{
    auto *e = new QLineEdit(this);
    e->setObjectName(QString::fromLatin1(name));
    e->setPlaceholderText(tip);
    e->setMaxLength(2);
    e->setFixedWidth(40);
    upperCase(e);
    e->installEventFilter(this);
    // Enter in a field is not OK: the dialog closes only by its buttons.
    connect(e, &QLineEdit::returnPressed, this, [] {});
    return e;
}

std::optional<QString> TFormRenameQSL::showrenamedialog(const QString &cardName, const QString &myQslCall)
{
    m_myQslCall = myQslCall;
    m_rules.prefill(cardName, m_deps.settings.text(keys::stationMycall));
    // Escape and the title bar's close button end exec() without running the Cancel button's
    // handler. What renameconfirmed holds at this point then decides the result, so it is settled
    // before the dialog opens.
    m_rules.cancel();
    showFields();
    move(m_deps.settings.integer(keys::qslRenameLeft), m_deps.settings.integer(keys::qslRenameTop));
    setWindowTitle(cardName);
    focusOn(m_month);
    exec();
    setWindowTitle(kIdle);
    // The flag in the rules decides, not the return value of exec().
    if (!m_rules.renameconfirmed)
        return std::nullopt;
    return m_rules.renameresult;
}

void TFormRenameQSL::showFields()
{
    const QslRename::Fields &f = m_rules.fields;
    // Adds only the years beyond those the box already has: with 5 in the box and 6 in the rules,
    // just index 5 is added. This relies on new years being at the end of the rules' list.
    for (int i = m_year->count(); i < m_rules.years.size(); ++i)
        m_year->addItem(m_rules.years.at(i));
    // Setting text from code does not emit textEdited, so filling the fields neither moves the
    // focus nor triggers the checks on typing.
    m_call->setText(f.call);
    m_year->setEditText(f.year);
    m_month->setText(f.month);
    m_day->setText(f.day);
    m_hour->setText(f.hour);
    m_minute->setText(f.minute);
}

void TFormRenameQSL::takeFields()
{
    QslRename::Fields &f = m_rules.fields;
    f.call = m_call->text();
    f.year = m_year->currentText();
    f.month = m_month->text();
    f.day = m_day->text();
    f.hour = m_hour->text();
    f.minute = m_minute->text();
}

// Runs on Enter in the year field and on a click into it. The year is put back last because adding
// items and showFields() both can change the text in the box.
void TFormRenameQSL::takeYear()
{
    takeFields();
    m_rules.addYear(m_year->currentText());
    const QString year = m_year->currentText();
    showFields();
    m_year->setEditText(year);
}

void TFormRenameQSL::spin(bool up)
{
    // The rules step their own fields, so edits still sitting in the boxes must be taken first or
    // the step would start from old values.
    takeFields();
    if (up)
        m_rules.spinUp();
    else
        m_rules.spinDown();
    showFields();
}

void TFormRenameQSL::pressOk()
{
    takeFields();
    // Either way the dialog closes; a refusal ends it like a cancel instead of leaving it open for
    // correction.
    if (m_rules.ok(m_myQslCall) == QslRename::Outcome::Refused)
        reject();
    else
        accept();
}

bool TFormRenameQSL::eventFilter(QObject *watched, QEvent *event)
{
    const bool click = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
    // Clicking into the call field strips the suffix when that option is on. The click is
    // swallowed, so the caret stays at the end instead of going to where the mouse was.
    if (click && watched == m_call && hsSuffixStrip()) {
        m_call->setText(QslRename::stripHsSuffix(m_call->text(), true));
        m_call->setFocus();
        m_call->end(false);
        return true;
    }
    // Not swallowed: the click goes on to the line edit after the year has been taken.
    if (click && watched == m_year->lineEdit())
        takeYear();
    // "-" empties a date or time field, full or not.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->text() == u"-") {
        // The call field is left out of the list, so a "-" typed there is entered as usual.
        for (QLineEdit *e : {m_year->lineEdit(), m_month, m_day, m_hour, m_minute}) {
            if (watched == e) {
                e->clear();
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Every way of closing hides the dialog, so the position is stored after OK, Cancel and Escape
// alike. x() and y() include the window frame, as does move() in showrenamedialog(), so the dialog
// does not creep from one use to the next.
void TFormRenameQSL::hideEvent(QHideEvent *event)
{
    m_deps.settings.setInteger(keys::qslRenameTop, y());
    m_deps.settings.setInteger(keys::qslRenameLeft, x());
    QDialog::hideEvent(event);
}
