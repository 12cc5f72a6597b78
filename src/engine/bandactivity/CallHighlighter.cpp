#include "CallHighlighter.h"
#include "BandActivity.h"
#include "settings/Settings.h"
#include "station/StationTalkBack.h"

namespace {
QString givenKey(const QString &clientId, const QHostAddress &address, const QString &call)
{
    return clientId + u'|' + address.toString() + u'|' + call;
}
} // namespace

CallHighlighter::CallHighlighter(BandActivity &band, StationTalkBack &talkBack, Settings &settings, QObject *parent)
    : QObject(parent), m_band(band), m_talkBack(talkBack), m_settings(settings)
{
    connect(&m_band, &BandActivity::senderJudged, this, &CallHighlighter::onJudged);
}

bool CallHighlighter::enabled() const { return m_settings.flag(keys::udpHighlightCalls); }

void CallHighlighter::setEnabled(bool on)
{
    m_settings.setFlag(keys::udpHighlightCalls, on);
    if (!on)
        clearHighlights();
}

std::pair<QColor, QColor> CallHighlighter::coloursOf(ColourReason verdict, const ActivityPalette &palette)
{
    const CellStyle style = activitycolours::reasonStyle(verdict, palette);
    return {style.brush, style.text};
}

void CallHighlighter::onJudged(const QStringList &row, const DecodeOrigin &origin)
{
    const QString &clientId = origin.decode.id;
    // Checked first: a decode nobody can be told about costs nothing more.
    if (!m_talkBack.reachable(clientId, origin.address, StationMessageType::HighlightCallsign) || !enabled())
        return;
    // A new period: the colours and options may have been changed meanwhile,
    // and every call may be coloured once more.
    if (origin.decode.time != m_period || !m_context) {
        m_period = origin.decode.time;
        m_thisPeriod.clear();
        m_palette = m_band.palette();
        m_context = m_band.colourContext();
    }
    // The call being worked moves with every Status.
    m_context->workingcall = m_band.workingCall();
    const QString call = row.value(actcols::from);
    const ColourReason verdict = activitycolours::senderVerdict(row, *m_context);
    const QString key = givenKey(clientId, origin.address, call);
    const QString sentKey = key + u'|' + QString::number(int(verdict));
    if (m_thisPeriod.contains(sentKey))
        return;
    const auto [background, foreground] = coloursOf(verdict, m_palette);
    if (!m_talkBack.highlight(clientId, origin.address, call, background, foreground))
        return;
    m_thisPeriod.insert(sentKey);
    if (m_given.size() < kMaxRemembered)
        m_given.insert(key, Given{clientId, origin.address, call});
}

int CallHighlighter::clearHighlights()
{
    int cleared = 0;
    for (const Given &g : std::as_const(m_given))
        if (m_talkBack.highlight(g.clientId, g.address, g.call, QColor(), QColor()))
            ++cleared;
    m_given.clear();
    m_thisPeriod.clear();
    m_context.reset();
    return cleared;
}
