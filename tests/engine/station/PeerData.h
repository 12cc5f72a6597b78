#pragma once
// Datagrams recorded from WSJT-X 2.6.1 and JTDX 2.2.159 (tests/data/peers).
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QStringList>

namespace peers {

inline const QString kWsjtx = QStringLiteral("wsjtx-2.6.1");
inline const QString kJtdx = QStringLiteral("jtdx-2.2.159");

inline QString folder(const QString &program)
{
    return QStringLiteral(TAV_TEST_DATA "/peers/") + program;
}

// File names in arrival order, e.g. "0001_type0.bin".
inline QStringList files(const QString &program)
{
    return QDir(folder(program)).entryList({QStringLiteral("*.bin")}, QDir::Files, QDir::Name);
}

inline QByteArray datagram(const QString &program, const QString &file)
{
    QFile f(folder(program) + u'/' + file);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("missing peer datagram %s/%s", qPrintable(program), qPrintable(file));
    return f.readAll();
}

inline QList<QByteArray> session(const QString &program)
{
    QList<QByteArray> out;
    for (const QString &file : files(program))
        out << datagram(program, file);
    return out;
}

// The message type written in the file name.
inline quint32 typeOf(const QString &file)
{
    return file.section(QStringLiteral("type"), 1).section(u'.', 0, 0).toUInt();
}

} // namespace peers
