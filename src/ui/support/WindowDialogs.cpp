/*
 * Carries out the program's dialog requests with real windows. Questions go to the attached
 * TFormUserdialog, timed notices to the attached TFormconfirm, and file, colour and font choices
 * to Qt's own dialogs over the main window. Each request first looks at the shutdown flag and,
 * once it is set, returns the same answer as a cancelled dialog without opening anything.
 */
#include "WindowDialogs.h"
#include "TFormUserdialog.h"
#include "TFormconfirm.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QMessageBox>

void WindowDialogs::attach(TFormUserdialog *dialog, TFormconfirm *confirm, QWidget *mainWindow)
{
    m_dialog = dialog;
    m_confirm = confirm;
    m_main = mainWindow;
}

bool WindowDialogs::userdialog(const QString &caption, const QString &message, bool editable, const QColor &colour)
{
    // Before attach(), or once the dialog is destroyed, the answer is "No" as well. The last
    // response is then left as it was.
    if (m_shuttingDown || !m_dialog)
        return false;
    const bool ok = m_dialog->userdialog(caption, message, editable, colour);
    // Copied after a "No" too, so callers must look at the result before using the response.
    m_response = m_dialog->userresponse();
    return ok;
}

bool WindowDialogs::userprompt(const QString &caption, const QString &hint, const QString &fallback,
                               const QColor &colour, bool editable)
{
    if (m_shuttingDown || !m_dialog)
        return false;
    const bool ok = m_dialog->userprompt(caption, hint, fallback, colour, editable);
    m_response = m_dialog->userresponse();
    return ok;
}

void WindowDialogs::showconfirm(const QString &message, int seconds, const QColor &colour)
{
    if (!m_shuttingDown && m_confirm)
        m_confirm->showconfirm(message, seconds, colour);
}

void WindowDialogs::shownotice(const QString &caption, const QString &message, const QColor &colour)
{
    if (m_shuttingDown)
        return;
    // Shown and left: the caller goes on while the operator reads it.
    auto *box = new QMessageBox(QMessageBox::NoIcon, caption, message, QMessageBox::Ok, m_main);
    // Nobody keeps a pointer to the box, so it has to delete itself when closed.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    box->setObjectName(QStringLiteral("Notice"));
    if (colour.isValid()) {
        QPalette palette = box->palette();
        palette.setColor(QPalette::Window, colour);
        box->setPalette(palette);
        box->setAutoFillBackground(true);
    }
    box->show();
}

QString WindowDialogs::openFileName(const QString &caption, const QString &dir, const QString &filter)
{
    return m_shuttingDown ? QString() : QFileDialog::getOpenFileName(m_main, caption, dir, filter);
}

QString WindowDialogs::saveFileName(const QString &caption, const QString &dir, const QString &filter)
{
    return m_shuttingDown ? QString() : QFileDialog::getSaveFileName(m_main, caption, dir, filter);
}

bool WindowDialogs::chooseColour(QColor &colour)
{
    if (m_shuttingDown)
        return false;
    const QColor c = QColorDialog::getColor(colour, m_main);
    // An invalid colour means the choice was cancelled; the caller's colour then stays untouched.
    if (!c.isValid())
        return false;
    colour = c;
    return true;
}

bool WindowDialogs::chooseFont(QFont &font)
{
    if (m_shuttingDown)
        return false;
    bool ok = false;
    const QFont f = QFontDialog::getFont(&ok, font, m_main);
    // On Cancel getFont() returns the font it was given, so only ok tells the two cases apart.
    if (ok)
        font = f;
    return ok;
}
