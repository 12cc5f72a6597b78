/*
 * Pins down the small text functions for bands, call prefixes, call patterns and clock texts with
 * tables of input and expected output. Many rows fix an edge, such as a band limit, an empty text
 * or a cut length, rather than the ordinary case. An empty result means that no band or prefix was
 * found.
 */
#include "TestRegistry.h"
#include "core/TextHelpers.h"
#include "support/Clock.h"
#include <QTest>

class TestTextHelpers : public QObject
{
    Q_OBJECT
private slots:
    // The lower limit belongs to a band and the upper does not: 14.0 is "20" while 15.0 is
    // nothing. The ranges are wider than the amateur bands, so 19.99 still counts as "17".
    void band_data()
    {
        QTest::addColumn<double>("mhz");
        QTest::addColumn<QString>("band");
        QTest::newRow("lower bound") << 14.0 << "20";
        QTest::newRow("upper bound excluded") << 15.0 << "";
        QTest::newRow("70 cm") << 432.1 << "70c";
        QTest::newRow("60 m") << 5.357 << "60";
        QTest::newRow("17 m wide range") << 19.99 << "17";
        QTest::newRow("2 m") << 144.174 << "2";
        QTest::newRow("gap") << 12.0 << "";
    }
    void band()
    {
        QFETCH(double, mhz);
        QFETCH(QString, band);
        QCOMPARE(bandfromfreq(mhz), band);
    }

    // A part before the slash that is itself a prefix wins, as VK5 does in "VK5/Q7ABC", while a
    // trailing "/P" changes nothing. Blanks around the call are dropped, but lower case is not
    // raised and gives no prefix.
    void prefix_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<bool>("star");
        QTest::addColumn<QString>("prefix");
        QTest::newRow("plain") << "Q7ABC" << false << "Q7";
        QTest::newRow("portable") << "Q7ABC/P" << false << "Q7";
        QTest::newRow("prefix before slash") << "VK5/Q7ABC" << false << "VK5";
        QTest::newRow("two letters") << "GB3ZZ" << false << "GB3";
        QTest::newRow("digit first") << "9V1ABC" << false << "9V1";
        QTest::newRow("digit letter digit") << "2E0XYZ" << false << "2E0";
        QTest::newRow("digit first with slash") << "4X4/Q7ABC" << false << "4X4";
        QTest::newRow("single letter") << "G" << false << "";
        QTest::newRow("lower case") << "q7abc" << false << "";
        QTest::newRow("blanks trimmed") << "  K1ABC " << false << "K1";
        QTest::newRow("wildcard off") << "*7ABC" << false << "";
        // With the flag on, "*" may stand in for a letter of the prefix.
        QTest::newRow("wildcard on") << "*7ABC" << true << "*7";
        // The only digit is the thirteenth character, so the result is simply the first ten
        // letters.
        QTest::newRow("cut to ten") << "ABCDEFGHIJKL1" << false << "ABCDEFGHIJ";
    }
    void prefix()
    {
        QFETCH(QString, call);
        QFETCH(bool, star);
        QFETCH(QString, prefix);
        QCOMPARE(determineprefix(call, star), prefix);
    }

    // A "*" stands for one character. Without partial the lengths must agree; with it only the
    // shorter length is compared, so "Q7ABCD" matches "Q7ABC" on five characters. An empty pattern
    // or call matches nothing, even with partial.
    void wildmatch_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("call");
        QTest::addColumn<bool>("partial");
        QTest::addColumn<bool>("result");
        QTest::newRow("star same length") << "Q7A*C" << "Q7ABC" << false << true;
        QTest::newRow("shorter not partial") << "Q7A" << "Q7ABC" << false << false;
        QTest::newRow("shorter partial") << "Q7A" << "Q7ABC" << true << true;
        QTest::newRow("longer partial") << "Q7ABCD" << "Q7ABC" << true << true;
        QTest::newRow("mismatch") << "Q7X" << "Q7ABC" << true << false;
        QTest::newRow("empty pattern") << "  " << "Q7ABC" << true << false;
        QTest::newRow("empty call") << "Q7" << "" << true << false;
    }
    void wildmatch()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, call);
        QFETCH(bool, partial);
        QFETCH(bool, result);
        // The leading :: is needed because this slot has the same name and would hide the free
        // function.
        QCOMPARE(::wildmatch(pattern, call, partial), result);
    }

    void smallTests()
    {
        // Only the first 20 characters are looked at: here the 5 is the 21st, in the next line the
        // 20th.
        QVERIFY(!hasdigit(u"ABCDEFGHIJKLMNOPQRST5"));
        QVERIFY(hasdigit(u"ABCDEFGHIJKLMNOPQRS5"));
        // An empty text counts as all digits, so callers that need a number must test for empty
        // themselves.
        QVERIFY(alldigits(u""));
        QVERIFY(alldigits(u"0123"));
        QVERIFY(!alldigits(u"12a"));
        QCOMPARE(beforeseparator(u"9V1/Q7ABC"), QString("9V1"));
        QCOMPARE(beforeseparator(u"Q7ABC-1"), QString("Q7ABC"));
        QCOMPARE(beforeseparator(u"Q7ABC"), QString("Q7ABC"));
        QCOMPARE(bandToAdif(u"0.7"), QString("70cM"));
        // Only the final M is dropped, so 70CM keeps its C.
        QCOMPARE(bandFromAdif(u"70CM"), QString("70C"));
        QCOMPARE(bandFromAdif(u"2M"), QString("2"));
        QCOMPARE(bandFromAdif(u"20m"), QString("20"));
    }

    void clockTexts()
    {
        // One-digit month, day, hour, minute and second show that each is padded to two digits.
        ManualClock clock(QDateTime(QDate(2024, 3, 5), QTime(9, 5, 7), Qt::UTC));
        QCOMPARE(utchhmm(clock), QString("0905"));
        QCOMPARE(utctime(clock), QString("09:05:07"));
        QCOMPARE(utcdate(clock, u'/'), QString("2024/03/05"));
        QCOMPARE(utcdate(clock, u'-'), QString("2024-03-05"));
    }
};
TAV_TEST(TestTextHelpers)
#include "TestTextHelpers.moc"
