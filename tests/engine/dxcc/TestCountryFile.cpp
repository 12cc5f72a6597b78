/*
 * Tests the reading of country files and the answers drawn from them, along with the grid,
 * distance and heading functions. A file is loaded or parsed into entities with their prefixes,
 * and a call is then looked up to an entity index plus zones, continent and place, which may be
 * overridden for a single prefix or call. Most tests use a small test file with known contents;
 * others write their own files to a temporary folder to check damaged text, the choice between two
 * files and rereading after a change. One test reads the installed package file and is skipped
 * where that is absent.
 */
#include "TestRegistry.h"
#include "dxcc/CountryFile.h"
#include "dxcc/Geo.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {
QString testFile()
{
    return QStringLiteral(TAV_TEST_DATA "/dxcc/cty.dat");
}

// A failed QVERIFY here returns only from this helper, and the calling test runs on. The file is
// closed when f goes out of scope, so the text is complete on disk before the caller reads it.
void writeFile(const QString &path, const QByteArray &text)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(text);
}

// A file with a single entity whose version is carried as an exact call: "20230502" gives
// "=VER20230502", which the reader reports as 2023-05-02.
QByteArray withVersion(const char *date)
{
    return QByteArray("Canada: 05: 09: NA: 44.35: 78.75: 5.0: VE:\n    VE,=VER") + date + ";\n";
}
} // namespace

class TestCountryFile : public QObject
{
    Q_OBJECT
private slots:
    void readsTheTestFile()
    {
        CountryFile countries;
        QString error;
        QVERIFY2(countries.load(testFile(), &error), qPrintable(error));
        // Sicily is marked "*": it counts only for other awards, not as an entity.
        QCOMPARE(countries.entityCount(), 12);
        QCOMPARE(countries.version(), QStringLiteral("2099-12-31"));
        QVERIFY(countries.description().contains(QStringLiteral("of 2099-12-31 (12 entities)")));
        // lookup gives an index into the entities, not the entity itself.
        const Entity &usa = countries.entity(countries.lookup(QStringView(u"K1ABC")).entity);
        QCOMPARE(usa.name, QStringLiteral("United States"));
        QCOMPARE(usa.prefix, QStringLiteral("K"));
        QCOMPARE(usa.latitude, 37.53);
        QCOMPARE(usa.longitude, -91.67); // the file writes west as positive
    }

    // Each row gives a call and the expected entity, zones and continent. The rows are arranged by
    // rule: prefixes and overrides first, then exact calls, parts around a slash, marks in the
    // call, and calls that belong nowhere.
    void lookup_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("entity"); // empty: none
        QTest::addColumn<int>("cq");
        QTest::addColumn<int>("itu");
        QTest::addColumn<QString>("continent");

        QTest::newRow("plain prefix") << "K1ABC" << "United States" << 5 << 8 << "NA";
        // KH6 is preferred to the shorter K that also fits.
        QTest::newRow("longest prefix wins") << "KH6XYZ" << "Hawaii" << 31 << 61 << "OC";
        QTest::newRow("lower case") << "kh6xyz" << "Hawaii" << 31 << 61 << "OC";
        // The entity's zones are 5 and 8; this prefix brings its own 4 and 7 without changing the
        // entity.
        QTest::newRow("zone overrides") << "AA1ABC" << "United States" << 4 << 7 << "NA";
        QTest::newRow("continent override") << "W7XYZ" << "United States" << 3 << 6 << "OC";
        // A call listed whole is found before its slash is taken apart, so KH2 does not decide
        // here.
        QTest::newRow("exact call before prefix") << "KH2/N0ABC" << "United States" << 5 << 8 << "NA";
        QTest::newRow("exact call of an island") << "3D2C" << "Conway Reef" << 32 << 56 << "OC";
        QTest::newRow("same prefix, other entity") << "3D2ABC" << "Fiji" << 32 << 56 << "OC";
        // Rotuma is found although the call ends in "/P"; the next row, not listed as an exact
        // call, stays with Fiji like any other 3D2.
        QTest::newRow("exact call with /P") << "3D2AG/P" << "Rotuma Island" << 32 << 56 << "OC";
        QTest::newRow("/P kept where it is") << "3D2XX/P" << "Fiji" << 32 << 56 << "OC";
        QTest::newRow("/M") << "K1ABC/M" << "United States" << 5 << 8 << "NA";
        QTest::newRow("/QRP") << "F5ABC/QRP" << "France" << 14 << 27 << "EU";
        QTest::newRow("/A") << "VE3ABC/A" << "Canada" << 5 << 9 << "NA";
        // The part that names a place wins over the home call, whether it stands before or after
        // the slash.
        QTest::newRow("prefix before the call") << "PJ4/K1ABC" << "Bonaire" << 9 << 11 << "SA";
        QTest::newRow("letter prefix before the call") << "F/K1ABC" << "France" << 14 << 27 << "EU";
        QTest::newRow("prefix after the call") << "K1ABC/VP9" << "Bermuda" << 5 << 11 << "NA";
        QTest::newRow("prefix before, /P after") << "PJ4/K1ABC/P" << "Bonaire" << 9 << 11 << "SA";
        // A lone digit after the slash replaces the call area. For K1ABC that stays in the same
        // entity, but UA1ABC/9 is looked up as a UA9 call and moves from European to Asiatic
        // Russia.
        QTest::newRow("call area, same entity") << "K1ABC/4" << "United States" << 5 << 8 << "NA";
        QTest::newRow("call area into Asia") << "UA1ABC/9" << "Asiatic Russia" << 17 << 30 << "AS";
        QTest::newRow("call area into Europe") << "UA9ABC/1" << "European Russia" << 16 << 29 << "EU";
        // LH names no place, so the home call decides.
        QTest::newRow("suffix naming no place") << "K1ABC/LH" << "United States" << 5 << 8 << "NA";
        QTest::newRow("hashed call") << "<K1ABC>" << "United States" << 5 << 8 << "NA";
        QTest::newRow("starred entity falls to its country") << "IT9ABC" << "Italy" << 15 << 28 << "EU";
        QTest::newRow("starred entity's exact call") << "I1SIC" << "Italy" << 15 << 28 << "EU";
        // Stations at sea or in the air count for no entity, so the home call is not used as a
        // fallback.
        QTest::newRow("maritime mobile") << "K1ABC/MM" << "" << 0 << 0 << "";
        QTest::newRow("aeronautical mobile") << "K1ABC/AM" << "" << 0 << 0 << "";
        QTest::newRow("no such prefix") << "QQ1ABC" << "" << 0 << 0 << "";
        QTest::newRow("hashed unknown") << "<...>" << "" << 0 << 0 << "";
        QTest::newRow("empty") << "" << "" << 0 << 0 << "";
        // K alone is a valid prefix, so only the length can make this one fail. The next row
        // likewise starts with K1 and fails for its letter outside ASCII.
        QTest::newRow("too long") << QString(40, u'K') << "" << 0 << 0 << "";
        QTest::newRow("not ASCII") << "K1ÄBC" << "" << 0 << 0 << "";
    }
    void lookup()
    {
        QFETCH(QString, call);
        QFETCH(QString, entity);
        QFETCH(int, cq);
        QFETCH(int, itu);
        QFETCH(QString, continent);
        CountryFile countries;
        QVERIFY(countries.load(testFile()));
        const CallEntity e = countries.lookup(QStringView(call));
        // The index may be used only when the result is valid, so an unknown call is compared as
        // an empty name. Its zones are then 0 and its continent is empty.
        QCOMPARE(e.valid() ? countries.entity(e.entity).name : QString(), entity);
        QCOMPARE(e.cq, cq);
        QCOMPARE(e.itu, itu);
        QCOMPARE(e.continentText(), continent);
    }

    // A prefix can carry its own position as well as zones. W7XYZ gets 44 north, 120 west in place
    // of the position of its entity, with west turned negative as for entities.
    void placeOverride()
    {
        CountryFile countries;
        QVERIFY(countries.load(testFile()));
        const CallEntity e = countries.lookup(std::string_view("W7XYZ"));
        QCOMPARE(e.latitude, 44.0);
        QCOMPARE(e.longitude, -120.0);
    }

    // Reading stops at the first fault and keeps the entities before it. A header fault loses its
    // entity, so one remains; a fault in the prefix list comes after the entity was accepted, so
    // both remain.
    void damagedFiles_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("entities"); // kept before the fault
        QTest::addColumn<QString>("error");
        const QByteArray good = "Fiji: 32: 56: OC: -17.78: -177.92: -12.0: 3D2:\n    3D2;\n";
        QTest::newRow("empty") << QByteArray() << 0 << "no entity";
        QTest::newRow("no ';'") << good + "France: 14: 27: EU: 46.00: -2.00: -1.0: F:\n    F,TM\n" << 1
                                << "line 3: the prefixes are not ended by ';'";
        QTest::newRow("short header") << good + "France: 14: 27:\n    F;\n" << 1
                                      << "line 3: an entity line needs eight fields";
        QTest::newRow("zone no number") << good + "France: xx: 27: EU: 46.00: -2.00: -1.0: F:\n    F;\n" << 1
                                        << "line 3: bad entity line";
        QTest::newRow("override not closed") << good + "France: 14: 27: EU: 46.00: -2.00: -1.0: F:\n    F(14;\n"
                                             << 2 << "line 3: bad prefix \"F(14\"";
        // The form is right but 99 is no zone, so the value is checked as well as the syntax.
        QTest::newRow("zone out of range") << good + "France: 14: 27: EU: 46.00: -2.00: -1.0: F:\n    F(99);\n" << 2
                                           << "line 3: bad prefix \"F(99)\"";
        // The explicit length is needed because the text starts with a zero byte and would
        // otherwise be empty.
        QTest::newRow("binary") << QByteArray("\x00\xff\x01:\x02", 5) << 0 << "line 1: an entity line needs eight fields";
    }
    void damagedFiles()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, entities);
        QFETCH(QString, error);
        CountryFile countries;
        QString why;
        // parse succeeds when at least one entity was read, even if it also reports an error. A
        // caller must look at both to know whether the file was whole.
        QCOMPARE(countries.parse(text, &why), entities > 0);
        QCOMPARE(countries.entityCount(), entities);
        QCOMPARE(why, error);
        // What was read still answers.
        if (entities > 0)
            QVERIFY(countries.lookup(std::string_view("3D2ABC")).valid());
    }

    // Two files may exist, one in the program folder and one from a package. The program folder's
    // own file wins unless the packaged one has a later version, so equal dates go to the own
    // file, and a lone file is taken whatever its date.
    void programFolderFileWhenNewer_data()
    {
        QTest::addColumn<QByteArray>("own"); // empty: none
        QTest::addColumn<QByteArray>("packaged");
        QTest::addColumn<QString>("chosen"); // "own", "packaged" or ""
        QTest::newRow("newer own") << withVersion("20991231") << withVersion("20230502") << "own";
        QTest::newRow("same date") << withVersion("20230502") << withVersion("20230502") << "own";
        QTest::newRow("older own") << withVersion("20200101") << withVersion("20230502") << "packaged";
        QTest::newRow("own only") << withVersion("20200101") << QByteArray() << "own";
        QTest::newRow("packaged only") << QByteArray() << withVersion("20230502") << "packaged";
        QTest::newRow("none") << QByteArray() << QByteArray() << "";
    }
    void programFolderFileWhenNewer()
    {
        QFETCH(QByteArray, own);
        QFETCH(QByteArray, packaged);
        QFETCH(QString, chosen);
        // Two folders, since both files have the same name.
        QTemporaryDir program, share;
        const QString ownPath = program.filePath(QStringLiteral("cty.dat"));
        const QString packagedPath = share.filePath(QStringLiteral("cty.dat"));
        if (!own.isEmpty())
            writeFile(ownPath, own);
        if (!packaged.isEmpty())
            writeFile(packagedPath, packaged);
        const QString expected = chosen == u"own" ? ownPath : chosen == u"packaged" ? packagedPath : QString();
        // The first argument is a folder in which cty.dat is looked for, the second a full file
        // path. With neither file there the answer is empty.
        QCOMPARE(CountryFile::chooseFile(program.path(), packagedPath), expected);
    }

    // A file read before is shared; once changed on disk it is read again.
    void aChangedFileIsReadAgain()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("cty.dat"));
        writeFile(path, withVersion("20230502"));
        CountryFile first, second;
        QVERIFY(first.load(path));
        // The second load of an unchanged file must give the same content as the first.
        QVERIFY(second.load(path));
        QCOMPARE(second.version(), QStringLiteral("2023-05-02"));
        // The new text differs in version, length and number of entities, so an answer from the
        // earlier reading cannot pass the checks below.
        writeFile(path, withVersion("20991231") + "Fiji: 32: 56: OC: -17.78: -177.92: -12.0: 3D2:\n    3D2;\n");
        CountryFile third;
        QVERIFY(third.load(path));
        QCOMPARE(third.version(), QStringLiteral("2099-12-31"));
        QCOMPARE(third.entityCount(), 2);
        QCOMPARE(first.entityCount(), 1); // what was read before stays as it was
    }

    void packagedFileLoadsWhole()
    {
        // The package is optional, and QSKIP leaves the test without counting it as failed.
        if (!QFile::exists(QString::fromLatin1(CountryFile::kPackagedPath)))
            QSKIP("hamradio-files is not installed");
        CountryFile countries;
        QString error;
        QVERIFY2(countries.load(QString::fromLatin1(CountryFile::kPackagedPath), &error), qPrintable(error));
        qInfo("%s", qPrintable(countries.description()));
        // DXCC counts 340 entities; the file may hold a few more or fewer with time.
        QVERIFY(countries.entityCount() >= 330 && countries.entityCount() <= 360);
        QVERIFY(!countries.version().isEmpty());
        // Gives an empty name for an unknown call, so a miss shows as a failed comparison and no
        // invalid index is used.
        const auto name = [&](const char *call) {
            const CallEntity e = countries.lookup(std::string_view(call));
            return e.valid() ? countries.entity(e.entity).name : QString();
        };
        QCOMPARE(name("K1ABC"), QStringLiteral("United States of America"));
        QCOMPARE(name("VE3XYZ"), QStringLiteral("Canada"));
        QCOMPARE(name("JA1ABC"), QStringLiteral("Japan"));
        QCOMPARE(name("UA9ABC"), QStringLiteral("Asiatic Russia"));
        QCOMPARE(name("3D2CR"), QStringLiteral("Conway Reef"));
    }

    // Distances start from the centre of the grid, not its corner. A heading of -1 marks a row
    // whose heading is not checked.
    void distanceAndHeading_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<double>("toLat");
        QTest::addColumn<double>("toLon");
        QTest::addColumn<double>("km");
        QTest::addColumn<double>("heading");
        // FN42 centre (42.5 N, 71 W) to London (51.5 N, 0.1 W): about 5,240 km, heading 53 degrees.
        QTest::newRow("Boston to London") << "FN42" << 51.5 << -0.1 << 5240.0 << 53.2;
        // JJ00 has its centre at 0.5 N, 1 E. Ten degrees of latitude at about 111.2 km each make
        // 1112 km.
        QTest::newRow("due north") << "JJ00" << 10.5 << 1.0 << 1112.0 << 0.0;
        QTest::newRow("due west on the equator") << "JJ00" << 0.5 << -9.0 << 1112.0 << 270.0;
        // The corner of FN42 is 42 N, 72 W. The first small square, aa, is 1/24 degree high and
        // 1/12 wide, so its centre lies 1/48 and 1/24 degree further in and the distance is zero.
        QTest::newRow("six characters") << "FN42aa" << 42.0 + 1.0 / 48 << -72.0 + 1.0 / 24 << 0.0 << -1.0;
    }
    void distanceAndHeading()
    {
        QFETCH(QString, from);
        QFETCH(double, toLat);
        QFETCH(double, toLon);
        QFETCH(double, km);
        QFETCH(double, heading);
        const std::optional<geo::LatLon> here = geo::gridCentre(from);
        // Stops the test before the empty optional would be dereferenced.
        QVERIFY(here);
        const geo::LatLon there{toLat, toLon};
        // The expected figures are rounded, so 15 km and, for headings, 1.5 degrees are allowed.
        QVERIFY2(std::abs(geo::distanceKm(*here, there) - km) < 15, qPrintable(QString::number(geo::distanceKm(*here, there))));
        // Two points in the same place have no direction between them, so that row is left out
        // here.
        if (heading >= 0)
            QVERIFY2(std::abs(geo::headingDegrees(*here, there) - heading) < 1.5,
                     qPrintable(QString::number(geo::headingDegrees(*here, there))));
    }

    // Each text breaks one rule: empty, three characters long, letters past R in the first pair,
    // letters where digits belong, and digits where letters belong.
    void gridsThatAreNoGrids()
    {
        for (const char *g : {"", "FN4", "ZZ00", "FNXX", "12AB"})
            QVERIFY2(!geo::gridCentre(QString::fromLatin1(g)), g);
    }
};

TAV_TEST(TestCountryFile)
#include "TestCountryFile.moc"
