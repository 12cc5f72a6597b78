/*
 * Runs the combined search over five fixed records and checks which calls come back, in what
 * order, and what happens when nothing is chosen. Each test builds its own MaintenanceFixture,
 * sets the search direction where order matters, fills the log, and passes a Criteria to
 * combined.find(). The report gives the heading and the number of results, while the rows
 * themselves land in the shared results table, so both are read together.
 */
#include "MaintenanceFixture.h"
#include "TestRegistry.h"

#include <QTest>

using namespace logcols;

namespace {
// Rows are read from 1, and the count comes from the report, not from the size of the table.
QStringList resultCalls(const LogTable &results, int count)
{
    QStringList out;
    for (int r = 1; r <= count; ++r)
        out << results.cell(r, colcall);
    return out;
}

// The order of these records is the expected result order, and their fields overlap on purpose:
// four are on 20, two share 2024/03/16, and one alone has qsl_rcvd.
void fill(MaintenanceFixture &fx)
{
    fx.add(u"Q7ABC"_qs, u"20"_qs, u"FT8"_qs, u"2024/03/15"_qs);
    fx.add(u"Q7XYZ"_qs, u"40"_qs, u"FT8"_qs, u"2024/03/15"_qs);
    fx.add(u"VK5/Q7AB"_qs, u"20"_qs, u"CW"_qs, u"2024/03/16"_qs, u"0900"_qs, {{QsoField::qsl_rcvd, u"E"_qs}});
    fx.add(u"Q7DEF/MM"_qs, u"20"_qs, u"SSB"_qs, u"2024/03/16"_qs, u"1000"_qs,
           {{QsoField::sig, u"WWFF"_qs}, {QsoField::sig_info, u"VKFF-0001"_qs}});
    fx.add(u"K1ABC"_qs, u"20"_qs, u"FT8"_qs, u"2024/03/17"_qs);
}
} // namespace

class TestCombinedSearch : public QObject
{
    Q_OBJECT
private slots:
    void everyCriterionMustHold_data()
    {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QStringList>("calls");
        // VK5/Q7AB is also on 20 but is not expected: the call text has to stand at the beginning
        // of the call.
        QTest::newRow("call Q7 on 20") << "call+band" << QStringList{"Q7ABC", "Q7DEF/MM"};
        QTest::newRow("date alone") << "date" << QStringList{"VK5/Q7AB", "Q7DEF/MM"};
        QTest::newRow("wild prefix") << "prefix" << QStringList{"Q7ABC", "Q7XYZ", "Q7DEF/MM"};
        QTest::newRow("text in call and mode") << "text+mode" << QStringList{"Q7DEF/MM"};
        QTest::newRow("park") << "sig" << QStringList{"Q7DEF/MM"};
        QTest::newRow("qsl rx") << "qsl" << QStringList{"VK5/Q7AB"};
        // Only VK5/Q7AB has the QSL mark and it does not begin with Q7, so each criterion alone
        // finds records but both together find none.
        QTest::newRow("nothing matches") << "call+qsl" << QStringList{};
    }
    void everyCriterionMustHold()
    {
        QFETCH(QString, which);
        QFETCH(QStringList, calls);
        MaintenanceFixture fx;
        fx.settings.setFlag(u"Log page", u"Search direction", false);
        fill(fx);
        CombinedSearch::Criteria c;
        // The texts are filled in for every row and only the flags vary, so a text whose flag is
        // off must have no effect.
        const QStringList parts = which.split(u'+');
        c.call = parts.contains(u"call");
        c.callText = u"Q7"_qs;
        c.band = parts.contains(u"band");
        c.bandText = u"20"_qs;
        c.date = parts.contains(u"date");
        c.year = u"2024"_qs;
        c.month = u"03"_qs;
        c.day = u"16"_qs;
        c.prefix = parts.contains(u"prefix");
        c.prefixText = u"Q*"_qs;
        c.textInCall = parts.contains(u"text");
        c.textInCallText = u"/MM"_qs;
        c.mode = parts.contains(u"mode");
        c.modeText = u"SSB"_qs;
        c.sig = parts.contains(u"sig");
        c.sigText = u"WWFF"_qs;
        c.qslRx = parts.contains(u"qsl");
        const auto report = fx.maintenance.combined.find(c);
        QVERIFY(report);
        QCOMPARE(report->heading, u"Search result for = Combination  : "_qs);
        QCOMPARE(report->nothingFound, calls.isEmpty());
        QCOMPARE(resultCalls(fx.results, report->results), calls);
    }

    // Going forward, band 20 gives Q7ABC, VK5/Q7AB, Q7DEF/MM, K1ABC; the flag turns exactly that
    // list round.
    void lastToFirstReversesTheResults()
    {
        MaintenanceFixture fx;
        fx.settings.setFlag(u"Log page", u"Search direction", true);
        fill(fx);
        CombinedSearch::Criteria c;
        c.band = true;
        c.bandText = u"20"_qs;
        const auto report = fx.maintenance.combined.find(c);
        QCOMPARE(resultCalls(fx.results, report->results),
                 QStringList({"K1ABC", "Q7DEF/MM", "VK5/Q7AB", "Q7ABC"}));
    }

    // With no criterion the search returns no report at all, unlike a search without matches,
    // which returns one with nothingFound set.
    void nothingChosenIsAnError()
    {
        MaintenanceFixture fx;
        fill(fx);
        CombinedSearch::Criteria c;
        c.qslRx = false;
        QVERIFY(!fx.maintenance.combined.find(c));
        QCOMPARE(fx.dialogs.last()->caption, u"TAV Log error"_qs);
        QCOMPARE(fx.dialogs.last()->message, u"Select something to find"_qs);
    }
};

// The Q_OBJECT class is defined in a .cpp, so its moc file has to be included after it.
TAV_TEST(TestCombinedSearch)
#include "TestCombinedSearch.moc"
