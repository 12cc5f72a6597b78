/*
 * Checks how DecodeTextParser splits one line of decoded text into words, calls and a grid. Each
 * test is a pair: the _data method fills a table of texts and expected results, and Qt Test runs
 * the method of the same name once per row. The tables cover the fields parsemessage fills, the
 * flag that tells whether a token got as far as the grid check, and isplausiblecall on its own.
 * The class holds no state, so rows do not depend on each other.
 */
#include "TestRegistry.h"
#include "station/DecodeTextParser.h"
#include <QTest>

class TestDecodeTextParser : public QObject
{
    Q_OBJECT
private slots:
    void shapes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<QString>("tocall");
        QTest::addColumn<QString>("currentcall");
        QTest::addColumn<QString>("currentgrid");
        // The text doubles as the row's name, so a failure shows the message itself. The list
        // needs exactly four words, empty where one is missing, because shapes() compares it with
        // word1 to word4 as a whole.
        auto row = [](const char *text, QStringList words, const char *to, const char *from, const char *grid) {
            QTest::newRow(text) << QString::fromLatin1(text) << words << to << from << grid;
        };
        row("CQ K1ABC FN42", {"CQ", "K1ABC", "FN42", ""}, "CQ", "K1ABC", "FN42");
        // An extra word after CQ moves the call to the third word and the grid to the fourth; the
        // result must be the same as for the plain CQ above.
        row("CQ DX K1ABC FN42", {"CQ", "DX", "K1ABC", "FN42"}, "CQ", "K1ABC", "FN42");
        row("CQ POTA K1ABC FN42", {"CQ", "POTA", "K1ABC", "FN42"}, "CQ", "K1ABC", "FN42");
        row("W9XYZ K1ABC FN42", {"W9XYZ", "K1ABC", "FN42", ""}, "W9XYZ", "K1ABC", "FN42");
        row("K1ABC W9XYZ -15", {"K1ABC", "W9XYZ", "-15", ""}, "K1ABC", "W9XYZ", "");
        row("K1ABC W9XYZ R-15", {"K1ABC", "W9XYZ", "R-15", ""}, "K1ABC", "W9XYZ", "");
        row("K1ABC W9XYZ R+05", {"K1ABC", "W9XYZ", "R+05", ""}, "K1ABC", "W9XYZ", "");
        row("K1ABC W9XYZ RR73", {"K1ABC", "W9XYZ", "RR73", ""}, "K1ABC", "W9XYZ", "");
        row("K1ABC W9XYZ TU73", {"K1ABC", "W9XYZ", "TU73", ""}, "K1ABC", "W9XYZ", "");
        row("K1ABC W9XYZ RRR", {"K1ABC", "W9XYZ", "RRR", ""}, "K1ABC", "W9XYZ", "");
        row("K1ABC W9XYZ 73", {"K1ABC", "W9XYZ", "73", ""}, "K1ABC", "W9XYZ", "");
        // Angle brackets come off the called station but stay on the calling one, two rows down.
        // Dots in brackets give an empty tocall.
        row("<PJ4/K1ABC> W9XYZ RR73", {"<PJ4/K1ABC>", "W9XYZ", "RR73", ""}, "PJ4/K1ABC", "W9XYZ", "");
        row("<...> W9XYZ RR73", {"<...>", "W9XYZ", "RR73", ""}, "", "W9XYZ", "");
        row("K1ABC <PJ4/W9XYZ> -10", {"K1ABC", "<PJ4/W9XYZ>", "-10", ""}, "K1ABC", "<PJ4/W9XYZ>", "");
        // A semicolon on the second or fourth word gives the fixed pair H0UNDS and F0X and no
        // grid, even where FN42 is the third word, as in the next row.
        row("K1ABC RR73; W9XYZ <KH1/KH7Z> -08", {"K1ABC", "RR73;", "W9XYZ", "<KH1/KH7Z>"}, "H0UNDS", "F0X", "");
        row("W9XYZ K1ABC FN42 RR73; JUNK", {"W9XYZ", "K1ABC", "FN42", "RR73;"}, "H0UNDS", "F0X", "");
        row("TNX BOB 73 GL", {"TNX", "BOB", "73", "GL"}, "TNX", "", "");
        // A lone word lands in word2, not word1, and gives no call.
        row("TEST", {"", "TEST", "", ""}, "", "", "");
        row("K1ABC W9XYZ", {"K1ABC", "W9XYZ", "", ""}, "K1ABC", "W9XYZ", "");
        row("CQ DX K1A FN42", {"CQ", "DX", "K1A", "FN42"}, "CQ", "K1A", "FN42");
        row("CQ K1ABC FN42AB", {"CQ", "K1ABC", "FN42AB", ""}, "CQ", "K1ABC", "");
        row("CQ PJ4/K1ABC", {"CQ", "PJ4/K1ABC", "", ""}, "CQ", "PJ4/K1ABC", "");
        row("CQ NA W9XYZ EN61 EXTRA WORDS", {"CQ", "NA", "W9XYZ", "EN61"}, "CQ", "W9XYZ", "EN61");
        row("  K1ABC   W9XYZ    FN42  ", {"K1ABC", "W9XYZ", "FN42", ""}, "K1ABC", "W9XYZ", "FN42");
        row("TNX BOB 73 GL          ", {"TNX", "BOB", "73", "GL"}, "TNX", "", "");
        // AB fails as a call and leaves currentcall empty, yet the grid after it is still taken.
        row("K1ABC AB FN42", {"K1ABC", "AB", "FN42", ""}, "K1ABC", "", "FN42");
        row("K1ABC W9XYZ ABCD", {"K1ABC", "W9XYZ", "ABCD", ""}, "K1ABC", "W9XYZ", "");
        row("", {"", "", "", ""}, "", "", "");
        // The first word has 27 characters and is cut to 20, in word1 and tocall alike; the words
        // after it are not affected.
        row("ABCDEFGHIJKLMNOPQRSTUVWXYZ1 W9XYZ EN61",
            {"ABCDEFGHIJKLMNOPQRST", "W9XYZ", "EN61", ""}, "ABCDEFGHIJKLMNOPQRST", "W9XYZ", "EN61");
    }
    void shapes()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, words);
        const ParsedDecode p = DecodeTextParser::parsemessage(text);
        // The extra parentheses keep the commas of the braced list from splitting the macro's
        // arguments.
        QCOMPARE((QStringList{p.word1, p.word2, p.word3, p.word4}), words);
        QTEST(p.tocall, "tocall");
        QTEST(p.currentcall, "currentcall");
        QTEST(p.currentgrid, "currentgrid");
        QCOMPARE(p.isCq, words.first() == u"CQ");
        QCOMPARE(p.multiAnswer, p.tocall == u"H0UNDS");
    }

    // The band activity table marks "+" for a 4-character token that reached
    // the grid check, also when the check threw it away.
    void gridCheckReached_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("checked");
        QTest::newRow("grid") << "CQ K1ABC FN42" << true;
        QTest::newRow("RR73") << "K1ABC W9XYZ RR73" << true;
        // R-15 has four characters too, so length alone must not set the flag.
        QTest::newRow("report") << "K1ABC W9XYZ R-15" << false;
        QTest::newRow("6-character locator") << "CQ K1ABC FN42AB" << false;
        QTest::newRow("no third word") << "K1ABC W9XYZ" << false;
    }
    void gridCheckReached()
    {
        QFETCH(QString, text);
        QTEST(DecodeTextParser::parsemessage(text).gridChecked, "checked");
    }

    void plausibleCalls_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("plausible");
        QTest::newRow("call") << "K1ABC" << true;
        QTest::newRow("short call") << "K1A" << true;
        QTest::newRow("two characters") << "K1" << false;
        QTest::newRow("no digit") << "BOB" << false;
        QTest::newRow("RR73") << "RR73" << false;
        QTest::newRow("TU73") << "TU73" << false;
        QTest::newRow("73") << "73" << false;
        QTest::newRow("report") << "-15" << true; // only the grid filter drops reports
        QTest::newRow("hounds") << "H0UNDS" << true;
        QTest::newRow("fox") << "F0X" << true;
        // The only digit is the 21st character, too late to count.
        QTest::newRow("digit after 20 characters") << "ABCDEFGHIJKLMNOPQRST5" << false;
        QTest::newRow("empty") << "" << false;
    }
    void plausibleCalls()
    {
        QFETCH(QString, text);
        QTEST(DecodeTextParser::isplausiblecall(text), "plausible");
    }
};
TAV_TEST(TestDecodeTextParser)
#include "TestDecodeTextParser.moc"
