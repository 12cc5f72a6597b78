/*
 * Declares a reusable modal question window: a call blocks until it is answered, returns true for
 * OK, and leaves the typed text in userresponse() until the next question is answered.
 */
#pragma once
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// The one small modal window of the program: errors, warnings, yes/no
// questions and short text entries.
class TFormUserdialog : public QDialog
{
    Q_OBJECT
public:
    explicit TFormUserdialog(QWidget *mainWindow = nullptr);

    bool userdialog(const QString &caption, const QString &message, bool editable, const QColor &colour);
    bool userprompt(const QString &caption, const QString &hint, const QString &fallback, const QColor &colour,
                    bool editable);
    QString userresponse() const { return m_response; }

    QLineEdit *field() const { return m_field; }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *cancelButton() const { return m_cancel; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool run(const QString &caption, const QString &text, const QString &placeholder, bool editable,
             const QColor &colour);
    void centreOverMainWindow();

    // Not owned. It may be null, and the dialog is then not centred over anything.
    QWidget *m_mainWindow;
    QLabel *m_image;
    QLineEdit *m_field;
    QPushButton *m_ok;
    QPushButton *m_cancel;
    // Trimmed text of the last dialog run, whichever button closed it. A request refused because
    // one is open leaves it as it was.
    QString m_response;
};
