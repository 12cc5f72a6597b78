/*
 * Checks how the log's QSOs are counted per DXCC entity, band and mode, and how that count reaches
 * decodes, cell colours, the sound cue, the call check and the activity filter. Tests that need a
 * log build their own BandFixture, load the test country file into it and then add QSOs, so no log
 * state passes from one test to the next. Answers of the index are turned into short strings by
 * the show() helpers, which keeps a whole answer in one comparison. Entity numbers are looked up
 * by call, so no test depends on the order of the country file.
 */
#include "BandFixture.h"
#include "TestRegistry.h"
#include "bandactivity/ActivityColours.h"
#include "dxcc/EntityIndex.h"

#include <QFile>
#include <QTest>

namespace {
// The engine reads the test's country file from its program folder: it is
// dated 2099, so it is newer than any packaged one.
void useTestCountries(EngineFixture &f)
{
    // QFile::copy does not overwrite, so the fixture folder must not hold a cty.dat yet. A failing
    // check returns from this helper only; the calling test runs on.
    QVERIFY(QFile::copy(QStringLiteral(TAV_TEST_DATA "/dxcc/cty.dat"), f.dir.filePath(QStringLiteral("cty.dat"))));
    QVERIFY(f.engine.loadCountries());
    QCOMPARE(f.engine.countries.version(), QStringLiteral("2099-12-31"));
    // The debug window names the file in use.
    QVERIFY(f.engine.debug.labelCaption(QStringLiteral("LabelCountryFile")).endsWith(QStringLiteral("cty.dat of 2099-12-31 (12 entities)")));
}

// Four digits in the order any, onBand, inMode, confirmed: "1101" is an entity worked on this
// band, not in this mode, and confirmed.
QString show(const EntityIndex::Worked &w)
{
    return QStringLiteral("%1%2%3%4").arg(w.any).arg(w.onBand).arg(w.inMode).arg(w.confirmed);
}

// Gives one part per band as worked/confirmed, so "20=2/1" means two entities worked on 20 m and
// one of them confirmed. The total over all bands has an empty band name and is shown as "all".
QString show(const std::vector<EntityIndex::BandTotal> &totals)
{
    QStringList parts;
    for (const EntityIndex::BandTotal &t : totals)
        parts << (t.band.isEmpty() ? QStringLiteral("all") : t.band) + u'=' + QString::number(t.worked) + u'/'
                     + QString::number(t.confirmed);
    return parts.join(u' ');
}

// Goes through the engine's own country list, so the number fits the entityIndex of the same
// engine.
int entityOf(const Engine &e, const char *call)
{
    return e.countries.lookup(std::string_view(call)).entity;
}
} // namespace

class TestEntityIndex : public QObject
{
    Q_OBJECT
private slots:
    void confirmedQsos_data()
    {
        QTest::addColumn<QString>("received");
        QTest::addColumn<QString>("extras");
        QTest::addColumn<bool>("confirmed");
        QTest::newRow("card") << "Y" << "" << true;
        QTest::newRow("bureau") << "B" << "" << true;
        QTest::newRow("eQSL") << "E" << "" << true;
        QTest::newRow("direct, lower case") << "d" << "" << true;
        QTest::newRow("no") << "N" << "" << false;
        QTest::newRow("requested") << "R" << "" << false;
        QTest::newRow("nothing") << "" << "" << false;
        // The CQZ field in front makes sure that the LoTW field is also found when it is not the
        // first.
        QTest::newRow("LoTW") << "" << "<CQZ:2>14 <LOTW_QSL_RCVD:1>Y" << true;
        QTest::newRow("LoTW, lower case") << "" << "<lotw_qsl_rcvd:1>y" << true;
        QTest::newRow("LoTW not yet") << "" << "<LOTW_QSL_RCVD:1>N" << false;
        QTest::newRow("LoTW sent only") << "" << "<LOTW_QSL_SENT:1>Y" << false;
        // The tag claims nine characters but one is left; the value is then what is there, "Y",
        // and still counts.
        QTest::newRow("length past the end") << "" << "<LOTW_QSL_RCVD:9>Y" << true;
        // Without a length and a closing bracket there is no field, so the Y in it confirms
        // nothing.
        QTest::newRow("broken tag") << "" << "<LOTW_QSL_RCVD Y" << false;
    }
    void confirmedQsos()
    {
        QFETCH(QString, received);
        QFETCH(QString, extras);
        QFETCH(bool, confirmed);
        QCOMPARE(EntityIndex::confirmedRow(received.toStdString(), extras.toStdString()), confirmed);
    }

    void workedAndConfirmedByBandAndMode()
    {
        BandFixture f;
        useTestCountries(f);
        f.addQso("K1ABC", "20", "FT8");
        f.add({{QsoField::call, "VE3ABC"}, {QsoField::band, "40"}, {QsoField::mode, "FT8"}, {QsoField::qsl_rcvd, "B"}});
        QsoRecord lotw = tavtest::qso({{QsoField::call, "F5ABC"}, {QsoField::band, "20"}, {QsoField::mode, "CW"}});
        // A LoTW confirmation is kept in the extras text and not in qsl_rcvd, so this QSO covers
        // the second way to be confirmed.
        lotw.extras = "<LOTW_QSL_RCVD:1>Y";
        f.add(lotw);
        f.addQso("KH6ABC/MM", "20", "FT8"); // no entity
        f.addQso("W1XYZ/P", "160", "FT4");  // the same entity again
        const Engine &e = f.engine;
        const EntityIndex &index = e.entityIndex;
        // K1ABC itself was worked on 20 in FT8 but without a QSL, so only the last digit is 0.
        QCOMPARE(show(index.worked(entityOf(e, "K1ABC"), "20", "FT8")), QStringLiteral("1110"));
        QCOMPARE(show(index.worked(entityOf(e, "K1ABC"), "40", "CW")), QStringLiteral("1000"));
        // The mode digit comes from W1XYZ/P, worked in FT4 on 160; band and mode are judged apart,
        // not as a pair.
        QCOMPARE(show(index.worked(entityOf(e, "K1ABC"), "80", "FT4")), QStringLiteral("1010"));
        // Canada was confirmed on 40, and that counts although the question is about 20.
        QCOMPARE(show(index.worked(entityOf(e, "VE3ABC"), "20", "FT8")), QStringLiteral("1011"));
        QCOMPARE(show(index.worked(entityOf(e, "F5ABC"), "20", "FT8")), QStringLiteral("1101"));
        // Asked without /MM the call has an entity, and 0000 shows that the /MM QSO was not
        // counted for it.
        QCOMPARE(show(index.worked(entityOf(e, "KH6ABC"), "20", "FT8")), QStringLiteral("0000"));
        // An entity of -1 stands for none and must be answered with zeros.
        QCOMPARE(show(index.worked(-1, "20", "FT8")), QStringLiteral("0000"));
        // All bands first, then by wavelength.
        QCOMPARE(show(index.totals()), QStringLiteral("all=3/2 160=1/0 40=1/1 20=2/1"));
    }

    // Every change of the log leaves the index as a fresh count of the log would be.
    void keptInStepWithTheLog()
    {
        BandFixture f;
        useTestCountries(f);
        // These become rows 1 to 5 in this order; the row numbers below rely on it.
        for (const char *call : {"K1ABC", "VE3ABC", "F5ABC", "UA9ABC", "3D2ABC"})
            f.addQso(call, "20", "FT8");
        LogTable &t = f.engine.log.table();
        // Counts the same table from nothing with a second index. Comparing with it catches an
        // update that the engine's index missed or applied twice.
        const auto fresh = [&] { return show(EntityIndex(t, f.engine.countries).totals()); };
        QCOMPARE(show(f.engine.entityIndex.totals()), QStringLiteral("all=5/0 20=5/0"));

        // One edit each of call, QSL and band: the old entity or band must lose the row as well as
        // the new one gain it.
        t.setCell(2, logcols::colcall, u"PJ4/K1ABC"); // VE3ABC becomes Bonaire
        t.setCell(3, logcols::colqslrx, u"Y");
        t.setCell(4, logcols::colband, u"40");
        QCOMPARE(show(f.engine.entityIndex.totals()), fresh());
        // UA9ABC moved to 40, which leaves four entities on 20, of which F5ABC in row 3 is now
        // confirmed.
        QCOMPARE(show(f.engine.entityIndex.totals()), QStringLiteral("all=5/1 40=1/0 20=4/1"));
        QCOMPARE(f.engine.entityIndex.entityOfRow(2), entityOf(f.engine, "PJ4ABC"));

        // A row without an entity still takes a row number, so it must not shift the rows counted
        // after it.
        f.addQso("JA1ABC", "20", "FT8"); // no such entity in the test file
        f.addQso("VP9ABC", "15", "FT8");
        QCOMPARE(show(f.engine.entityIndex.totals()), fresh());

        t.removeRows(t.rowCount() - 1, 1); // the last row
        QCOMPARE(show(f.engine.entityIndex.totals()), fresh());
        // Takes out K1ABC and PJ4/K1ABC. France, Asiatic Russia and 3D2ABC's entity remain, giving
        // 3/1 below; the JA1ABC row adds nothing.
        t.removeRows(1, 2); // rows in the middle move up
        QCOMPARE(show(f.engine.entityIndex.totals()), fresh());
        QCOMPARE(show(f.engine.entityIndex.totals()), QStringLiteral("all=3/1 40=1/0 20=2/1"));
    }

    // A big log is counted between events; a question asked meanwhile is answered whole.
    void aBigLogIsCountedInSlices()
    {
        BandFixture f;
        useTestCountries(f);
        LogTable &t = f.engine.log.table();
        // Odd numbers give K1ABC and multiples of three give 40, so both entities land on both
        // bands within each six QSOs.
        for (int i = 0; i < 3000; ++i)
            f.addQso(i % 2 ? "K1ABC" : "F5ABC", i % 3 ? "20" : "40", "FT8");
        EntityIndex sliced(t, f.engine.countries, nullptr, 500);
        QVERIFY(sliced.building());
        // The question arrives before the event loop has run, so the index must finish its count
        // at once; building() is false afterwards.
        QCOMPARE(show(sliced.worked(entityOf(f.engine, "F5ABC"), "40", "FT8")), QStringLiteral("1110"));
        QVERIFY(!sliced.building());
        EntityIndex later(t, f.engine.countries, nullptr, 500);
        // Nothing is asked of this index, so the waiting loop, which handles events, has to bring
        // the count to its end.
        QTRY_VERIFY(!later.building());
        QCOMPARE(show(later.totals()), QStringLiteral("all=2/0 40=2/0 20=2/0"));
    }

    // The band activity judges each decode's entity against the log.
    void decodesShowTheirEntity()
    {
        BandFixture f;
        useTestCountries(f);
        const QString cue = f.dir.filePath(QStringLiteral("newone.mp3"));
        // Opening for writing creates an empty cue file, and the temporary QFile closes it at the
        // end of the statement.
        QFile(cue).open(QIODevice::WriteOnly);
        f.engine.settings.setFlag(u"Sounds", u"Active", true);
        f.engine.settings.setText(u"Sounds", u"New DXCC", cue);
        f.engine.settings.setFlag(u"UDP", u"New DXCC alert", true);
        // Relative to 20 m FT8 these make the United States fully worked, Asiatic Russia new on
        // the band and Bonaire new in the mode.
        f.addQso("K1ABC", "20", "FT8");
        f.addQso("UA9ABC", "40", "FT8");
        f.addQso("PJ4A", "20", "CW");
        f.status();
        struct Case
        {
            // The dx mark is D for a new entity, DB for new on the band, DM for new in the mode,
            // and empty for worked or no entity.
            const char *message, *dx, *entity;
            bool cue;
        };
        const Case cases[] = {
            {"CQ F5ABC JN18", "D", "France", true},
            {"CQ W1XYZ FN42", "", "United States", false},
            {"CQ UA0ZZ NO11", "DB", "Asiatic Russia", true},
            {"CQ PJ4B FK52", "DM", "Bonaire", false},
            {"CQ K1ABC/MM", "", "", false},
            {"CQ QQ1XYZ", "", "", false},
        };
        const ActivityTableModel &rows = f.engine.band.activity;
        for (const Case &c : cases) {
            // Cleared for each case, so that a cue of an earlier decode is not taken for this one.
            f.sounds.played.clear();
            f.decode(QString::fromLatin1(c.message));
            const int r = rows.rows() - 1;
            QCOMPARE(rows.cell(r, actcols::dx), QString::fromLatin1(c.dx));
            QCOMPARE(rows.cell(r, actcols::entity), QString::fromLatin1(c.entity));
            QCOMPARE(f.sounds.played.contains(int(SoundCue::NewDxcc)), c.cue);
        }
        // The calls heard list names the entity.
        const ActivityTableModel &heard = f.engine.band.callsHeard;
        QCOMPARE(heard.cell(heard.findSorted(QStringLiteral("F5ABC")), callcols::entity), QStringLiteral("France"));

        // A new entity is painted in its own colour, ahead of the new call and new grid it also is.
        ActivityPalette p = ActivityPalette::fromSettings(f.engine.settings);
        const ActivityContext ctx;
        // The six cases added one row each, so France, the first, is six from the end; Asiatic
        // Russia is at 4 and Bonaire at 3.
        const QStringList france = rows.row(rows.rows() - 6);
        QCOMPARE(activitycolours::activityCell(france, actcols::from, p, ctx).reason, ColourReason::newEntity);
        QCOMPARE(activitycolours::activityCell(france, actcols::from, p, ctx).brush, p.newEntity);
        QCOMPARE(activitycolours::activityCell(rows.row(rows.rows() - 4), actcols::from, p, ctx).reason,
                 ColourReason::newEntityOnBand);
        QCOMPARE(activitycolours::activityCell(rows.row(rows.rows() - 3), actcols::from, p, ctx).reason,
                 ColourReason::newEntityInMode);

        // Logged, the entity is worked at its next decode; the cue stays quiet.
        f.sounds.played.clear();
        // The next decode is another French call, which shows that the entity and not the call is
        // what became worked.
        f.loggedAdif(QStringLiteral("<call:5>F5ABC <gridsquare:4>JN18 <mode:3>FT8 <qso_date:8>20240315 "
                                    "<time_on:6>120000 <band:3>20m <eor>"));
        f.decode("CQ F6XYZ JN18");
        QCOMPARE(rows.cell(rows.rows() - 1, actcols::dx), QString());
        QCOMPARE(rows.cell(rows.rows() - 1, actcols::entity), QStringLiteral("France"));
        QVERIFY(!f.sounds.played.contains(int(SoundCue::NewDxcc)));

        // With the alert box off a new entity is painted but not sounded.
        f.engine.settings.setFlag(u"UDP", u"New DXCC alert", false);
        // Nothing was logged for this entity, so the mark is still D and the silence can only come
        // from the setting.
        f.decode("CQ VP9XYZ FM72", -10, QTime(12, 0, 30));
        QCOMPARE(rows.cell(rows.rows() - 1, actcols::dx), QStringLiteral("D"));
        QVERIFY(!f.sounds.played.contains(int(SoundCue::NewDxcc)));
    }

    // The call check names the entity, its zones and where it lies from the station.
    void theCallCheckNamesTheEntity_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("myGrid");
        QTest::addColumn<QString>("entity");
        QTest::newRow("new, from FN42") << "F5ABC" << "FN42" << "France (F) · CQ 14 · ITU 27 · EU · 5,618 km · 59° · new DXCC";
        // Without a usable own grid the distance and bearing are left out; the next row does the
        // same with "GRID", which is no locator.
        QTest::newRow("worked, no grid") << "W1XYZ" << "" << "United States (K) · CQ 5 · ITU 8 · NA · worked";
        QTest::newRow("confirmed, own place") << "VE3ABC/P" << "GRID" << "Canada (VE) · CQ 5 · ITU 9 · NA · confirmed";
        // The zones and continent differ from those of W1XYZ in the same entity, as the country
        // file can override them for a call.
        QTest::newRow("entry overrides") << "W7ABC" << "FN42" << "United States (K) · CQ 3 · ITU 6 · OC · 3,913 km · 290° · worked";
        QTest::newRow("no entity") << "K1ABC/MM" << "FN42" << "";
    }
    void theCallCheckNamesTheEntity()
    {
        QFETCH(QString, call);
        QFETCH(QString, myGrid);
        QFETCH(QString, entity);
        BandFixture f;
        useTestCountries(f);
        f.addQso("K1ABC", "20", "FT8");
        // Confirmed on 40 while the check below asks about 20, so "confirmed" holds for the entity
        // on whatever band.
        f.add({{QsoField::call, "VE3XYZ"}, {QsoField::band, "40"}, {QsoField::mode, "FT8"}, {QsoField::qsl_rcvd, "Y"}});
        f.engine.settings.setText(u"Station", u"Mygrid", myGrid);
        QCOMPARE(f.engine.search.callcheck(call, {QStringLiteral("20"), QStringLiteral("FT8")}).entity, entity);
    }

    void theNewDxccFilterShowsOnlyNewEntities()
    {
        BandFixture f;
        useTestCountries(f);
        f.addQso("K1ABC", "20", "FT8");
        f.status();
        f.engine.band.filter = ActivityFilter{};
        f.engine.band.filter.all = false;
        f.engine.band.filter.newDxcc = true;
        // In the third message the sender is VE3XYZ and K1ABC is the one called; the filter must
        // judge the sender.
        for (const char *m : {"CQ W1XYZ FN42", "CQ F5ABC JN18", "K1ABC VE3XYZ FN03", "CQ W2XYZ FN30"})
            f.decode(QString::fromLatin1(m));
        const ActivityTableModel &rows = f.engine.band.activity;
        QStringList shown;
        // Skips rows without a sender and the "----" rows, which are not decodes.
        for (int r = 0; r < rows.rows(); ++r)
            if (!rows.cell(r, actcols::from).isEmpty() && rows.cell(r, actcols::message) != u"----")
                shown << rows.cell(r, actcols::from);
        QCOMPARE(shown, (QStringList{"F5ABC", "VE3XYZ"}));
    }
};

// The moc include after this is needed because a class with Q_OBJECT is defined in a .cpp file.
TAV_TEST(TestEntityIndex)
#include "TestEntityIndex.moc"
