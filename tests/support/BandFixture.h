#pragma once
#include "EngineFixture.h"
#include "core/RowCodec.h"
#include "station/StationEncoder.h"
#include "support/LinkOutbox.h"
#include "support/SoundPlayer.h"

// A whole engine on a temporary program folder, station Q7ABC on 20 m FT8,
// with a small log, a sound recorder and a link recorder.
struct BandFixture : EngineFixture
{
    struct Sounds : SoundPlayer
    {
        QList<int> played;
        void Playsound(SoundCue n) override { played << int(n); }
    };
    struct Outbox : LinkOutbox
    {
        QStringList sent; // "port|text"
        void SendUDPMessage(const QString &port, const QString &text) override { sent << port + u'|' + text; }
    };

    Sounds sounds;
    Outbox outbox;

    BandFixture()
    {
        engine.settings.setText(u"Station", u"Mycall", QStringLiteral("Q7ABC"));
        engine.settings.setText(u"Station", u"Mygrid", QStringLiteral("QF22"));
        engine.band.setSoundPlayer(sounds);
        engine.autoLogger.setOutbox(&outbox);
        engine.log.table().setlogcolumns();
    }

    // A log row: call, band, mode, grid.
    void addQso(const char *call, const char *band, const char *mode, const char *grid = "",
                const char *date = "2024/01/02", const char *time = "1200")
    {
        add({{QsoField::call, call},
             {QsoField::band, band},
             {QsoField::mode, mode},
             {QsoField::gridsquare, grid},
             {QsoField::qso_date, date},
             {QsoField::time_on, time}});
    }

    void feed(const QByteArray &datagram) { engine.station.processudpdatagram(datagram); }

    void status(quint64 hz = 14074000, const QString &mode = QStringLiteral("FT8"))
    {
        StatusMessage s;
        s.id = QStringLiteral("WSJT-X");
        s.dialFrequency = hz;
        s.mode = mode;
        s.deCall = QStringLiteral("Q7ABC");
        s.deGrid = QStringLiteral("QF22");
        feed(StationEncoder::encode(s));
    }

    void decode(const QString &text, int snr = -10, const QTime &time = QTime(12, 0, 15))
    {
        DecodeMessage d;
        d.id = QStringLiteral("WSJT-X");
        d.isNew = true;
        d.time = time;
        d.snr = snr;
        d.deltaFrequency = 1200;
        d.mode = QStringLiteral("~");
        d.message = text;
        feed(StationEncoder::encode(d));
    }

    void loggedAdif(const QString &adif)
    {
        LoggedAdifMessage m;
        m.id = QStringLiteral("WSJT-X");
        m.adifText = adif;
        feed(StationEncoder::encode(m));
    }

    // The last band activity row as "From C Band Mode G PX".
    QString lastRowFlags() const
    {
        const ActivityTableModel &t = engine.band.activity;
        const int r = t.rows() - 1;
        QStringList parts;
        for (int c : {actcols::from, actcols::c, actcols::band, actcols::mode, actcols::g, actcols::px})
            parts << t.cell(r, c);
        return parts.join(u'|');
    }
};
