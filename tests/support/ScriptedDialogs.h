/*
 * Stands in for the user in tests: a test queues its replies first, runs the code, then reads what
 * was asked from shown. Dialogs and prompts share the answers queue, while file names, colours and
 * fonts have one each. Each queue is used up from the front, so replies must be queued in the
 * order of the requests.
 */
#pragma once
#include "support/Dialogs.h"

#include <QList>
#include <QQueue>
#include <QString>

// Dialogs for tests: records every request and answers from a script.
// An empty script answers "OK" with an empty response.
class ScriptedDialogs : public Dialogs
{
public:
    struct Shown
    {
        QString kind; // "dialog", "prompt", "confirm", "notice"
        QString caption;
        QString message;
        bool editable = false;
        QColor colour;
    };
    struct Answer
    {
        bool ok = true;
        QString response;
    };

    QList<Shown> shown;
    QQueue<Answer> answers;
    QQueue<QString> fileNames;
    // Answers of the colour and font choosers; an empty queue cancels.
    QQueue<QColor> colours;
    QQueue<QFont> fonts;
    // Used whenever answers is empty and not used up, so setting ok to false here refuses every
    // unscripted dialog.
    Answer defaultAnswer;

    void answer(bool ok, const QString &response = {}) { answers.enqueue({ok, response}); }
    QStringList captions() const;
    // Points into shown: the pointer does not outlive a clear() or a later request, so read it at
    // once.
    const Shown *last() const { return shown.isEmpty() ? nullptr : &shown.last(); }

    bool userdialog(const QString &caption, const QString &message, bool editable, const QColor &colour) override;
    bool userprompt(const QString &caption, const QString &hint, const QString &fallback, const QColor &colour,
                    bool editable) override;
    void showconfirm(const QString &message, int seconds, const QColor &colour) override;
    QString userresponse() const override { return m_response; }
    QString openFileName(const QString &, const QString &, const QString &) override;
    QString saveFileName(const QString &, const QString &, const QString &) override;
    bool chooseColour(QColor &colour) override
    {
        // On a cancel the caller's colour is left as it was.
        if (colours.isEmpty())
            return false;
        colour = colours.dequeue();
        return true;
    }
    bool chooseFont(QFont &font) override
    {
        if (fonts.isEmpty())
            return false;
        font = fonts.dequeue();
        return true;
    }

protected:
    void shownotice(const QString &caption, const QString &message, const QColor &colour) override;

private:
    bool take();
    QString m_response;
};
