#pragma once
#include <QColor>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <QtGlobal>
#include <variant>

// The messages that WSJT-X and JTDX publish on UDP, as plain values. Field
// names and order follow WSJT-X's published network message format. Every
// message counts the fields it was actually read with (`fields`, the Id
// included): senders older or simpler than WSJT-X 2.6 stop early, and a
// consumer must not mistake a missing field for a zero one.

constexpr quint32 kStationMagic = 0xADBCCBDA;
// What a station program writes until a server has answered its Heartbeat.
constexpr quint32 kStationSchema = 2;
// The highest schema this program speaks (data stream Qt 5.4).
constexpr quint32 kStationMaxSchema = 3;

enum class StationMessageType : quint32 {
    Heartbeat = 0,
    Status = 1,
    Decode = 2,
    Clear = 3,
    Reply = 4,
    QsoLogged = 5,
    Close = 6,
    Replay = 7,
    HaltTx = 8,
    FreeText = 9,
    WsprDecode = 10,
    Location = 11,
    LoggedAdif = 12,
    HighlightCallsign = 13,
};

struct HeartbeatMessage
{
    static constexpr int kFieldCount = 4;
    QString id;
    quint32 maximumSchema = 0;
    QString version;
    QString revision; // JTDX sends none
    int fields = 0;
};

struct StatusMessage
{
    // The handler needs everything up to the DX grid; JTDX stops at 17 fields.
    static constexpr int kFieldsThroughDxGrid = 14;
    static constexpr int kFieldCount = 22;
    QString id;
    quint64 dialFrequency = 0; // Hz
    QString mode;
    QString dxCall;
    QString report;
    QString txMode;
    bool txEnabled = false;
    bool transmitting = false;
    bool decoding = false;
    quint32 rxDF = 0;
    quint32 txDF = 0;
    QString deCall;
    QString deGrid;
    QString dxGrid;
    bool txWatchdog = false;
    QString subMode;
    bool fastMode = false;
    // JTDX puts its "Tx first" flag in this byte and ends the message here.
    quint8 specialOperationMode = 0;
    quint32 frequencyTolerance = 0;
    quint32 trPeriod = 0;
    QString configurationName;
    QString txMessage;
    int fields = 0;
};

struct DecodeMessage
{
    static constexpr int kFieldsThroughMessage = 8;
    static constexpr int kFieldCount = 10;
    QString id;
    bool isNew = false;
    QTime time;          // invalid when the sender's value is not a time of day
    qint32 snr = 0;
    double deltaTime = 0.0;
    quint32 deltaFrequency = 0; // audio offset, Hz
    QString mode;
    QString message;
    bool lowConfidence = false;
    bool offAir = false;
    int fields = 0;
};

struct ClearMessage
{
    QString id;
    int fields = 0;
};

struct QsoLoggedMessage
{
    static constexpr int kFieldCount = 18;
    QString id;
    QDateTime dateTimeOff; // UTC
    QString dxCall;
    QString dxGrid;
    quint64 txFrequency = 0; // Hz
    QString mode;
    QString reportSent;
    QString reportReceived;
    QString txPower;
    QString comments;
    QString name;
    QDateTime dateTimeOn; // UTC
    QString operatorCall;
    QString myCall;
    QString myGrid;
    QString exchangeSent;
    QString exchangeReceived;
    QString adifPropagationMode;
    int fields = 0;
};

struct CloseMessage
{
    QString id;
    int fields = 0;
};

struct LoggedAdifMessage
{
    static constexpr int kFieldCount = 2;
    QString id;
    QString adifText;
    int fields = 0;
};

// Messages a server sends to a station program ("In" in WSJT-X's header).

struct ReplyMessage
{
    static constexpr int kFieldCount = 9;
    QString id; // the station program addressed
    QTime time;
    qint32 snr = 0;
    double deltaTime = 0.0;
    quint32 deltaFrequency = 0;
    QString mode;
    QString message;
    bool lowConfidence = false;
    quint8 modifiers = 0; // ReplyModifier bits
    int fields = 0;
};

// The keys held while double-clicking a decode, as the Reply carries them.
enum class ReplyModifier : quint8 {
    None = 0x00,
    Shift = 0x02,
    Control = 0x04,
    Alt = 0x08,
    Meta = 0x10,
    Keypad = 0x20,
    GroupSwitch = 0x40,
};

struct HaltTxMessage
{
    static constexpr int kFieldCount = 2;
    QString id;
    bool autoTxOnly = false; // only "Enable Tx" off: the period being sent ends
    int fields = 0;
};

struct FreeTextMessage
{
    static constexpr int kFieldCount = 3;
    QString id;
    QString text;
    bool send = false;
    int fields = 0;
};

struct HighlightCallsignMessage
{
    static constexpr int kFieldCount = 5;
    QString id;
    QString callsign;
    // Invalid colours clear the call's highlight.
    QColor background;
    QColor foreground;
    bool highlightLast = false;
    int fields = 0;
};

// A station message of a type this program does not act on.
struct OtherStationMessage
{
};

using StationMessage = std::variant<OtherStationMessage, HeartbeatMessage, StatusMessage, DecodeMessage,
                                    ClearMessage, QsoLoggedMessage, CloseMessage, LoggedAdifMessage, ReplyMessage,
                                    HaltTxMessage, FreeTextMessage, HighlightCallsignMessage>;

// One datagram that began with the magic number.
struct StationDatagram
{
    bool headerComplete = false; // schema and type were both present
    quint32 schema = 0;
    quint32 type = 0;
    StationMessage message;
    // The datagram ended inside a field (a length that runs past its end, a
    // half integer): malformed, as opposed to merely short.
    bool truncated = false;
};
