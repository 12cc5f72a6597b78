/*
 * Stores a list of datagrams as one run of bytes and splits it up again. Four big-endian length
 * bytes precede each datagram, so "abc" becomes 00 00 00 03 61 62 63 and an empty one is just four
 * zero bytes. write() and read() put file handling around encode() and decode().
 */
#include "DatagramRecording.h"
#include <QFile>
#include <QSaveFile>
#include <QtEndian>

QByteArray DatagramRecording::encode(const QList<QByteArray> &datagrams)
{
    QByteArray out;
    for (const QByteArray &d : datagrams) {
        char length[4];
        qToBigEndian(quint32(d.size()), length);
        out.append(length, 4);
        out.append(d);
    }
    return out;
}

bool DatagramRecording::decode(const QByteArray &data, QList<QByteArray> &datagrams, QString *error)
{
    // Results are appended: the caller's earlier entries stay, and so do datagrams decoded before
    // an error. Empty data succeeds and adds nothing.
    qsizetype at = 0;
    while (at < data.size()) {
        if (data.size() - at < 4) {
            if (error)
                *error = QStringLiteral("the file ends inside a length at byte %1").arg(at);
            return false;
        }
        const quint32 length = qFromBigEndian<quint32>(data.constData() + at);
        at += 4;
        // Checked before mid(), which would quietly return a shorter piece where the data ends
        // early.
        if (length > kMaxDatagramBytes || qsizetype(length) > data.size() - at) {
            if (error)
                *error = QStringLiteral("datagram length %1 at byte %2 runs past the end or the limit")
                             .arg(length)
                             .arg(at - 4);
            return false;
        }
        datagrams.append(data.mid(at, qsizetype(length)));
        at += qsizetype(length);
    }
    return true;
}

bool DatagramRecording::write(const QString &fileName, const QList<QByteArray> &datagrams, QString *error)
{
    QSaveFile file(fileName);
    // Only commit() replaces the target, so a failure at one of these steps leaves an existing
    // file as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(encode(datagrams)) < 0 || !file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

bool DatagramRecording::read(const QString &fileName, QList<QByteArray> &datagrams, QString *error)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return decode(file.readAll(), datagrams, error);
}
