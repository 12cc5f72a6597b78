// Texts here are built per decode: one allocation per joined text.
#define QT_USE_QSTRINGBUILDER
#include "StationInterface.h"

#include <QElapsedTimer>
#include "ProgramChoice.h"
#include "StationDecoder.h"
#include "UdpFieldReader.h"
#include "core/TextHelpers.h"
#include "settings/Settings.h"
#include "support/Clock.h"
#include "support/DebugSink.h"
#include "support/Dialogs.h"

#include <QColor>
#include <algorithm>

namespace {

// Widths in characters that cut() keeps of a text. A call kept as the previous one is shorter (10)
// than one shown (20), so comparisons between the two must cut to the same width first.
enum Width {
    CallWidth = 20,
    GridWidth = 6,
    ModeWidth = 10,
    ReportWidth = 10,
    BandWidth = 4,
    IdWidth = 20,
    PreviousCallWidth = 10,
    PreviousGridWidth = 4,
    NumberWidth = 12,
    LoggedCommentWidth = 20,
    LoggedTextWidth = 12,
};

QString cut(const QString &s, int width) { return s.left(width); }

// An empty field still adds its space, so a gap in a summary line shows that a field was empty.
void append(QString &summary, const QString &field)
{
    summary += u' ';
    summary += field;
}

// Written straight into the text: every datagram is shown in hex, and the
// library's way (cut, hex, upper case, widen) takes four copies.
QString hexOf(const QByteArray &datagram)
{
    static constexpr char16_t kDigits[] = u"0123456789ABCDEF";
    const qsizetype bytes = std::min(datagram.size(), StationInterface::kMaxHexBytes);
    const bool cut = datagram.size() > bytes;
    // Sized exactly for two digits per byte plus three dots when shortened; the loops below must
    // fill all of it, because it starts uninitialized.
    QString hex(2 * bytes + (cut ? 3 : 0), Qt::Uninitialized);
    QChar *out = hex.data();
    // Read as unsigned: a plain char may be negative from 0x80 up, and the shifted value would
    // then index before the digit table.
    const auto *in = reinterpret_cast<const uchar *>(datagram.constData());
    for (qsizetype i = 0; i < bytes; ++i) {
        *out++ = QChar(kDigits[in[i] >> 4]);
        *out++ = QChar(kDigits[in[i] & 0xF]);
    }
    if (cut)
        for (int i = 0; i < 3; ++i)
            *out++ = u'.';
    return hex;
}

// Places 3 and 4 of a locator are digits; a letter A to F there is no grid.
bool hasHexLetterInDigitPlace(const QString &grid)
{
    // Needs at least four characters, which onStatus checks before it calls. "FNA1" gives true,
    // "FN31" false; small letters are not matched.
    auto isAtoF = [](QChar c) { return c >= u'A' && c <= u'F'; };
    return isAtoF(grid[2]) || isAtoF(grid[3]);
}

// Uses as few digits as still give the same number back: 14.074 is shown as "14.074", without
// trailing zeros.
QString frequencyText(double mhz) { return QString::number(mhz, 'f', QLocale::FloatingPointShortest); }

} // namespace

StationInterface::StationInterface(Settings &settings, DebugSink &debug, ProgramChoice &program, Dialogs &dialogs,
                                   QObject *parent)
    : QObject(parent), m_settings(settings), m_debug(debug), m_program(program), m_dialogs(dialogs)
{
}

bool StationInterface::isLocalSender(const QHostAddress &sender)
{
    if (sender.isLoopback())
        return true;
    bool isV4 = false;
    const quint32 v4 = sender.toIPv4Address(&isV4); // also ::ffff:127.x.y.z
    return isV4 && (v4 >> 24) == 127;
}

QString StationInterface::source(const QString &tag) const
{
    return m_program.stationkind() + tag;
}

QString StationInterface::shortName(const QString &id)
{
    const qsizetype dash = id.indexOf(QStringLiteral(" - "));
    // Takes what follows the first " - ": "Main - Rig2" gives "Rig2". Without a separator, or with
    // nothing behind it, the whole id is used, so a name is not lost.
    const QString rig = dash < 0 ? QString() : id.mid(dash + 3).trimmed();
    return rig.isEmpty() ? id : rig;
}

QString StationInterface::senderBand() const
{
    // The band of the program whose datagram is being handled. The band shown stands in when there
    // is no sender, when the sender is the program shown, or when it has not yet reported a usable
    // band.
    if (!m_sender || m_sender == m_current || m_sender->band.isEmpty())
        return m_state.bandbox;
    return m_sender->band;
}

QString StationInterface::senderMode() const
{
    // A statusOrder of 0 means that no Status has come from this program, so its mode is not known
    // yet.
    if (!m_sender || m_sender == m_current || m_sender->statusOrder == 0)
        return m_state.modebox;
    return m_sender->mode;
}

const StationClient *StationInterface::liveClient(const QString &id, const QHostAddress &address) const
{
    const qint64 now = m_debug.clock().tickMs();
    // Id and address together identify a program. isEqual also matches an IPv4 address with its
    // ::ffff: form.
    for (const StationClient &c : m_clients)
        if (c.id == id && c.address.isEqual(address))
            return now - c.lastHeardMs > kClientSilenceMs ? nullptr : &c;
    // Null as well for an entry that has been silent too long but is still listed, since entries
    // are removed only when a station message arrives or the program closes.
    return nullptr;
}

namespace {
// What a server sends to a station program: such a datagram (another
// server's, heard on a shared group) makes no station program known.
template <class M>
constexpr bool kToStationProgram = std::is_same_v<M, ReplyMessage> || std::is_same_v<M, HaltTxMessage>
    || std::is_same_v<M, FreeTextMessage> || std::is_same_v<M, HighlightCallsignMessage>;
} // namespace

StationClient *StationInterface::clientFor(const StationMessage &message, const QHostAddress &sender, quint16 port)
{
    const QString id = std::visit(
        [](const auto &m) -> QString {
            using M = std::decay_t<decltype(m)>;
            // The requires test lets the visitor compile for alternatives without an id. An id
            // counts only if it was really read, hence the check on fields.
            if constexpr (requires { m.id; } && !kToStationProgram<M>)
                return m.fields > 0 ? m.id : QString();
            else
                return QString();
        },
        message);
    if (id.isEmpty())
        return nullptr;
    const qint64 now = m_debug.clock().tickMs();
    const auto known = std::find_if(m_clients.begin(), m_clients.end(), [&](const StationClient &c) {
        return c.id == id && c.address.isEqual(sender);
    });
    if (known != m_clients.end()) {
        known->lastHeardMs = now;
        // The port is not part of the identity: a program that comes back on another port stays
        // the same entry, and 0 does not overwrite a known port.
        if (port != 0)
            known->port = port;
        return &*known;
    }
    // A Close from an unknown program must not register it just to remove it again. A known one
    // was already returned above.
    if (std::holds_alternative<CloseMessage>(message))
        return nullptr;
    // m_current and m_sender point at entries, so the container has to keep them in place while
    // others are added or erased.
    StationClient &client = m_clients.emplace_back();
    client.id = id;
    client.address = sender;
    client.port = port;
    client.lastHeardMs = now;
    // The first program heard becomes the one shown, even before its first Status.
    if (!m_current)
        m_current = &client;
    emit clientsChanged(clientCount());
    return &client;
}

void StationInterface::forgetClient(const StationClient *client)
{
    // Found by comparing addresses without reading through the pointer, so a null client matches
    // nothing and the call has no effect.
    const auto it = std::find_if(m_clients.begin(), m_clients.end(),
                                 [client](const StationClient &c) { return &c == client; });
    if (it == m_clients.end())
        return;
    if (m_sender == client)
        m_sender = nullptr;
    // Worked out before the erase, after which the pointer no longer refers to an entry.
    const bool shown = m_current == client;
    m_clients.erase(it);
    if (shown) {
        m_current = nullptr;
        // The windows go over to the program left that sent the latest Status.
        const auto latest = std::max_element(m_clients.begin(), m_clients.end(),
                                             [](const StationClient &a, const StationClient &b) {
                                                 // statusOrder comes from a counter that rises with
                                                 // each Status handled for a known program, so the
                                                 // largest value is the latest one.
                                                 return a.statusOrder < b.statusOrder;
                                             });
        // If none of those left has sent a Status, the windows keep what they show and m_current
        // stays null; the next Status from a known program or the next new program fills it.
        if (latest != m_clients.end() && latest->statusOrder > 0)
            showClient(*latest);
    }
    emit clientsChanged(clientCount());
}

void StationInterface::forgetSilentClients()
{
    const qint64 now = m_debug.clock().tickMs();
    for (auto it = m_clients.begin(); it != m_clients.end();) {
        // The iterator moves on before forgetClient erases the entry it stood on.
        const StationClient *client = &*it++;
        if (now - client->lastHeardMs > kClientSilenceMs)
            forgetClient(client);
    }
}

void StationInterface::showClient(StationClient &client)
{
    m_current = &client;
    m_state.udpfrequency = client.frequency;
    m_state.udpband = client.udpband;
    // An empty band or the one already shown raises no signal. The state is set before the signal,
    // so a receiver that reads it sees the new band.
    if (!client.band.isEmpty() && client.band != m_state.bandbox) {
        m_state.bandbox = client.band;
        emit bandChanged(client.band);
    }
    showMode(client.mode);
}

void StationInterface::showMode(const QString &mode)
{
    // modebox keeps the mode as reported, while udpmode and the alert texts use MFSK for FT4: "Any
    // MFSK rx alerts".
    m_state.modebox = mode;
    m_state.udpmode = mode == u"FT4" ? QStringLiteral("MFSK") : cut(mode, ModeWidth);
    emit modeSet(mode, QStringLiteral("Any ") + m_state.udpmode + QStringLiteral(" rx alerts"),
                 QStringLiteral("Any ") + m_state.udpmode + QStringLiteral(" rx "));
}

void StationInterface::processudpdatagram(const QByteArray &datagram, const QHostAddress &sender, quint16 senderPort)
{
    // Datagrams wait in order behind one being handled (a consumer that pumps
    // events brings the next one in before this one is done) and while held.
    if (m_waiting.size() >= kMaxWaiting) {
        // A full queue drops the newcomer; what already waits keeps its place and order.
        m_debug.Debugdisplay(DebugKind::Socket, QStringLiteral("UDP"),
                             QStringLiteral("Datagram dropped: too many datagrams waiting"));
        return;
    }
    m_waiting.push_back({datagram.left(kMaxDatagramBytes), sender, senderPort});
    // Handled within this call unless the queue is held or a datagram is already in work. In the
    // latter case the running loop picks it up later.
    handleWaiting();
}

void StationInterface::setHeld(bool held)
{
    m_held = held;
    // Queued, so that setHeld returns before any datagram is handled. While one is in work no call
    // is needed, because the loop looks at m_held again after it.
    if (!held && !m_busy && !m_waiting.empty())
        QMetaObject::invokeMethod(this, &StationInterface::handleWaiting, Qt::QueuedConnection);
}

void StationInterface::handleWaiting()
{
    if (m_busy)
        return;
    m_busy = true;
    // Clears the flag on each way out, exceptions included. If it stayed set, no datagram would be
    // handled again.
    struct Release
    {
        bool &busy;
        ~Release() { busy = false; }
    } release{m_busy};
    // Many waiting (after a hold) are handled a few milliseconds at a time,
    // so the windows keep moving.
    QElapsedTimer clock;
    clock.start();
    while (!m_held && !m_waiting.empty()) {
        // Taken off the queue before it is handled, as handling may pump events and append to the
        // queue meanwhile.
        const Arrival next = std::move(m_waiting.front());
        m_waiting.pop_front();
        handle(next);
        // Checked after a datagram is done, so a slice handles at least one when neither held nor
        // empty. A datagram that arrives before the queued call runs goes to the back and the
        // front is still handled first.
        if (!m_waiting.empty() && clock.elapsed() >= kHandleSliceMs) {
            QMetaObject::invokeMethod(this, &StationInterface::handleWaiting, Qt::QueuedConnection);
            return;
        }
    }
}

// Built on request, so the cost of the hex text arises only where it is shown.
QString StationState::udphex() const { return hexOf(udpdatagram); }

void StationInterface::handle(const Arrival &arrival)
{
    const QByteArray &datagram = arrival.datagram;
    // Stored before decoding, because the hex lines further on are made from it.
    m_state.udpdatagram = datagram;
    if (m_debug.wanted())
        m_debug.Debugdisplay(DebugKind::RawDatagram, QStringLiteral("UDP raw"),
                             QString::number(datagram.size()) + QStringLiteral(" = ") + m_state.udphex());

    const auto decoded = StationDecoder::decode(datagram);
    // Without the magic number the datagram counts as link text. One with the number but a broken
    // header goes to handleStation, which reports it.
    if (!decoded) {
        handleLinkText(datagram, arrival.sender);
        if (m_debug.wanted())
            m_debug.Debugdisplay(DebugKind::AnyDatagram, QStringLiteral("UDP Any"),
                                 QString::number(datagram.size()) + QStringLiteral(" = "));
        return;
    }
    handleStation(arrival, *decoded);
}

void StationInterface::handleLinkText(const QByteArray &datagram, const QHostAddress &sender)
{
    // Link texts can log QSOs and move the program: a stranger on the
    // network must not be able to do that.
    if (!isLocalSender(sender)) {
        m_debug.Debugdisplay(DebugKind::Socket, QStringLiteral("UDP"),
                             QStringLiteral("Link text from %1 dropped: link texts are accepted only from this computer")
                                 .arg(sender.toString()));
        return;
    }
    emit linkTextReceived(UdpFieldReader::textFromBytes(datagram), sender);
}

void StationInterface::handleStation(const Arrival &arrival, const StationDatagram &decoded)
{
    const QByteArray &datagram = arrival.datagram;
    const QString count = QString::number(datagram.size());
    QString summary = QStringLiteral(" ");
    // Leaves before udpschema and udptype are set, so these keep the values of the last complete
    // header.
    if (!decoded.headerComplete) {
        reportudperror(QStringLiteral("station message of %1 bytes without a message type").arg(count));
        m_debug.Debugdisplay(DebugKind::AnyDatagram, QStringLiteral("UDP Any"), count + QStringLiteral(" = ") + summary);
        return;
    }
    m_state.udpschema = decoded.schema;
    m_state.udptype = decoded.type;
    const QString typeText = QString::number(decoded.type);
    // A lambda, so the hex text is made only in the branches that show it.
    const auto hexLine = [&] {
        QString line = typeText;
        line += QStringLiteral(": ");
        line += m_state.udphex();
        return line;
    };
    // Comes before clientFor: a program back after a long silence is dropped and registered anew,
    // without its old band and mode, and m_sender cannot point at an entry removed here.
    forgetSilentClients();
    m_sender = clientFor(decoded.message, arrival.sender, arrival.port);
    // m_sender is valid only while this datagram is handled; clearing it on return keeps a stale
    // pointer out of senderBand and senderMode.
    struct SenderDone
    {
        StationClient *&sender;
        ~SenderDone() { sender = nullptr; }
    } senderDone{m_sender};

    bool summaryLines = true;
    bool complete = true;
    const StationMessage &message = decoded.message;
    if (const auto *m = std::get_if<HeartbeatMessage>(&message)) {
        onHeartbeat(*m, summary);
    } else if (const auto *m = std::get_if<StatusMessage>(&message)) {
        complete = onStatus(*m, summary);
    } else if (const auto *m = std::get_if<DecodeMessage>(&message)) {
        complete = onDecode(*m, summary);
    } else if (const auto *m = std::get_if<ClearMessage>(&message)) {
        if (m->fields > 0)
            m_state.stationid = cut(m->id, IdWidth);
        emit clearReceived(*m);
    } else if (const auto *m = std::get_if<QsoLoggedMessage>(&message)) {
        onQsoLogged(*m, summary);
    } else if (const auto *m = std::get_if<CloseMessage>(&message)) {
        onClose(*m, summary);
        // After onClose, so receivers of closeReceived still find the program listed. m_sender is
        // null for a program that was not known, and forgetClient accepts that.
        forgetClient(m_sender);
    } else if (const auto *m = std::get_if<LoggedAdifMessage>(&message)) {
        complete = onLoggedAdif(*m, datagram.size());
        summaryLines = false;
    } else {
        // Message types without a handler here are shown as hex and otherwise ignored; the emptied
        // summary leaves the last line with just the size.
        if (m_debug.wanted())
            m_debug.Debugdisplay(DebugKind::StationSummary, source(QStringLiteral(" 99")), hexLine());
        summaryLines = false;
        summary.clear();
    }

    if (summaryLines && m_debug.wanted()) {
        m_debug.Debugdisplay(DebugKind::StationSummary, source(u' ' + typeText), summary);
        m_debug.Debugdisplay(DebugKind::StationHex, source(u' ' + typeText), hexLine());
    }
    // One error per datagram at most: a Status cut off inside a field is reported as truncated,
    // while one that ends between two fields before dxGrid is too short.
    if (decoded.truncated)
        reportudperror(QStringLiteral("type %1 message of %2 bytes ends inside a field").arg(typeText, count));
    else if (!complete)
        reportudperror(QStringLiteral("type %1 message of %2 bytes is too short").arg(typeText, count));
    if (m_debug.wanted())
        m_debug.Debugdisplay(DebugKind::AnyDatagram, QStringLiteral("UDP Any"), count + QStringLiteral(" = ") + summary);
}

void StationInterface::onHeartbeat(const HeartbeatMessage &m, QString &summary)
{
    if (m.fields < 1)
        return;
    m_state.stationid = cut(m.id, IdWidth);
    m_program.autoselectprogram(m.id);
    append(summary, m.id);
    // The counts follow the read order: id 1, maximum schema 2, version 3, revision 4. The second
    // is left out of the summary.
    if (m.fields >= 3)
        append(summary, m.version);
    if (m.fields >= 4)
        append(summary, m.revision);
    if (!m_sender)
        return;
    // A Heartbeat without the maximum schema field speaks schema 2 at most.
    const quint32 theirs = m.fields >= 2 ? m.maximumSchema : kStationSchema;
    // Keeps the schema used for answers within what this program can write: 0 becomes 1, and
    // larger values stop at kStationMaxSchema.
    m_sender->schema = std::clamp<quint32>(theirs, 1, kStationMaxSchema);
    emit heartbeatReceived(m, *m_sender);
}

bool StationInterface::onStatus(const StatusMessage &m, QString &summary)
{
    // Acting on half a Status would move the band to "" or drop the DX call.
    if (m.fields < StatusMessage::kFieldsThroughDxGrid)
        return false;
    // The sender's mode has to be fetched before its entry and modebox are overwritten below, as
    // it is compared with the new mode further down.
    StationState &st = m_state;
    // The mode this program was in before this Status.
    const QString previousMode = senderMode();
    // Both are reread from the settings with each Status, which is why setPreviousCall and
    // setPreviousGrid write there as well as to the state.
    st.previouscall = cut(m_settings.text(keys::activityPreviousCall), PreviousCallWidth);
    st.previousgrid = cut(m_settings.text(keys::activityPreviousGrid), PreviousGridWidth);

    st.stationid = cut(m.id, IdWidth);
    // Hertz to megahertz: 14074000 becomes 14.074.
    const double frequency = double(m.dialFrequency) / 1'000'000.0;
    const QString band = cut(bandfromfreq(frequency), BandWidth);
    // With two programs running, the windows follow the one that is shown
    // or whose band or mode has just changed: the operator is busy at that
    // radio. A routine Status from the other radio must not swing the band
    // shown to and fro, which would clear the band activity each time.
    bool shown = true;
    if (StationClient *c = m_sender) {
        // Example: radio A is shown on 20 m and B stays on 40 m, so B's Status changes nothing on
        // screen. When B goes to 15 m, moved is true and B becomes the one shown. A program's
        // first Status always counts as a move.
        const bool moved = c->statusOrder == 0 || (!band.isEmpty() && band != c->band) || m.mode != c->mode;
        shown = !m_current || m_current == c || moved;
        c->frequency = frequency;
        c->udpband = band;
        // udpband may be empty, but band keeps the last real one, so passing through frequency 0
        // and returning to the same band is not taken for a change.
        if (!band.isEmpty())
            c->band = band;
        c->mode = m.mode;
        c->statusOrder = ++m_statusCount;
        if (shown)
            m_current = c;
    }
    emit statusReceived(m, band);

    // The start-up burst passes through dial frequency 0; a frequency outside
    // every band is no reason to leave the band shown.
    if (shown) {
        st.udpfrequency = frequency;
        st.udpband = band;
        // Only a real change is signalled, since a new band clears the band activity.
        if (!band.isEmpty() && band != st.bandbox) {
            st.bandbox = band;
            emit bandChanged(band);
        }
    }

    append(summary, frequencyText(frequency));
    append(summary, cut(m.mode, ModeWidth));
    append(summary, cut(m.dxCall, CallWidth));
    append(summary, cut(m.report, ReportWidth));
    append(summary, cut(m.txMode, ModeWidth));
    append(summary, cut(m.deCall, CallWidth));
    append(summary, cut(m.deGrid, GridWidth));
    append(summary, cut(m.dxGrid, GridWidth));
    if (shown)
        st.udpmode = cut(m.mode, ModeWidth);
    st.currentcall = cut(m.dxCall, CallWidth);
    st.currentgrid = cut(m.dxGrid, GridWidth);

    const QString mycall = m_settings.text(keys::stationMycall).trimmed();
    // The working call follows the DX call only if the Status comes from the operator's own call
    // and its mode is unchanged. A Status that has just changed mode leaves it alone, except when
    // the new mode is FT4.
    if (!mycall.isEmpty() && m.deCall.trimmed().compare(mycall, Qt::CaseInsensitive) == 0
        && (m.mode == previousMode || m.mode == u"FT4")) {
        st.workingcall = cut(m.dxCall.trimmed(), CallWidth);
        m_debug.setlabelcaption(QStringLiteral("Label14"), st.workingcall);
        emit workingCallChanged(st.workingcall);
    }

    // Forgetting the grid means that the same grid, sent again later, counts as new and is checked
    // again.
    if (m.dxGrid.isEmpty()) {
        setPreviousGrid(QString());
        emit statusGridCleared();
    }
    // The length test comes before the digit test, which reads places 3 and 4. Grids of six
    // characters are not checked here.
    if (m.dxGrid != st.previousgrid && m.dxGrid.size() == 4 && !hasHexLetterInDigitPlace(m.dxGrid)) {
        setPreviousGrid(m.dxGrid);
        emit statusGridToCheck(m.dxGrid);
    }
    // Compared on the kept width: a longer call would otherwise count as new
    // with every Status.
    if (cut(m.dxCall, PreviousCallWidth) != st.previouscall) {
        // Stored even if the call proves implausible, so the same text is not tested again with
        // the next Status. A call of 12 characters is stored as its first 10 and compared as
        // those.
        setPreviousCall(cut(m.dxCall, PreviousCallWidth));
        if (DecodeTextParser::isplausiblecall(m.dxCall))
            emit statusCallToCheck(cut(m.dxCall, CallWidth));
    }

    // Sets modebox and signals the mode with each Status of the program shown, even when nothing
    // has changed.
    if (shown)
        showMode(m.mode);
    return true;
}

bool StationInterface::onDecode(const DecodeMessage &m, QString &summary)
{
    // Nothing of the state is touched until the message text is known to be there; the flags
    // behind it may be missing.
    if (m.fields < DecodeMessage::kFieldsThroughMessage)
        return false;
    StationState &st = m_state;
    st.stationid = cut(m.id, IdWidth);
    st.decodeseen = true;
    // Milliseconds to whole seconds: 12:30:15 is 45015000 ms and goes in as 45015. An invalid time
    // gives an empty text.
    st.decodetime = m.time.isValid() ? hhmmss(m.time.msecsSinceStartOfDay() / 1000) : QString();
    st.decodesnr = cut(QString::number(m.snr), NumberWidth);
    st.decodedt.clear();
    st.decodedf = cut(QString::number(m.deltaFrequency), NumberWidth);
    // Asked once, so the debug lines of one decode are written together or not at all, and their
    // texts are not built for nothing.
    const bool lines = m_debug.wanted();
    if (lines)
        m_debug.Debugdisplay(DebugKind::StationSummary, source(QStringLiteral(" 2")),
                             QStringLiteral("2: Time ") + st.decodetime + QStringLiteral(", dB ") + st.decodesnr
                                 + QStringLiteral(", dT ") + st.decodedt + QStringLiteral(", dF  ") + st.decodedf);

    st.decodetext = m.message;
    summary = u' ' + st.decodetext;
    if (lines)
        m_debug.Debugdisplay(DebugKind::DecodeText, source(QStringLiteral(" 4")), QStringLiteral("4: :L:") + summary);

    // The values must stand in the order of the members. Band and mode are those of the program
    // that heard the decode, and its short name is given only when more than one program is known.
    ReceivedDecode decode{m,
                          st.decodetime,
                          st.decodesnr,
                          st.decodedf,
                          DecodeTextParser::parsemessage(m.message),
                          senderBand(),
                          senderMode(),
                          clientCount() > 1 && m_sender ? shortName(m_sender->id) : QString(),
                          m_sender ? m_sender->address : QHostAddress()};
    const ParsedDecode &p = decode.parsed;
    if (lines)
        m_debug.Debugdisplay(DebugKind::DecodeWords, source(QStringLiteral(" 7")),
                             QStringLiteral("1:") + p.word1 + QStringLiteral(":2:") + p.word2 + QStringLiteral(":3:")
                                 + p.word3 + QStringLiteral(":4:") + p.word4);
    if (lines && p.multiAnswer)
        m_debug.Debugdisplay(DebugKind::MultiAnswer, source(QStringLiteral(" 4")),
                             QStringLiteral("W:") + p.tocall + QStringLiteral(":DX:") + p.currentcall
                                 + QStringLiteral(":L: ") + m.message + QStringLiteral(":S:") + p.message);
    // Another program's decodes leave the DX call shown alone.
    if (!m_sender || m_sender == m_current) {
        st.currentcall = p.currentcall;
        st.currentgrid = p.currentgrid;
    }
    emit decodeReceived(decode);
    return true;
}

void StationInterface::onQsoLogged(const QsoLoggedMessage &m, QString &summary)
{
    if (m.fields > 0)
        m_state.stationid = cut(m.id, IdWidth);
    // Shortened copies for display; fields the datagram did not contain appear as their initial
    // values. The signal below carries the message uncut.
    m_state.loggedfields = {cut(m.dxCall, CallWidth),
                            cut(m.dxGrid, GridWidth),
                            QString::number(m.txFrequency),
                            cut(m.mode, LoggedTextWidth),
                            cut(m.reportSent, LoggedTextWidth),
                            cut(m.reportReceived, LoggedTextWidth),
                            cut(m.txPower, LoggedTextWidth),
                            cut(m.comments, LoggedCommentWidth),
                            cut(m.name, LoggedTextWidth)};
    // as_const keeps the loop from detaching a shared Qt container.
    for (const QString &field : std::as_const(m_state.loggedfields))
        append(summary, field);
    emit qsoLoggedReceived(m);
}

void StationInterface::onClose(const CloseMessage &m, const QString &summary)
{
    if (m.fields > 0)
        m_state.stationid = cut(m.id, IdWidth);
    m_debug.Debugdisplay(DebugKind::StationSummary, source(QStringLiteral(" 6")),
                         summary + QStringLiteral(" Application terminated = ") + m_state.stationid);
    emit closeReceived(m);
}

bool StationInterface::onLoggedAdif(const LoggedAdifMessage &m, qsizetype datagramSize)
{
    if (m.fields < LoggedAdifMessage::kFieldCount)
        return false;
    m_state.stationid = cut(m.id, IdWidth);
    // Signalled whether or not debugging is on; what follows merely shows the record.
    emit loggedAdifReceived(m);
    if (m_settings.flag(keys::stationDebug)) {
        // Text without an <EOH> mark, in either case of letters, gives no debug line.
        const qsizetype eoh = m.adifText.indexOf(QStringLiteral("<EOH>"), 0, Qt::CaseInsensitive);
        if (eoh >= 0)
            m_debug.Debugdisplay(DebugKind::LoggedAdif, source(QStringLiteral("Log")),
                                 QString::number(datagramSize) + QStringLiteral(" = ") + m.adifText.mid(eoh + 6));
    }
    return true;
}

void StationInterface::reportudperror(const QString &error)
{
    m_debug.Debugdisplay(DebugKind::Socket, QStringLiteral("UDP Exptn"), QStringLiteral("UDP Error ") + error);
    // The debug line is written in any case, but the operator sees a dialog only with station
    // debugging switched on.
    if (m_settings.flag(keys::stationDebug))
        m_dialogs.showconfirm(QStringLiteral("UDP Exptn ") + error, 2, QColor(Qt::yellow));
}

void StationInterface::setPreviousCall(const QString &call)
{
    m_state.previouscall = cut(call, PreviousCallWidth);
    // Saves the shortened text, so the value read back with the next Status equals the one in the
    // state.
    m_settings.setText(keys::activityPreviousCall, m_state.previouscall);
}

void StationInterface::setPreviousGrid(const QString &grid)
{
    // Called with an empty text as well, which clears the grid in both places.
    m_state.previousgrid = cut(grid, PreviousGridWidth);
    m_settings.setText(keys::activityPreviousGrid, m_state.previousgrid);
}
