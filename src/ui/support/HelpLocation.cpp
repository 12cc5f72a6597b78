#include "HelpLocation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QUrl helpUrl(HelpTopic topic)
{
    QStringList candidates = {QCoreApplication::applicationDirPath() + QStringLiteral("/help/index.html")};
#ifdef TAV_SOURCE_HELP
    candidates << QStringLiteral(TAV_SOURCE_HELP "/index.html");
#endif
    for (const QString &c : candidates) {
        if (QFileInfo::exists(c)) {
            QUrl url = QUrl::fromLocalFile(QFileInfo(c).absoluteFilePath());
            url.setFragment(QStringLiteral("topic-%1").arg(int(topic)));
            return url;
        }
    }
    QUrl url = QUrl::fromLocalFile(candidates.first());
    url.setFragment(QStringLiteral("topic-%1").arg(int(topic)));
    return url;
}
