#include "TestRegistry.h"
#include "dxcc/SuperCheckPartial.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {
const QString kTestFile = QStringLiteral(TAV_TEST_DATA "/dxcc/MASTER.SCP");

// The 20 calls of the test file that begin with JA1, in order.
QStringList firstJa1Calls()
{
    QStringList calls;
    for (char c = 'A'; c < 'A' + SuperCheckPartial::kDefaultMax; ++c)
        calls << QStringLiteral("JA1A%1A").arg(QChar::fromLatin1(c));
    return calls;
}
} // namespace

class TestSuperCheckPartial : public QObject
{
    Q_OBJECT
private slots:
    // The test file holds 25 JA1 calls written backwards, the K1A calls (one
    // in lower case), a call twice, padded and CRLF lines, and lines that
    // are no calls: comments, blanks, "K1 ABQ" and a 4,000-character line.
    void loadKeepsTheCallLines()
    {
        SuperCheckPartial scp;
        QVERIFY(scp.load(kTestFile));
        QCOMPARE(scp.size(), 36);
    }

    void matches_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("max");
        QTest::addColumn<QStringList>("expected");
        const int all = SuperCheckPartial::kDefaultMax;
        QTest::newRow("two characters") << "K1" << all << QStringList();
        QTest::newRow("nothing typed") << "" << all << QStringList();
        QTest::newRow("beginning first, then inside")
            << "K1A" << all << QStringList{"K1ABC", "K1ABD", "K1ABE", "K1AR", "DK1ABZ", "VK1AA"};
        QTest::newRow("lower case typed") << "k1ab" << all << QStringList{"K1ABC", "K1ABD", "K1ABE", "DK1ABZ"};
        QTest::newRow("inside only, sorted")
            << "1AB" << all << QStringList{"DK1ABZ", "JA1ABA", "K1ABC", "K1ABD", "K1ABE", "N1ABC"};
        QTest::newRow("whole call, listed once") << "W1AW" << all << QStringList{"W1AW"};
        QTest::newRow("CRLF line and a portable call") << "G4X" << all << QStringList{"G4XYZ", "VK5/G4X"};
        QTest::newRow("slash typed") << "/G4" << all << QStringList{"VK5/G4X"};
        QTest::newRow("spaces around the text") << " W1AW " << all << QStringList{"W1AW"};
        QTest::newRow("not found") << "ZZZ" << all << QStringList();
        QTest::newRow("not a call") << "K1 A" << all << QStringList();
        QTest::newRow("at most 20, in order") << "JA1" << all << firstJa1Calls();
        QTest::newRow("smaller cap") << "K1A" << 2 << QStringList{"K1ABC", "K1ABD"};
        QTest::newRow("no cap at all") << "K1A" << 0 << QStringList();
    }
    void matches()
    {
        QFETCH(QString, typed);
        QFETCH(int, max);
        QFETCH(QStringList, expected);
        SuperCheckPartial scp;
        QVERIFY(scp.load(kTestFile));
        QCOMPARE(scp.matches(typed, max), expected);
    }

    // A file that cannot be read leaves the list empty, also when it held calls.
    void missingFileLeavesItEmpty()
    {
        SuperCheckPartial scp;
        QVERIFY(scp.load(kTestFile));
        QVERIFY(!scp.load(QStringLiteral(TAV_TEST_DATA "/dxcc/NO-SUCH.SCP")));
        QCOMPARE(scp.size(), 0);
        QVERIFY(scp.matches(u"K1A").isEmpty());
        QVERIFY(!scp.load(QString()));
    }

    // The program folder's file wins; without one the packaged file, when
    // the machine has it, else none.
    void chooseFile_data()
    {
        QTest::addColumn<bool>("ownFile");
        QTest::addColumn<bool>("trailingSlash");
        QTest::newRow("own file") << true << false;
        QTest::newRow("own file, folder ending in /") << true << true;
        QTest::newRow("no own file") << false << false;
    }
    void chooseFile()
    {
        QFETCH(bool, ownFile);
        QFETCH(bool, trailingSlash);
        QTemporaryDir dir;
        const QString own = dir.filePath(QStringLiteral("MASTER.SCP"));
        if (ownFile)
            QVERIFY(QFile::copy(kTestFile, own));
        const QString folder = trailingSlash ? dir.path() + u'/' : dir.path();
        const QString packaged =
            QFileInfo(SuperCheckPartial::packagedFile()).isFile() ? SuperCheckPartial::packagedFile() : QString();
        QCOMPARE(QDir::cleanPath(SuperCheckPartial::chooseFile(folder)), ownFile ? own : packaged);
    }

    // Debian's hamradio-files: the real list loads whole and answers each
    // keystroke in well under 5 ms.
    void packagedFileLoadsAndAnswersFast()
    {
        if (!QFileInfo(SuperCheckPartial::packagedFile()).isFile())
            QSKIP("hamradio-files is not installed");
        SuperCheckPartial scp;
        QVERIFY(scp.load(SuperCheckPartial::packagedFile()));
        QVERIFY2(scp.size() > 50'000, qPrintable(QString::number(scp.size())));
        QVERIFY(!scp.matches(u"K1A").isEmpty());
        const QStringList typed{u"K1A"_qs, u"DL1"_qs, u"ZZZZ"_qs, u"/MM"_qs, u"W1AW"_qs};
        constexpr int kRounds = 20;
        QElapsedTimer clock;
        clock.start();
        for (int round = 0; round < kRounds; ++round)
            for (const QString &t : typed)
                QVERIFY(scp.matches(t).size() <= SuperCheckPartial::kDefaultMax);
        const double msEach = double(clock.nsecsElapsed()) / 1e6 / (kRounds * typed.size());
        QVERIFY2(msEach < 5.0, qPrintable(QStringLiteral("%1 ms a keystroke").arg(msEach)));
    }
};

TAV_TEST(TestSuperCheckPartial)
#include "TestSuperCheckPartial.moc"
