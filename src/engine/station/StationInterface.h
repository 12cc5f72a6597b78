#pragma once
#include "DecodeTextParser.h"
#include "StationMessages.h"
#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QStringList>
#include <deque>
#include <list>

class DebugSink;
class Dialogs;
class ProgramChoice;
class Settings;

// What the station program last told us. Texts are cut to the widths the
// rest of the program expects (calls 20, grids 6, ...).
struct StationState
{
    QByteArray udpdatagram; // the last datagram
    QString udphex() const; // it in hex (long ones cut, see kMaxHexBytes)
    quint32 udpschema = 0;
    quint32 udptype = 0;
    QString stationid;       // Id of the last station message
    double udpfrequency = 0; // dial frequency of the last Status, MHz
    QString udpband;         // band of that frequency, "" outside the bands
    QString udpmode;         // mode of the last Status; FT4 shows as "MFSK"
    QString currentcall;     // DX call of the last Status, or sender of the last decode
    QString currentgrid;     // DX grid of the last Status, or grid of the last decode
    QString workingcall;     // the call the operator is working
    QString previouscall;    // DX call of the Status before (10)
    QString previousgrid;    // DX grid of the Status before (4)
    QString decodetime;      // HH:MM:SS of the last decode
    QString decodesnr;
    QString decodedt; // always empty: the delta time is not shown
    QString decodedf;
    QString decodetext;
    bool decodeseen = false;
    QStringList loggedfields; // the last QSO Logged message, for display only
    // The band and mode the windows show; a Status on another band moves them.
    QString bandbox;
    QString modebox;
};

// One station program that sends to us. An operator with two radios runs
// two instances, told apart by their Id ("WSJT-X", "WSJT-X - Rig2"); the
// address keeps apart instances of the same Id on two computers.
struct StationClient
{
    QString id;
    QHostAddress address;
    quint16 port = 0;      // of its socket: where answers go
    // The schema its Heartbeat negotiated with us; schema 2 until then.
    quint32 schema = kStationSchema;
    QString band;          // band of its last Status in a band
    QString mode;          // mode of its last Status, as sent
    double frequency = 0;  // dial frequency of its last Status, MHz
    QString udpband;       // band of that frequency, "" outside the bands
    quint64 statusOrder = 0; // when it sent its last Status; 0 before the first
    qint64 lastHeardMs = 0;
};

// One decode as the band activity consumers need it.
struct ReceivedDecode
{
    DecodeMessage message;
    QString decodetime;
    QString decodesnr;
    QString decodedf;
    ParsedDecode parsed;
    // Band and mode the decode is judged on: those of the program that sent it.
    QString band;
    QString mode;
    // That program's short name while more than one program is heard, else "".
    QString client;
    // Where that program's datagrams come from.
    QHostAddress address;
};

// A band activity row's decode as its station program sent it: what a Reply
// must repeat, field for field, for the program to find the decode again.
struct DecodeOrigin
{
    DecodeMessage decode; // its id names the program
    QHostAddress address;
    // A CQ (or QRZ), or a call to the operator: the decodes a Reply may answer.
    bool answerable = false;
};

// Receives every datagram that arrives on the station port: station program
// messages are decoded and turned into state and signals, anything else is a
// LAN link text from a sibling program.
class StationInterface : public QObject
{
    Q_OBJECT
public:
    static constexpr qsizetype kMaxDatagramBytes = 65536;
    // Debug lines show at most this much of a datagram in hex.
    static constexpr qsizetype kMaxHexBytes = 2048;
    // Nothing in the handling of a datagram waits on the operator (failures
    // there are notices), so handling is not re-entered. Should a consumer
    // pump events all the same, the datagrams it brings in wait here in
    // order; beyond this many they are dropped.
    static constexpr std::size_t kMaxWaiting = 1024;
    static constexpr qint64 kHandleSliceMs = 10;
    // A program silent for four of its 15 s heartbeats has gone without a Close.
    static constexpr qint64 kClientSilenceMs = 4 * 15'000;

    StationInterface(Settings &settings, DebugSink &debug, ProgramChoice &program, Dialogs &dialogs,
                     QObject *parent = nullptr);

    // Handles one datagram. Datagrams are handled one at a time in the order
    // given, also when a consumer re-enters from a nested event loop.
    void processudpdatagram(const QByteArray &datagram, const QHostAddress &sender = QHostAddress::LocalHost,
                            quint16 senderPort = 0);
    // While held, datagrams wait (in order, up to kMaxWaiting) and are handled
    // once released: the log's index is being built and would otherwise have
    // to be finished at once, freezing the windows.
    void setHeld(bool held);
    bool held() const { return m_held; }
    qsizetype waiting() const { return qsizetype(m_waiting.size()); }

    const StationState &state() const { return m_state; }
    // The operator chose a band or mode in a window.
    void setBandBox(const QString &band) { m_state.bandbox = band; }
    void setModeBox(const QString &mode) { m_state.modebox = mode; }

    // LAN link texts come from sibling programs on this computer only.
    static bool isLocalSender(const QHostAddress &sender);

    // The station programs heard, from their first message to their Close.
    const std::list<StationClient> &clients() const { return m_clients; }
    int clientCount() const { return int(m_clients.size()); }
    // The program whose band and mode the windows show; null before its first Status.
    const StationClient *shownClient() const { return m_current; }
    // The client of that Id and address that is still heard (no Close, and
    // silent for no longer than kClientSilenceMs); null when it has gone.
    const StationClient *liveClient(const QString &id, const QHostAddress &address) const;
    // "Rig2" of "WSJT-X - Rig2"; an Id without a rig name stays whole.
    static QString shortName(const QString &id);
    // The band and mode that the message being handled is judged on: those
    // of the program that sent it, or the ones shown when that program is the
    // one shown (the operator may have chosen another band in a box) or has
    // sent no Status yet. Outside a message, the ones shown.
    QString senderBand() const;
    QString senderMode() const;

signals:
    // `client` is the program that sent it, with the schema it negotiated.
    void heartbeatReceived(const HeartbeatMessage &message, const StationClient &client);
    // Every Status, with the band of its dial frequency.
    void statusReceived(const StatusMessage &message, const QString &band);
    // A Status on another band than the one shown: the session count starts
    // again, the band boxes follow and the band's alert list is loaded.
    void bandChanged(const QString &band);
    // Every Status sets the mode boxes and the alert captions.
    void modeSet(const QString &mode, const QString &alertGroupCaption, const QString &alertBoxCaption);
    void workingCallChanged(const QString &call);
    // The Status carries no DX grid: the grid box is emptied.
    void statusGridCleared();
    // A new DX grid or DX call in a Status, to be checked against the log.
    void statusGridToCheck(const QString &grid);
    void statusCallToCheck(const QString &call);
    // Every decode, parsed: the since-last-seen clock restarts, the period
    // separator and the band activity row follow.
    void decodeReceived(const ReceivedDecode &decode);
    void clearReceived(const ClearMessage &message);
    // Shown only (and the since-last-heard count restarts): the Logged ADIF
    // message that follows is the one that logs the QSO.
    void qsoLoggedReceived(const QsoLoggedMessage &message);
    // The ADIF record of a QSO the station program logged, for automatic logging.
    void loggedAdifReceived(const LoggedAdifMessage &message);
    void closeReceived(const CloseMessage &message);
    // A station program was heard for the first time or went away.
    void clientsChanged(int count);
    // A LAN link text from a sibling program on this computer.
    void linkTextReceived(const QString &text, const QHostAddress &sender);

private:
    struct Arrival
    {
        QByteArray datagram;
        QHostAddress sender;
        quint16 port = 0;
    };
    void handle(const Arrival &arrival);
    void handleLinkText(const QByteArray &datagram, const QHostAddress &sender);
    void handleStation(const Arrival &arrival, const StationDatagram &decoded);
    StationClient *clientFor(const StationMessage &message, const QHostAddress &sender, quint16 port);
    void forgetClient(const StationClient *client);
    void forgetSilentClients();
    void showClient(StationClient &client);
    void showMode(const QString &mode);
    void onHeartbeat(const HeartbeatMessage &m, QString &summary);
    bool onStatus(const StatusMessage &m, QString &summary);
    bool onDecode(const DecodeMessage &m, QString &summary);
    void onQsoLogged(const QsoLoggedMessage &m, QString &summary);
    void onClose(const CloseMessage &m, const QString &summary);
    bool onLoggedAdif(const LoggedAdifMessage &m, qsizetype datagramSize);
    void reportudperror(const QString &error);
    void setPreviousCall(const QString &call);
    void setPreviousGrid(const QString &grid);
    QString source(const QString &tag) const;

    Settings &m_settings;
    DebugSink &m_debug;
    ProgramChoice &m_program;
    Dialogs &m_dialogs;
    StationState m_state;
    std::list<StationClient> m_clients;
    // The windows show the program that sent the latest Status.
    StationClient *m_current = nullptr;
    StationClient *m_sender = nullptr; // of the message being handled
    quint64 m_statusCount = 0;
    bool m_busy = false;
    bool m_held = false;
    void handleWaiting();
    std::deque<Arrival> m_waiting;
};
