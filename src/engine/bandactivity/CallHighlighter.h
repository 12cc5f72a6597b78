#pragma once
#include "ActivityColours.h"
#include "station/StationInterface.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QTime>
#include <optional>

class BandActivity;
class Settings;
class StationTalkBack;

// Colours each sender in the station program's own band activity the way
// this program's band activity colours its row (new call, new grid, new on
// the band, worked before, alert call ...), at most once per call and
// verdict in a period. "Clear highlights" takes back every colour given.
class CallHighlighter : public QObject
{
    Q_OBJECT
public:
    // Calls remembered for "Clear highlights": far more than a day on the
    // busiest band; a flood of made-up calls stops being remembered here.
    static constexpr int kMaxRemembered = 50000;
    // Programs whose periods are kept apart; more are not run on one computer.
    static constexpr int kMaxPrograms = 64;

    CallHighlighter(BandActivity &band, StationTalkBack &talkBack, Settings &settings, QObject *parent = nullptr);

    // [UDP] "Highlight calls"; switched off, the colours given are taken back.
    bool enabled() const;
    void setEnabled(bool on);
    // Sends the clearing form for every call highlighted; the number of calls.
    int clearHighlights();
    int highlightedCount() const { return int(m_given.size()); }

    // The colours of a verdict: its band activity brush, and black or white
    // text, whichever reads better on it.
    static std::pair<QColor, QColor> coloursOf(ColourReason verdict, const ActivityPalette &palette);

private:
    void onJudged(const QStringList &row, const DecodeOrigin &origin);

    struct Given
    {
        QString clientId;
        QHostAddress address;
        QString call;
    };
    BandActivity &m_band;
    StationTalkBack &m_talkBack;
    Settings &m_settings;
    // Calls coloured since the last clearing, by client and call.
    QHash<QString, Given> m_given;
    // Per program: its period, and the calls and verdicts sent in it.
    struct Period
    {
        QTime time;
        QSet<QString> sent;
    };
    QHash<QString, Period> m_periods;
    ActivityPalette m_palette;
    std::optional<ActivityContext> m_context; // of this period
};
