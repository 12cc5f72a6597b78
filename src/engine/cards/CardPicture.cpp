/*
 * Turns a card's name into a file on disk and decodes it. The loader takes the path found by
 * resolve, lets QImageReader decode it and hands the picture over only once that has worked. The
 * pattern builder stands apart from both and asks Qt which formats it can read here.
 */
#include "CardPicture.h"
#include "settings/Settings.h"
#include "support/DebugSink.h"
#include "support/Dialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>

namespace cardpicture {

QString resolve(const QString &folder, const QString &name)
{
    QString file = name;
    // A slash would act as a directory separator in filePath, so "XX1XX/P.jpg" is looked up as
    // "XX1XX-P.jpg".
    file.replace(u'/', u'-');
    const QDir dir(folder);
    const QString exact = dir.filePath(file);
    if (QFileInfo::exists(exact))
        return exact;
    const QStringList all = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &entry : all)
        if (entry.compare(file, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    // With no match the exact path still goes back, so the read fails and the loader reports it.
    return exact;
}

QString readablePatterns()
{
    QStringList patterns;
    for (const QByteArray &format : QImageReader::supportedImageFormats())
        patterns << QStringLiteral("*.") + QString::fromLatin1(format);
    return patterns.join(u' ');
}

} // namespace cardpicture

bool PictureLoadFromFile(QImage &image, const QString &folder, const QString &name, const Settings &settings,
                         Dialogs &dialogs, DebugSink &debug)
{
    QImageReader reader(cardpicture::resolve(folder, name));
    reader.setAutoTransform(true);
    QImage loaded = reader.read();
    if (loaded.isNull()) {
        debug.Debugdisplay(DebugKind::FileOpen, QStringLiteral("QSLcards"), QStringLiteral("Error loading ") + name);
        dialogs.userdialog(QStringLiteral("TAV Log error"), QStringLiteral(" loading ") + name, false,
                           settings.colour(keys::coloursErrorPrompt));
        return false;
    }
    image = std::move(loaded);
    return true;
}
