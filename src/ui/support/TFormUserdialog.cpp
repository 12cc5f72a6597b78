/*
 * Puts one question at a time in a modal window with a text field and two buttons. userdialog()
 * and userprompt() choose the field's text and hand it to run(), which sets up the field, blocks
 * in exec() and keeps the answer for userresponse(). During exec(), showEvent() centres the window
 * and places the focus by the read-only state, so run() must set that state first.
 */
#include "TFormUserdialog.h"
#include "Artwork.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

// There is no Qt parent, so the main window does not delete this dialog; it serves for centring
// alone.
TFormUserdialog::TFormUserdialog(QWidget *mainWindow) : QDialog(nullptr), m_mainWindow(mainWindow)
{
    setObjectName(QStringLiteral("FormUserdialog"));
    setWindowTitle(QStringLiteral("Enter response"));
    setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);

    m_image = new QLabel(this);
    m_image->setObjectName(QStringLiteral("Image1"));
    m_image->setPixmap(artwork::dialogBanner(QSize(285, 110)));
    m_image->setAlignment(Qt::AlignCenter);

    m_field = new QLineEdit(this);
    m_field->setObjectName(QStringLiteral("EdUsername"));
    QFont bold = m_field->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.1);
    m_field->setFont(bold);
    m_field->setMinimumWidth(320);

    m_ok = new QPushButton(QStringLiteral("OK (Yes)"), this);
    m_ok->setObjectName(QStringLiteral("Btnok"));
    m_ok->setDefault(true);
    m_cancel = new QPushButton(QStringLiteral("Cancel (No)"), this);
    m_cancel->setObjectName(QStringLiteral("BitBtn1"));
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_image);
    layout->addWidget(m_field);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

bool TFormUserdialog::userdialog(const QString &caption, const QString &message, bool editable, const QColor &colour)
{
    // A read-only dialog with an empty message shows its caption in the field too, so the field is
    // not blank. An editable one starts empty instead.
    const QString text = (!editable && message.isEmpty()) ? caption : message;
    return run(caption, text, QString(), editable, colour);
}

bool TFormUserdialog::userprompt(const QString &caption, const QString &hint, const QString &fallback,
                                 const QColor &colour, bool editable)
{
    // An editable prompt starts empty with the hint as placeholder, and the fallback is not used.
    // A read-only one shows the fallback, or the caption when that is empty.
    QString text;
    if (!editable)
        text = fallback.isEmpty() ? caption : fallback;
    return run(caption, text, hint, editable, colour);
}

bool TFormUserdialog::run(const QString &caption, const QString &text, const QString &placeholder, bool editable,
                          const QColor &colour)
{
    // Dialogs never nest: a second request while one is open is answered "No".
    if (isVisible())
        return false;
    setWindowTitle(caption);
    m_field->setText(text);
    m_field->setPlaceholderText(placeholder);
    m_field->setAlignment(editable ? Qt::AlignLeft : Qt::AlignCenter);
    m_field->setReadOnly(!editable);
    m_field->setFocusPolicy(editable ? Qt::StrongFocus : Qt::NoFocus);
    QPalette pal = m_field->palette();
    // The field's palette still holds the last call's colour, so an invalid colour must put the
    // dialog's own base colour back.
    pal.setColor(QPalette::Base, colour.isValid() ? colour : palette().color(QPalette::Base));
    pal.setColor(QPalette::Text, QColor(Qt::black));
    m_field->setPalette(pal);
    m_field->setCursorPosition(0);

    const int result = exec();
    // The text is kept after Cancel as well, so the returned bool decides whether it counts.
    m_response = m_field->text().trimmed();
    return result == QDialog::Accepted;
}

void TFormUserdialog::showEvent(QShowEvent *event)
{
    // The base class places the dialog itself, so centring has to come after it.
    QDialog::showEvent(event);
    centreOverMainWindow();
    if (m_field->isReadOnly())
        m_ok->setFocus();
    else
        m_field->setFocus();
}

void TFormUserdialog::centreOverMainWindow()
{
    if (!m_mainWindow)
        return;
    const QRect main = m_mainWindow->frameGeometry();
    // A main window at left 10, 200 wide, and a dialog 340 wide give 10 + (200 - 340) / 2 = -60,
    // which is raised to 0.
    const int left = std::max(0, main.left() + (main.width() - width()) / 2);
    const int top = std::max(0, main.top() + (main.height() - height()) / 2);
    move(left, top);
}
