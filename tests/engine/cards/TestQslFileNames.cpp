/*
 * Checks how card file names are built from calls, date and time and how they are read back,
 * working on strings alone with no file touched. Building joins the parts with spaces and turns
 * slashes into hyphens; splitting reverses both, so the two tables of expected values mirror each
 * other. Where a test has a partner ending in _data, Qt Test runs it once for each row there, and
 * QFETCH picks the columns by name and type, which must match addColumn.
 */
#include "TestRegistry.h"
#include "cards/QslFileNames.h"

#include <QTest>

using namespace qslnames;

class TestQslFileNames : public QObject
{
    Q_OBJECT
private slots:
    void makeName_data()
    {
        QTest::addColumn<QString>("datetime");
        QTest::addColumn<QString>("dxcall");
        QTest::addColumn<QString>("mycall");
        QTest::addColumn<QString>("extn");
        // Decides which call leads: false puts dxcall first, true puts mycall first.
        QTest::addColumn<bool>("sendrx");
        QTest::addColumn<QString>("expected");
        QTest::newRow("received") << "2024/05/17 1234" << "DX1ABC" << "Q7ABC" << ".png" << false
                                  << "DX1ABC Q7ABC 2024-05-17 1234.png";
        QTest::newRow("sent") << "2024/05/17 1234" << "DX1ABC" << "Q7ABC" << ".png" << true
                              << "Q7ABC DX1ABC 2024-05-17 1234.png";
        // The extension brings its own dot, so an empty one leaves no dot or space behind.
        QTest::newRow("no extension") << "2024/05/17 1234" << "DX1ABC" << "Q7ABC" << "" << false
                                      << "DX1ABC Q7ABC 2024-05-17 1234";
        // A slash would split the name into folders, so Q7/DX1ABC/P becomes Q7-DX1ABC-P. The
        // six-digit time passes through uncut.
        QTest::newRow("portable calls") << "2024/05/17 123456" << "Q7/DX1ABC/P" << "Q7ABC/MM" << ".jpg" << false
                                        << "Q7-DX1ABC-P Q7ABC-MM 2024-05-17 123456.jpg";
        QTest::newRow("extension kept as given") << "2024/05/17 1234" << "DX1ABC" << "Q7ABC" << ".a/b" << true
                                                 << "Q7ABC DX1ABC 2024-05-17 1234.a/b";
    }
    void makeName()
    {
        QFETCH(QString, datetime);
        QFETCH(QString, dxcall);
        QFETCH(QString, mycall);
        QFETCH(QString, extn);
        QFETCH(bool, sendrx);
        QFETCH(QString, expected);
        QCOMPARE(Makeqslfilename(datetime, dxcall, mycall, extn, sendrx), expected);
    }

    void swlNameAndReceivedBase()
    {
        // The listener's call goes between the two calls and the date, and its slash is replaced
        // too.
        QCOMPARE(Makeswlqslfilename(u"2024/05/17 1234"_qs, u"DX1ABC/P"_qs, u"Q7ABC"_qs, u"SWL-1/2"_qs, u".jpg"_qs),
                 u"Q7ABC DX1ABC-P SWL-1-2 2024-05-17 1234.jpg"_qs);
        QCOMPARE(receivedCardBase(u"2024/05/17"_qs, u"1234"_qs, u"DX1ABC"_qs, u"Q7ABC"_qs),
                 u"DX1ABC Q7ABC 2024-05-17 1234"_qs);
    }

    void split_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("shape");
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("time");
        using S = CardName::Shape;
        QTest::newRow("complete") << "DX1ABC Q7ABC 2024-05-17 1234.jpg" << int(S::Complete) << "DX1ABC"
                                  << "2024/05/17" << "1234";
        // Going back is not exact: a hyphen that was in the call from the start also returns as a
        // slash.
        QTest::newRow("portable call back to slash") << "DX1-P Q7ABC 2024-05-17 123456.png" << int(S::Complete)
                                                     << "DX1/P" << "2024/05/17" << "123456";
        QTest::newRow("no time") << "DX1ABC Q7ABC 2024-05-17.jpg" << int(S::NoTime) << "DX1ABC" << "2024/05/17" << "";
        QTest::newRow("call only") << "DX1ABC.jpg" << int(S::NoSecondWord) << "DX1ABC" << "" << "";
        // A second word that is the own call, with no date after it, gives the same shape as a
        // lone call.
        QTest::newRow("own call only") << "DX1ABC Q7ABC.jpg" << int(S::NoSecondWord) << "DX1ABC" << "" << "";
        QTest::newRow("no extension") << "DX1ABC Q7ABC 2024-05-17 1234" << int(S::Complete) << "DX1ABC"
                                      << "2024/05/17" << "1234";
    }
    void split()
    {
        QFETCH(QString, name);
        QFETCH(int, shape);
        QFETCH(QString, call);
        QFETCH(QString, date);
        QFETCH(QString, time);
        const CardName n = splitCardName(name);
        QCOMPARE(int(n.shape), shape);
        QCOMPARE(n.call, call);
        QCOMPARE(n.date, date);
        QCOMPARE(n.time, time);
    }

    void callOfEitherFamily_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("call");
        QTest::newRow("spaced") << "DX1ABC-P Q7ABC 2024-05-17 1234.jpg" << "DX1ABC/P";
        // With underscores the own call comes first, so the function needs it as an argument to
        // find the other one; q7abc matches Q7ABC.
        QTest::newRow("eQSL download") << "q7abc_DX1ABC_202405171234_FT8.jpg" << "DX1ABC";
        QTest::newRow("bare") << "DX1ABC.png" << "DX1ABC";
    }
    void callOfEitherFamily()
    {
        QFETCH(QString, name);
        QFETCH(QString, call);
        QCOMPARE(cardCall(name, u"Q7ABC"_qs), call);
    }
};

// The moc include has to follow the class, because the generated code needs its full definition.
TAV_TEST(TestQslFileNames)
#include "TestQslFileNames.moc"
