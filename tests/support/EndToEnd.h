#pragma once
#include <QFile>
#include <QHostAddress>
#include <QString>
#include <QUdpSocket>

// Helpers of the tests that run the real program.

// A UDP port on the loopback address that was free a moment ago.
inline quint16 freePort()
{
    QUdpSocket probe;
    probe.bind(QHostAddress::LocalHost, 0);
    return probe.localPort();
}

// A whole text file as UTF-8; empty when it cannot be read.
inline QString readText(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}
