#pragma once
#include "EngineFixture.h"
#include "core/RowCodec.h"
#include "StationDatagrams.h"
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
        feed(datagrams::status(datagrams::kRig1, hz, mode));
    }

    void decode(const QString &text, int snr = -10, const QTime &time = QTime(12, 0, 15))
    {
        DecodeMessage d = datagrams::decodeMessage(datagrams::kRig1, text, time);
        d.snr = snr;
        feed(StationEncoder::encode(d));
    }

    void loggedAdif(const QString &adif) { feed(datagrams::loggedAdif(datagrams::kRig1, adif)); }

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
