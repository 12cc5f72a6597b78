/*
 * Declares the windowed form of the Dialogs interface. It is built empty and gets its windows
 * later through attach(); until then questions are answered "No" and timed notices are dropped.
 */
#pragma once
#include "support/Dialogs.h"

#include <QPointer>

class QWidget;
class TFormUserdialog;
class TFormconfirm;

// The program's dialogs as real windows.
class WindowDialogs : public Dialogs
{
public:
    WindowDialogs() = default;
    void attach(TFormUserdialog *dialog, TFormconfirm *confirm, QWidget *mainWindow);
    // While the program shuts down no window may appear; every question is "No".
    void setShuttingDown() { m_shuttingDown = true; }

    bool userdialog(const QString &caption, const QString &message, bool editable, const QColor &colour) override;
    bool userprompt(const QString &caption, const QString &hint, const QString &fallback, const QColor &colour,
                    bool editable) override;
    void showconfirm(const QString &message, int seconds, const QColor &colour) override;
    QString userresponse() const override { return m_response; }
    QString openFileName(const QString &caption, const QString &dir, const QString &filter) override;
    QString saveFileName(const QString &caption, const QString &dir, const QString &filter) override;
    bool chooseColour(QColor &colour) override;
    bool chooseFont(QFont &font) override;

protected:
    void shownotice(const QString &caption, const QString &message, const QColor &colour) override;

private:
    // The windows are not owned here. A QPointer turns null when its window is destroyed, so a
    // late request finds null and not a dangling pointer.
    QPointer<TFormUserdialog> m_dialog;
    QPointer<TFormconfirm> m_confirm;
    QPointer<QWidget> m_main;
    // A copy of the last answer, so it can still be read after the dialog itself is gone.
    QString m_response;
    // Goes one way: nothing here sets it back to false.
    bool m_shuttingDown = false;
};
