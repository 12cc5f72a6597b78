/*
 * Tests the arithmetic and bookkeeping behind the grid map: turning a grid square into a rectangle
 * on the picture and a point back into a square, gathering the squares worked in a log or heard on
 * the air, and keeping the map window's settings. The geometry tests use a map of ten pixels to a
 * degree, so expected values can be worked out by hand. The other tests fill a log, an activity
 * table or a settings file and compare the summary that comes back.
 */
#include "LogFixture.h"
#include "TestRegistry.h"
#include "bandactivity/ActivityTableModel.h"
#include "bandactivity/BandActivity.h"
#include "core/LogColumns.h"
#include "map/MapGrids.h"
#include "map/MapWindowSettings.h"

#include <QTest>

using namespace mapgrids;

namespace {
QStringList describe(const std::vector<WorkedSquare> &squares)
{
    // Joins the square and its band, as in "FN42 20", so a whole result can be compared as one
    // list, order included.
    QStringList out;
    for (const WorkedSquare &s : squares)
        out << s.grid + u' ' + s.band;
    return out;
}
} // namespace

class TestMapGrids : public QObject
{
    Q_OBJECT
private slots:
    // Pixels of a 3600 x 1800 map: ten to a degree.
    void squareOnMap_data()
    {
        QTest::addColumn<QString>("grid");
        QTest::addColumn<QRectF>("pixels");
        // F is 5 and N is 13, counting from A = 0. West edge: 5 * 20 + 4 * 2 = 108 degrees, or
        // 1080 pixels. South edge: 13 * 10 + 2 = 132 degrees up, so the top edge is at 133 and,
        // measured from the north, (180 - 133) * 10 = 470. A square is 2 by 1 degrees, hence 20 by
        // 10 pixels.
        QTest::newRow("FN42") << u"FN42"_qs << QRectF(1080, 470, 20, 10);
        QTest::newRow("six characters, lower case") << u"fn42ab"_qs << QRectF(1080, 470, 20, 10);
        QTest::newRow("south-west corner") << u"AA00"_qs << QRectF(0, 1790, 20, 10);
        QTest::newRow("north-east corner") << u"RR99"_qs << QRectF(3580, 0, 20, 10);
        QTest::newRow("south of the equator, east") << u"QF56"_qs << QRectF(3300, 1230, 20, 10);
        // This row and the three after it are not squares and give an empty rectangle, which also
        // skips the way back in the test.
        QTest::newRow("field past R") << u"SA00"_qs << QRectF();
        QTest::newRow("letter for digit") << u"FNA2"_qs << QRectF();
        QTest::newRow("too short") << u"FN4"_qs << QRectF();
        QTest::newRow("empty") << QString() << QRectF();
    }
    void squareOnMap()
    {
        QFETCH(QString, grid);
        QFETCH(QRectF, pixels);
        QCOMPARE(mapgrids::squareOnMap(grid, QSizeF(3600, 1800)), pixels);
        if (!pixels.isEmpty()) {
            // Back from the middle of each of its corner pixels to the same square.
            const QPointF half(0.5, 0.5);
            // The half pixel keeps the points inside the square, because the right and bottom
            // edges already belong to its neighbours.
            for (const QPointF p : {pixels.center(), pixels.topLeft() + half, pixels.bottomRight() - half,
                                    QPointF(pixels.left() + 0.5, pixels.bottom() - 0.5)})
                QCOMPARE(squareAt(p, QSizeF(3600, 1800)), grid.left(4).toUpper());
        }
    }

    void squareAtOffTheMap()
    {
        // The left and top edges belong to the map, the right and bottom ones do not: x = 3600 and
        // y = 1800 are already outside.
        for (const QPointF p : {QPointF(-1, 10), QPointF(10, -0.5), QPointF(3600, 10), QPointF(10, 1800)})
            QVERIFY2(squareAt(p, QSizeF(3600, 1800)).isEmpty(), qPrintable(u"%1,%2"_qs.arg(p.x()).arg(p.y())));
        // A map without a size has no squares, not even at its origin.
        QVERIFY(squareAt(QPointF(0, 0), QSizeF()).isEmpty());
    }

    // Each square once, with the band most of its QSOs were made on; a tie
    // goes to the longer band; deleted rows and non-squares count for nothing.
    void workedSquaresOfALog()
    {
        LogFixture f;
        const auto add = [&f](const char *grid, const char *band) {
            f.add({{QsoField::call, u"K1ABC"_qs}, {QsoField::gridsquare, QString::fromLatin1(grid)},
                   {QsoField::band, QString::fromLatin1(band)}});
        };
        // FN42 gets two QSOs on 20 and one on 40, with lower case and the six-character form
        // counted as the same square, so it is shown with 20.
        add("FN42", "20");
        add("fn42", "20");
        add("FN42ab", "40");
        // One QSO on each band is a tie, so JN58 goes to 40, the longer one.
        add("JN58", "40");
        add("JN58", "20");
        add("PM95", "23c");
        add("", "20");
        add("RR7", "20");
        add("IO91", "10");
        f.book.table().setCellUtf8(f.book.logcount(), logcols::coldb, "D"); // IO91 deleted
        QCOMPARE(describe(workedSquares(f.book.table(), f.book.logcount())),
                 (QStringList{u"FN42 20"_qs, u"JN58 40"_qs, u"PM95 23c"_qs}));
        // Only rows up to the count are the log.
        QCOMPARE(describe(workedSquares(f.book.table(), 1)), QStringList{u"FN42 20"_qs});
        // Counted in two steps, as QSOs are appended, the same.
        WorkedSquareCounter counter;
        // The split falls between the two JN58 rows: after row 4 only its QSO on 40 has been
        // counted, and row 5 then makes the tie. The counter must keep its tallies between calls
        // for the result to agree with a single pass.
        counter.addRows(f.book.table(), 1, 4);
        QCOMPARE(describe(counter.squares()), (QStringList{u"FN42 20"_qs, u"JN58 40"_qs}));
        counter.addRows(f.book.table(), 5, f.book.logcount());
        QCOMPARE(describe(counter.squares()), describe(workedSquares(f.book.table(), f.book.logcount())));
        counter.clear();
        QVERIFY(counter.squares().empty());
        // Bands come out longest first, and 23c is gathered under "other", which stands last.
        QCOMPARE(bandsOf(workedSquares(f.book.table(), f.book.logcount())),
                 (QStringList{u"40"_qs, u"20"_qs, u"other"_qs}));
        QCOMPARE(bandColour(u"23c"), bandColour(u"unknown"));
        QVERIFY(bandColour(u"20") != bandColour(u"40"));
    }

    void heardSquaresOnceEach()
    {
        ActivityTableModel heard({u"Grid"_qs, u"Min"_qs, u"dB"_qs, u"C"_qs, u"sec"_qs, u"Q"_qs, u"State"_qs});
        // FN42 comes twice, jn58 is in lower case, and the empty text and R!00 are not squares, so
        // two entries remain in the order heard.
        for (const char *grid : {"FN42", "jn58", "FN42", "", "R!00"}) {
            QStringList row(gridcols::count);
            row[gridcols::grid] = QString::fromLatin1(grid);
            heard.appendRow(row);
        }
        QCOMPARE(heardSquares(heard), (QStringList{u"FN42"_qs, u"JN58"_qs}));
    }

    // [Maps] with the keys as the settings file has always had them; the
    // overlay options beside them; a missing file keeps what is set.
    void windowSettingsRoundTrip()
    {
        ProgramFolder folder;
        const QString path = MapWindowSettings::pathFor(folder.path(u"tavlog.ini"_qs));
        QCOMPARE(path, folder.path(u"tavlog-map.ini"_qs));
        MapWindowSettings fresh;
        // Loading from a file that does not exist counts as success and leaves the defaults
        // standing.
        QVERIFY(fresh.load(path));
        QCOMPARE(fresh.mapFile, u"Default.jpg"_qs);
        QVERIFY(fresh.geometry.isNull());

        MapWindowSettings s;
        s.geometry = QRect(10, 20, 800, 400);
        s.mapFile = u"/maps/world.png"_qs;
        s.equirectangular = true;
        s.showHeard = true;
        QVERIFY(s.save(path));
        const QByteArray text = ProgramFolder::read(path);
        // The exact spelling is checked in the raw text, including the mixed case of Top and left,
        // since reading back with the same class would not reveal a renamed key.
        for (const char *line : {"[Maps]", "Top=20", "left=10", "width=800", "height=400", "Map file=/maps/world.png"})
            QVERIFY2(text.contains(line), line);
        MapWindowSettings back;
        QVERIFY(back.load(path));
        QCOMPARE(back.geometry, s.geometry);
        QCOMPARE(back.mapFile, s.mapFile);
        // showWorked is not touched in this test, so it comes back on because that is its default.
        QVERIFY(back.equirectangular && back.showHeard && back.showWorked);
    }

    void mapSource_data()
    {
        QTest::addColumn<QString>("mapFile");
        QTest::addColumn<bool>("marked");
        QTest::addColumn<bool>("worldInstalled");
        QTest::addColumn<QString>("picture"); // "world" for the world map
        QTest::addColumn<bool>("equirectangular");
        // The world map counts as equirectangular although the setting is off; that mark belongs
        // to a picture the user has chosen.
        QTest::newRow("none chosen: the world map") << u"Default.jpg"_qs << false << true << u"world"_qs << true;
        QTest::newRow("none chosen, no world map") << u"Default.jpg"_qs << false << false << QString() << false;
        QTest::newRow("chosen, unmarked") << u"/m/a.png"_qs << false << true << u"/m/a.png"_qs << false;
        QTest::newRow("chosen, marked") << u"/m/a.png"_qs << true << false << u"/m/a.png"_qs << true;
    }
    void mapSource()
    {
        QFETCH(QString, mapFile);
        QFETCH(bool, marked);
        QFETCH(bool, worldInstalled);
        QFETCH(QString, picture);
        QFETCH(bool, equirectangular);
        ProgramFolder folder;
        // A path is passed in both cases; whether a file exists there decides if the world map can
        // be used.
        const QString world = worldInstalled ? folder.write(u"earth.jpg"_qs, "x") : folder.path(u"none.jpg"_qs);
        MapWindowSettings s;
        s.mapFile = mapFile;
        s.equirectangular = marked;
        const MapSource source = MapSource::resolve(s, world);
        QCOMPARE(source.picture, picture == u"world"_qs ? world : picture);
        QCOMPARE(source.equirectangular, equirectangular);
    }
};

TAV_TEST(TestMapGrids)
#include "TestMapGrids.moc"
