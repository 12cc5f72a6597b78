#pragma once
#include "StationInterface.h"
#include "StationMessages.h"

#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QString>
#include <functional>

class DebugSink;

// Speaks to the station programs: answers their Heartbeat (so they move up
// to the schema both sides know), a Reply to one of their decodes, Halt Tx,
// a free text and the highlight of a call. Every datagram goes to a station
// program that is heard now, at the address and port its own datagrams came
// from, and nowhere else; and only when the program's published message list
// has that message.
class StationTalkBack : public QObject
{
    Q_OBJECT
public:
    // Sends one datagram; false when it did not go.
    using Send = std::function<bool(const QByteArray &datagram, const QHostAddress &to, quint16 port)>;

    struct Result
    {
        bool ok = false;
        QString message; // plain words for the operator when not ok
    };

    StationTalkBack(StationInterface &station, DebugSink &debug, QObject *parent = nullptr);

    void setSend(Send send) { m_send = std::move(send); }

    // What a program can be sent, by its published message list: JTDX has
    // no Highlight Callsign (its number is kept free there).
    static bool understands(const QString &clientId, StationMessageType type);
    // A live program of that Id and address that can be sent `type`.
    bool reachable(const QString &clientId, const QHostAddress &address, StationMessageType type) const;
    // The Reply's modifier bits of the keys held.
    static quint8 replyModifiers(Qt::KeyboardModifiers keys);

    // "Reply" to a decode, as a double-click on it in the station program's
    // own band activity does.
    Result reply(const DecodeOrigin &origin, Qt::KeyboardModifiers keys = Qt::NoModifier);
    // Every program heard stops sending now, or with `autoTxOnly` at the end
    // of the period being sent.
    Result haltTx(bool autoTxOnly = false);
    // The free text of the program shown (the radio the operator is at);
    // `send` sends it at once.
    Result sendFreeText(const QString &text, bool send = true);
    // Colours `call` in the band activity of the program with that Id and
    // address; invalid colours clear it. False when not sent (gone, or the
    // program has no such message).
    bool highlight(const QString &clientId, const QHostAddress &address, const QString &call,
                   const QColor &background, const QColor &foreground);

signals:
    // A message went out: for the debug window and the tests.
    void sent(StationMessageType type, const QString &clientId, const QByteArray &datagram);

private:
    void answerHeartbeat(const StationClient &client);
    bool deliver(const StationClient &client, StationMessageType type, const QByteArray &datagram,
                 const QString &summary);
    static QString gone(const QString &clientId);

    StationInterface &m_station;
    DebugSink &m_debug;
    Send m_send;
};
