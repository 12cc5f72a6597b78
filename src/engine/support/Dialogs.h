#pragma once
#include <QColor>
#include <QFont>
#include <QSet>
#include <QString>

// The only way the program reports errors, asks questions and asks for short
// texts. The application installs windows behind it; tests install a script.
class Dialogs
{
public:
    virtual ~Dialogs() = default;

    // A message or yes/no question; true when closed with "OK (Yes)".
    virtual bool userdialog(const QString &caption, const QString &message, bool editable,
                            const QColor &colour) = 0;
    // A text entry whose field starts empty and shows `hint` as placeholder.
    virtual bool userprompt(const QString &caption, const QString &hint, const QString &fallback,
                            const QColor &colour, bool editable) = 0;
    // A notice that closes itself after `seconds`; never blocks.
    virtual void showconfirm(const QString &message, int seconds, const QColor &colour) = 0;
    // Trimmed text of the entry field when the last dialog closed.
    virtual QString userresponse() const = 0;

    // File, colour and font choosers; an empty result (or false) means cancelled.
    virtual QString openFileName(const QString &caption, const QString &dir, const QString &filter) = 0;
    virtual QString saveFileName(const QString &caption, const QString &dir, const QString &filter) = 0;
    virtual bool chooseColour(QColor &colour) = 0;
    virtual bool chooseFont(QFont &font) = 0;

    // A message that does not wait for the operator: no nested event loop, so
    // code handling a datagram may raise it. Shown once per `cause` until
    // clearNotice(cause); true when shown now.
    bool notice(const QString &cause, const QString &caption, const QString &message, const QColor &colour)
    {
        if (m_noticed.contains(cause))
            return false;
        m_noticed.insert(cause);
        shownotice(caption, message, colour);
        return true;
    }
    // The cause is gone (a file found again, a switch turned back on).
    void clearNotice(const QString &cause) { m_noticed.remove(cause); }

protected:
    virtual void shownotice(const QString &caption, const QString &message, const QColor &colour) = 0;

private:
    QSet<QString> m_noticed;
};

// Answers nothing and shows nothing: used where no window may appear
// (shutdown on a signal, command-line tools).
class SilentDialogs : public Dialogs
{
public:
    bool userdialog(const QString &, const QString &, bool, const QColor &) override { return false; }
    bool userprompt(const QString &, const QString &, const QString &, const QColor &, bool) override { return false; }
    void showconfirm(const QString &, int, const QColor &) override {}
    QString userresponse() const override { return {}; }
    QString openFileName(const QString &, const QString &, const QString &) override { return {}; }
    QString saveFileName(const QString &, const QString &, const QString &) override { return {}; }
    bool chooseColour(QColor &) override { return false; }
    bool chooseFont(QFont &) override { return false; }

protected:
    void shownotice(const QString &, const QString &, const QColor &) override {}
};
