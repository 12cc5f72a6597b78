#include "CallHighlighter.h"
#include "BandActivity.h"
#include "settings/Settings.h"
#include "station/StationTalkBack.h"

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
    // Each program has periods of its own (FT8 beside FT4): a new one lets
    // its calls be coloured once more, and takes the colours and options
    // anew, as they may have been changed meanwhile.
    if (m_periods.size() > kMaxPrograms)
        m_periods.clear(); // only what was sent lately is forgotten
    const QString program = clientId + u'|' + origin.address.toString();
    Period &period = m_periods[program];
    if (origin.decode.time != period.time || !m_context) {
        period.time = origin.decode.time;
        period.sent.clear();
        m_palette = m_band.palette();
        m_context = m_band.colourContext();
    }
    // The call being worked moves with every Status.
    m_context->workingcall = m_band.workingCall();
    const QString call = row.value(actcols::from);
    const ColourReason verdict = activitycolours::senderVerdict(row, *m_context);
    const QString sentKey = call + u'|' + QString::number(int(verdict));
    if (period.sent.contains(sentKey))
        return;
    const auto [background, foreground] = coloursOf(verdict, m_palette);
    if (!m_talkBack.highlight(clientId, origin.address, call, background, foreground))
        return;
    period.sent.insert(sentKey);
    if (m_given.size() < kMaxRemembered)
        m_given.insert(program + u'|' + call, Given{clientId, origin.address, call});
}

int CallHighlighter::clearHighlights()
{
    int cleared = 0;
    for (const Given &g : std::as_const(m_given))
        if (m_talkBack.highlight(g.clientId, g.address, g.call, QColor(), QColor()))
            ++cleared;
    m_given.clear();
    m_periods.clear();
    m_context.reset();
    return cleared;
}
