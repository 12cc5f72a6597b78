#pragma once
#include "support/LinkOutbox.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <QUdpSocket>
#include <deque>

class DebugSink;
class Dialogs;
class Settings;

// Sends LAN link texts to the sibling programs on this computer. Texts wait
// in a queue and leave one at a time, at least kGapMs apart and in the order
// given: the siblings may rely on the gap, and nobody waits in a nested event
// loop for it.
class LinkSender : public QObject, public LinkOutbox
{
    Q_OBJECT
public:
    static constexpr int kGapMs = 250;
    // A sibling that stops reading must not make the queue grow without end.
    static constexpr std::size_t kMaxQueued = 512;
    static constexpr qsizetype kMaxTextBytes = 8192;

    LinkSender(Settings &settings, DebugSink &debug, Dialogs &dialogs, QObject *parent = nullptr);

    // Nothing is queued while [UDP] "Send enabled" is off.
    void SendUDPMessage(const QString &port, const QString &text) override;

    // Sends everything still queued now, in order and with the gap, without
    // serving events (shutdown: the OFF messages must leave before the exit).
    void flush();

    std::size_t queued() const { return m_queue.size(); }
    // The text of the datagram last sent (without CR LF).
    QString pendingmessage() const { return m_pendingmessage; }

signals:
    void sent(const QString &port, const QString &text);

private:
    struct Outgoing
    {
        QString port;
        QByteArray datagram;
    };
    void sendNext();
    bool sendOne(const Outgoing &out);
    void scheduleNext();
    void reportError(const QString &port);

    Settings &m_settings;
    DebugSink &m_debug;
    Dialogs &m_dialogs;
    QUdpSocket m_socket;
    QTimer m_timer;
    std::deque<Outgoing> m_queue;
    QString m_pendingmessage;
    QElapsedTimer m_sinceLastSend; // invalid until the first send
};
