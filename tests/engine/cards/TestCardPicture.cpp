#include "LogFixture.h"
#include "TestRegistry.h"
#include "cards/CardPicture.h"

#include <QDir>
#include <QTest>

class TestCardPicture : public QObject
{
    Q_OBJECT
private slots:
    // The folder keeps its own "/"; the call's "/" in the name becomes "-",
    // and a name in other letter case still finds the card.
    void findsCardByRuleAndAnyCase()
    {
        LogFixture fx;
        const QString folder = fx.path(u"qsl rx"_qs);
        QDir().mkpath(folder);
        QImage red(8, 4, QImage::Format_RGB32);
        red.fill(Qt::red);
        QVERIFY(red.save(folder + u"/dx1-p q7abc 2024-05-17 1234.png"_qs));

        QImage shown;
        QVERIFY(PictureLoadFromFile(shown, folder, u"DX1/P Q7ABC 2024-05-17 1234.PNG"_qs, fx.settings, fx.dialogs,
                                    fx.debug));
        QCOMPARE(shown.size(), QSize(8, 4));
        QCOMPARE(shown.pixelColor(0, 0), QColor(Qt::red));
        QVERIFY(fx.dialogs.shown.isEmpty());
    }

    // Scans and downloads come in every common picture format.
    void readsCommonFormats_data()
    {
        QTest::addColumn<QString>("extension");
        for (const char *ext : {"png", "jpg", "bmp", "gif", "webp", "tif"})
            QTest::newRow(ext) << QString::fromLatin1(ext);
    }
    void readsCommonFormats()
    {
        QFETCH(QString, extension);
        LogFixture fx;
        QImage card(30, 20, QImage::Format_RGB32);
        card.fill(Qt::darkGreen);
        const QString name = u"DX1ABC Q7ABC 2024-05-17 1234."_qs + extension;
        QSize size(30, 20);
        if (extension == u"gif") {
            // Qt reads GIF but does not write it: a one-pixel picture.
            static const char gif[] = "GIF89a\x01\x00\x01\x00\x80\x00\x00\x00\x00\x00\xff\xff\xff!\xf9\x04\x01"
                                      "\x00\x00\x00\x00,\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02D\x01\x00;";
            fx.write(name, QByteArray(gif, sizeof gif - 1));
            size = QSize(1, 1);
        } else {
            QVERIFY2(card.save(fx.path(name)), qPrintable(extension));
        }
        QImage shown;
        QVERIFY(PictureLoadFromFile(shown, fx.path(QString()), name, fx.settings, fx.dialogs, fx.debug));
        QCOMPARE(shown.size(), size);
    }

    // A file that is not a picture, or is missing, is reported and the card
    // shown before stays.
    void failureKeepsPicture_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("not a picture") << QByteArray("plain text");
        QTest::newRow("missing") << QByteArray();
    }
    void failureKeepsPicture()
    {
        QFETCH(QByteArray, content);
        LogFixture fx;
        if (!content.isEmpty())
            fx.write(u"card.jpg"_qs, content);
        QImage shown(3, 3, QImage::Format_RGB32);
        shown.fill(Qt::blue);
        QVERIFY(!PictureLoadFromFile(shown, fx.path(QString()), u"card.jpg"_qs, fx.settings, fx.dialogs, fx.debug));
        QCOMPARE(shown.size(), QSize(3, 3));
        QCOMPARE(fx.dialogs.shown.size(), 1);
        QCOMPARE(fx.dialogs.shown.first().caption, u"TAV Log error"_qs);
        QCOMPARE(fx.dialogs.shown.first().message, u" loading card.jpg"_qs);
        QVERIFY(fx.debug.textsOfKind(DebugKind::FileOpen).contains(u"Error loading card.jpg"_qs));
    }
};

TAV_TEST(TestCardPicture)
#include "TestCardPicture.moc"
