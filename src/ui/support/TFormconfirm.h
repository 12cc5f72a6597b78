#pragma once
#include <QDialog>
#include <QTimer>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QFrame;

// A short notice that closes itself after a few seconds; a click on its text
// freezes the countdown.
class TFormconfirm : public QDialog
{
    Q_OBJECT
public:
    explicit TFormconfirm(QWidget *parent = nullptr);

    void showconfirm(const QString &message1, int howlongsecs, const QColor &mcolour);
    int confirmseconds() const { return m_seconds; }
    bool counting() const { return m_timer.isActive(); }
    // One countdown step, as the timer runs it.
    void Timer1Timer();
    void freeze();

    QPlainTextEdit *memo() const { return m_memo; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void closeNotice();

    QPlainTextEdit *m_memo;
    QFrame *m_panel;
    QLabel *m_secondsLabel;
    QPushButton *m_close;
    QTimer m_timer;
    int m_seconds = 0;
};
