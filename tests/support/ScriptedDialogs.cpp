/*
 * Logs each dialog, prompt, confirm and notice in shown, in call order. Dialogs and prompts then
 * go through take(), which uses one scripted answer a call; confirms and notices use none. File
 * requests leave no entry in shown.
 */
#include "ScriptedDialogs.h"

QStringList ScriptedDialogs::captions() const
{
    QStringList out;
    // A confirm is stored without a caption, so it adds an empty string here and the indexes still
    // match those of shown.
    for (const Shown &s : shown)
        out << s.caption;
    return out;
}

bool ScriptedDialogs::take()
{
    const Answer a = answers.isEmpty() ? defaultAnswer : answers.dequeue();
    // Replaced even when the answer is a refusal, then kept until the next take(); " 40 " is read
    // back as "40".
    m_response = a.response.trimmed();
    return a.ok;
}

bool ScriptedDialogs::userdialog(const QString &caption, const QString &message, bool editable, const QColor &colour)
{
    shown.append({QStringLiteral("dialog"), caption, message, editable, colour});
    return take();
}

bool ScriptedDialogs::userprompt(const QString &caption, const QString &hint, const QString &, const QColor &colour,
                                 bool editable)
{
    shown.append({QStringLiteral("prompt"), caption, hint, editable, colour});
    return take();
}

void ScriptedDialogs::showconfirm(const QString &message, int, const QColor &colour)
{
    shown.append({QStringLiteral("confirm"), QString(), message, false, colour});
}

void ScriptedDialogs::shownotice(const QString &caption, const QString &message, const QColor &colour)
{
    shown.append({QStringLiteral("notice"), caption, message, false, colour});
}

QString ScriptedDialogs::openFileName(const QString &, const QString &, const QString &)
{
    // Shares its queue with saveFileName, so names must be queued in the order they are asked for.
    return fileNames.isEmpty() ? QString() : fileNames.dequeue();
}

QString ScriptedDialogs::saveFileName(const QString &, const QString &, const QString &)
{
    return fileNames.isEmpty() ? QString() : fileNames.dequeue();
}
