#include "HelpLocation.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>

QString helpFilePath()
{
    QStringList candidates = {QCoreApplication::applicationDirPath() + QStringLiteral("/help/index.html")};
#ifdef TAV_SOURCE_HELP
    candidates << QStringLiteral(TAV_SOURCE_HELP "/index.html");
#endif
    for (const QString &c : candidates)
        if (QFileInfo::exists(c))
            return QFileInfo(c).absoluteFilePath();
    return candidates.first();
}

QString helpAnchor(HelpTopic topic)
{
    return QStringLiteral("topic-%1").arg(int(topic));
}
