#include "EngineFixture.h"
#include "TestRegistry.h"
#include "map/MapGrids.h"
#include "map/MapView.h"
#include "map/TFormMap.h"
#include "settings/Settings.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QTest>

namespace {
const QRgb kBlack = qRgb(0, 0, 0);

// The program with its map window; the world map is `worldMap` (missing
// unless a test makes it).
struct Program : EngineFixture
{
    QString world = path(u"no-world.jpg"_qs);
    std::unique_ptr<TFormMap> window;

    TFormMap &open()
    {
        window = std::make_unique<TFormMap>(
            TFormMap::Deps{engine.settings, engine.dialogs, engine.log, engine.band, engine.timer, world});
        window->show();
        return *window;
    }
    // A plain black picture of the given size, as a PNG in the program folder.
    QString blackMap(const QString &name, QSize size = {360, 180}) const
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(kBlack);
        const QString file = path(name);
        QDir().mkpath(QFileInfo(file).absolutePath());
        if (!image.save(file))
            qFatal("cannot write %s", qPrintable(file));
        return file;
    }
    void writeState(const QString &lines) const { write(u"tavlog-map.ini"_qs, (u"[Maps]\n"_qs + lines).toUtf8()); }
    QString frameTitle() const { return window->findChild<QGroupBox *>(u"GroupBoxMap"_qs)->title(); }
    QString status() const { return window->findChild<QLabel *>(u"LabelMapStatus"_qs)->text(); }
    QAction *action(const char *name) const { return window->findChild<QAction *>(QString::fromLatin1(name)); }
    // The map view drawn at `size` pixels.
    QImage drawn(QSize size) const
    {
        MapView *view = window->view();
        view->resize(size);
        return view->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
};

// The band colour laid over black as the map draws a worked square.
bool looksLike(QRgb pixel, const QColor &band)
{
    const auto near = [](int got, int full) { return std::abs(got - full * 150 / 255) <= 3; };
    return near(qRed(pixel), band.red()) && near(qGreen(pixel), band.green()) && near(qBlue(pixel), band.blue());
}
} // namespace

class TestMapWindow : public QObject
{
    Q_OBJECT
private slots:
    // FN42 (worked on 20 m) covers x 1080..1099, y 470..479 of a 3600 x
    // 1800 map; JN58 (heard) is outlined, not filled. Nothing is drawn until
    // the chosen map is marked as spanning the world.
    void gridSquaresLandOnTheirPixels()
    {
        Program p;
        p.add({{QsoField::call, u"W1AW"_qs}, {QsoField::gridsquare, u"FN42"_qs}, {QsoField::band, u"20"_qs}});
        p.engine.band.updategridsheard(u"JN58"_qs, QString(), u"-10"_qs);
        p.writeState(u"Map file=%1\nShow worked grids=1\nShow heard grids=1\n"_qs.arg(p.blackMap(u"world.png"_qs)));
        p.open();
        QCOMPARE(p.drawn({3600, 1800}).pixel(1090, 475), kBlack);

        p.action("Equirectangularmap1")->trigger();
        const QImage map = p.drawn({3600, 1800});
        const QColor twenty = mapgrids::bandColour(u"20");
        for (const QPoint inside : {QPoint(1080, 470), QPoint(1099, 479), QPoint(1090, 475)})
            QVERIFY2(looksLike(map.pixel(inside), twenty), qPrintable(u"%1,%2"_qs.arg(inside.x()).arg(inside.y())));
        for (const QPoint outside : {QPoint(1079, 475), QPoint(1100, 475), QPoint(1090, 469), QPoint(1090, 480)})
            QCOMPARE(map.pixel(outside), kBlack);
        // JN58: x 1900..1919, y 410..419; its top edge drawn, its middle not.
        QCOMPARE(map.pixel(1910, 415), kBlack);
        QVERIFY(map.pixel(1910, 410) != kBlack || map.pixel(1910, 411) != kBlack);
        QVERIFY(p.status().contains(u"Worked squares: 1"_qs));
        QVERIFY(p.status().contains(u"Heard squares: 1"_qs));

        p.action("Showworkedgrids1")->trigger(); // off
        QCOMPARE(p.drawn({3600, 1800}).pixel(1090, 475), kBlack);
    }

    // No settings file: the world map is shown when installed, else the
    // open dialog asks for a map; the map chosen is shown again next time
    // without asking, at the place the window had.
    void firstShowAndNextRun()
    {
        Program p;
        const QString chosen = p.blackMap(u"Maps/pacific.png"_qs);
        p.dialogs.fileNames.enqueue(chosen);
        p.open();
        QVERIFY(p.dialogs.fileNames.isEmpty());
        QCOMPARE(p.frameTitle(), chosen);
        QVERIFY(p.window->view()->hasPicture());
        p.window->setGeometry(40, 50, 700, 400);
        p.window->close();
        const QByteArray ini = ProgramFolder::read(p.path(u"tavlog-map.ini"_qs));
        QVERIFY(ini.contains("Map file=" + chosen.toUtf8()));
        QVERIFY(ini.contains("width=700"));

        p.open();
        QCOMPARE(p.frameTitle(), chosen);
        QCOMPARE(p.window->geometry().size(), QSize(700, 400));
        QVERIFY(p.dialogs.shown.isEmpty());
    }

    void worldMapWhileNoneChosen()
    {
        Program p;
        p.world = p.blackMap(u"earth.jpg"_qs, {720, 360});
        p.add({{QsoField::call, u"W1AW"_qs}, {QsoField::gridsquare, u"FN42"_qs}, {QsoField::band, u"20"_qs}});
        p.open();
        QCOMPARE(p.frameTitle(), p.world);
        QVERIFY(p.action("Equirectangularmap1")->isChecked());
        QVERIFY(!p.action("Equirectangularmap1")->isEnabled());
        QVERIFY(p.status().contains(u"Worked squares: 1"_qs));
        // A QSO logged while the map is open shows at the next tick.
        p.add({{QsoField::call, u"JA1XYZ"_qs}, {QsoField::gridsquare, u"PM95"_qs}, {QsoField::band, u"40"_qs}});
        p.engine.timer.Timer1Timer();
        QVERIFY(p.status().contains(u"Worked squares: 2"_qs));
        QVERIFY(p.dialogs.shown.isEmpty());
    }

    // A large log is counted a slice at a time: the window is up at once and
    // the squares follow when the whole log is counted.
    void largeLogCountedInSlices()
    {
        Program p;
        p.world = p.blackMap(u"earth.jpg"_qs, {720, 360});
        for (int i = 0; i < 45000; ++i)
            p.add(tavtest::numberedQso(i, {{QsoField::gridsquare, u"FN42"_qs}}));
        p.add({{QsoField::call, u"JA1XYZ"_qs}, {QsoField::gridsquare, u"PM95"_qs}, {QsoField::band, u"40"_qs}});
        p.open();
        QVERIFY(p.status().contains(u"Worked squares: 0"_qs));
        QTRY_VERIFY(p.status().contains(u"Worked squares: 2"_qs));
    }

    // A map that cannot be read is reported as " loading " and its name;
    // the picture shown before stays, and so does the map file.
    void unreadableMaps()
    {
        Program p;
        const QString missing = p.path(u"Maps/deleted.png"_qs);
        p.writeState(u"Map file=%1\n"_qs.arg(missing));
        p.open();
        QVERIFY(!p.window->view()->hasPicture());
        QCOMPARE(p.dialogs.last()->caption, u"TAV Log error"_qs);
        QCOMPARE(p.dialogs.last()->message, u" loading "_qs + missing);

        const QString good = p.blackMap(u"Maps/good.png"_qs);
        p.dialogs.fileNames.enqueue(good);
        p.window->openMap();
        QCOMPARE(p.frameTitle(), good);
        p.dialogs.fileNames.enqueue(p.write(u"Maps/broken.png"_qs, "not a picture"));
        p.window->openMap();
        QCOMPARE(p.dialogs.last()->message, u" loading "_qs + p.path(u"Maps/broken.png"_qs));
        QCOMPARE(p.frameTitle(), good);
        QCOMPARE(p.window->state().mapFile, good);
        QVERIFY(p.window->view()->hasPicture());
    }
};

TAV_TEST(TestMapWindow)
#include "TestMapWindow.moc"
