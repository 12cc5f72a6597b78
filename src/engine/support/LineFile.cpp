/*
 * Reads and writes text files as lists of lines, with a size limit on reading and an atomic
 * replacement on writing.
 */
#include "LineFile.h"
#include "core/Utf8.h"

#include <QFile>
#include <QSaveFile>

namespace {
constexpr qint64 kMaxFileBytes = 64 * 1024 * 1024;
} // namespace

QStringList readLinesFile(const QString &path)
{
    QFile file(path);
    if (file.size() > kMaxFileBytes || !file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    const std::string_view view(bytes.constData(), std::size_t(bytes.size()));
    QString text = utf8::isValid(view) ? utf8::toQString(view) : utf8::toQString(utf8::fromLatin1(view));
    text.remove(u'\r');
    QStringList lines = text.split(u'\n');
    // "a\nb\n" splits into "a", "b" and "". Only that last empty entry goes; earlier blank lines
    // stay.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

bool writeLinesFile(const QString &path, const QStringList &lines)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    for (const QString &line : lines)
        file.write((line + u'\n').toUtf8());
    // commit() also fails after an earlier write error, so the loop need not check each write.
    return file.commit();
}
