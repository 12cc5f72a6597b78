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
