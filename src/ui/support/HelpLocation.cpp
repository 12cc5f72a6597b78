/*
 * Finds the HTML help on disk and turns a topic into the page and anchor to open.
 */
#include "HelpLocation.h"
#include "support/ProgramFolder.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>

QString helpFilePath()
{
    QStringList candidates = {QCoreApplication::applicationDirPath() + QStringLiteral("/help/index.html")};
    if (const QString installed = programfolder::installedFile(QStringLiteral("help/index.html")); !installed.isEmpty())
        candidates << installed;
#ifdef TAV_SOURCE_HELP
    candidates << QStringLiteral(TAV_SOURCE_HELP "/index.html");
#endif
    // The order of the list is the priority. When nothing exists the first path is still returned,
    // so the caller never gets an empty one.
    for (const QString &c : candidates)
        if (QFileInfo::exists(c))
            return QFileInfo(c).absoluteFilePath();
    return candidates.first();
}

QString helpPage(HelpTopic topic)
{
    return topic == HelpTopic::FirstSteps ? QStringLiteral("first-steps.html") : QStringLiteral("index.html");
}

QString helpAnchor(HelpTopic topic)
{
    if (topic == HelpTopic::FirstSteps)
        return {};
    // HelpTopic::Chart gives "topic-20250", so the enum values must match the anchors in the page.
    return QStringLiteral("topic-%1").arg(int(topic));
}
