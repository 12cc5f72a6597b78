/*
 * Tests searching the log by call, band, mode, comment, grid and park. The fixture puts QSOs into
 * a log book, a LogSearch copies matching rows into a results table, and the tests compare the
 * calls found there and the SearchReport with its heading, count text and box colour. Call
 * searches run both with and without a CallIndex, which must not change the outcome. The last test
 * holds the fast searches against plain cell-by-cell loops in the fixture, on random data and
 * again after the table has changed.
 */
#include "LogFixture.h"
#include "TestRegistry.h"
#include "core/CallIndex.h"
#include "core/TextHelpers.h"
#include "search/LogSearch.h"
#include "support/Colours.h"

#include <QRandomGenerator>
#include <QTest>

using namespace logcols;

namespace {
struct Fixture : LogFixture
{
    LogTable results;
    // Refers to results and to the log's own table, so both must exist first; the base class
    // supplies the book, the settings and the debug log.
    LogSearch search{book, results, settings, debug};
    CallIndex index{book.table()};

    // Off means from the first row to the last, so results come in the order in which the tests
    // add their QSOs.
    Fixture() { settings.setFlag(u"Log page", u"Search direction", false); }
    using LogFixture::add;
    void add(const QString &call, const QString &band = "20", const QString &mode = "FT8",
             const QString &comment = {}, const QString &grid = {})
    {
        add({{QsoField::call, call},
             {QsoField::band, band},
             {QsoField::mode, mode},
             {QsoField::comment, comment},
             {QsoField::gridsquare, grid}});
    }
    QStringList resultCalls() const
    {
        QStringList calls;
        // Results start at row 1 and resultcount() is one more than the number of hits: a single
        // hit gives 2. Hence the loop stops below it.
        for (int r = 1; r < search.resultcount(); ++r)
            calls << results.cell(r, colcall);
        return calls;
    }
    QColor colour(const char16_t *key) const { return colours::toQColor(settings.integer(u"Colours", key)); }

    // The walk over the table as the program describes it, cell by cell.
    QStringList linearCallCheck(const QString &pattern, bool partial, bool lastToFirst) const
    {
        QStringList calls;
        const int n = book.logcount();
        for (int i = 0; i < n; ++i) {
            // With 5 rows, i = 0 gives row 5 when going backwards and row 1 otherwise, so both
            // directions visit the same rows.
            const int row = lastToFirst ? n - i : i + 1;
            if (wildmatch(pattern, book.table().cell(row, colcall), partial))
                calls << book.table().cell(row, colcall);
        }
        return calls;
    }
    QStringList linearColumn(const QString &text, int col, bool lastToFirst) const
    {
        QStringList calls;
        const int n = book.logcount();
        for (int i = 0; i < n; ++i) {
            const int row = lastToFirst ? n - i : i + 1;
            const QString cell = book.table().cell(row, col);
            // Every column matches at the beginning of the cell, and comments match anywhere as
            // well. The comparison is case-sensitive.
            if (cell.startsWith(text) || (col == colcomments && cell.contains(text)))
                calls << book.table().cell(row, colcall);
        }
        return calls;
    }
};
} // namespace

class TestLogSearch : public QObject
{
    Q_OBJECT
private slots:
    void callCheck_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<bool>("prefix");
        QTest::addColumn<QString>("band"); // empty: "Band" unchecked
        QTest::addColumn<QStringList>("found");
        QTest::addColumn<bool>("indexed"); // the log's call index is at hand
        // Runs every case twice, because the index may change how rows are found but not which
        // ones or in what order.
        for (const bool indexed : {false, true}) {
            const char *const how = indexed ? " (index)" : " (walk)";
            // Q7XYZ itself is not in the log. Its prefix Q7 is what is looked for, so all calls
            // starting with Q7 are listed.
            QTest::addRow("prefix lists the whole prefix%s", how)
                << "Q7XYZ" << true << "" << QStringList{"Q7ABC", "Q7AXC", "Q7ABC", "Q7ABCD", "Q7ÄB"} << indexed;
            // The prefix is K1. The logged call K has just one character to compare, and as that
            // agrees it counts as a match.
            QTest::addRow("a call shorter than the prefix matches it%s", how)
                << "K1ABC" << true << "" << QStringList{"K1ABC", "K1", "K"} << indexed;
            QTest::addRow("exact only same length%s", how)
                << "Q7ABC" << false << "" << QStringList{"Q7ABC", "Q7ABC"} << indexed;
            // The star stands for exactly one character, so Q7ABC and Q7AXC fit, while Q7ABCD is
            // too long.
            QTest::addRow("star is one character%s", how)
                << "Q7A*C" << false << "" << QStringList{"Q7ABC", "Q7AXC", "Q7ABC"} << indexed;
            QTest::addRow("only on the band asked%s", how) << "Q7ABC" << false << "40" << QStringList{"Q7ABC"} << indexed;
            QTest::addRow("worked only elsewhere%s", how) << "K1ABC" << false << "40" << QStringList{} << indexed;
            QTest::addRow("non-ASCII call%s", how) << "Q7ÄB" << false << "" << QStringList{"Q7ÄB"} << indexed;
        }
    }
    void callCheck()
    {
        QFETCH(QString, call);
        QFETCH(bool, prefix);
        QFETCH(QString, band);
        QFETCH(QStringList, found);
        QFETCH(bool, indexed);
        Fixture fx;
        // Attached while the log is still empty, so the index has to pick up the rows added
        // afterwards.
        if (indexed)
            fx.search.setCallIndex(&fx.index);
        fx.add("Q7ABC");
        fx.add("K1ABC");
        fx.add("Q7AXC");
        fx.add("Q7ABC", "40");
        fx.add("Q7ABCD");
        fx.add("Q7ÄB");
        fx.add("K1");
        fx.add("K");
        fx.settings.setFlag(u"Search", u"by px", prefix);
        // The band passed to callcheck() is meant to limit the search only when this flag is on.
        fx.settings.setFlag(u"Search", u"by band", !band.isEmpty());
        const SearchReport r = fx.search.callcheck(call, {band, QString()});
        QCOMPARE(fx.resultCalls(), found);
        QCOMPARE(r.results, found.size());
        QCOMPARE(r.box, SearchBox::Call);
        if (found.isEmpty()) {
            QCOMPARE(r.countText, QStringLiteral("Not in log"));
            // A call that is not found is reported as a new one, in the text and in the colour,
            // also when it was worked on another band only.
            QCOMPARE(r.boxColour, fx.colour(u"New one"));
        } else {
            QCOMPARE(r.countText, QStringLiteral("QSOs = %1%2").arg(found.size()).arg(band.isEmpty() ? "" : " on band"));
            QCOMPARE(r.boxColour, fx.colour(u"Call found"));
        }
    }

    void newestFirstWhenSearchingLastToFirst()
    {
        Fixture fx;
        fx.add("Q7ABC", "20");
        fx.add("Q7ABC", "40");
        fx.settings.setFlag(u"Log page", u"Search direction", true);
        fx.search.callcheck("Q7ABC", {});
        // The QSO on 40 was added last, so it must come first when the search runs backwards.
        QCOMPARE(fx.results.cell(1, colband), QStringLiteral("40"));
    }

    void columnSearches_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("comment anywhere") << int(Tsearchrequest::searchforcomments) << "VKFF" << QStringList{"K1ABC", "K2ABC"};
        // "2" fits both 20 and the shorter band 2, since the cell has to begin with the text and
        // not equal it.
        QTest::newRow("band begins with") << int(Tsearchrequest::Searchforband) << "2" << QStringList{"K1ABC", "K3ABC"};
        QTest::newRow("case matters") << int(Tsearchrequest::searchforcomments) << "vkff" << QStringList{};
        QTest::newRow("mode") << int(Tsearchrequest::searchformode) << "CW" << QStringList{"K2ABC"};
    }
    void columnSearches()
    {
        QFETCH(int, kind);
        QFETCH(QString, text);
        QFETCH(QStringList, found);
        Fixture fx;
        fx.add("K1ABC", "20", "FT8", "VKFF-0001");
        fx.add("K2ABC", "40", "CW", "park VKFF-0002");
        fx.add("K3ABC", "2", "FT8", "none");
        fx.search.columnsearch(Tsearchrequest(kind), text);
        QCOMPARE(fx.resultCalls(), found);
    }

    void blankTextLeavesPreviousResults()
    {
        Fixture fx;
        fx.add("K1ABC");
        fx.search.callcheck("K1ABC", {});
        QCOMPARE(fx.search.resultcount(), 2);
        const SearchReport r = fx.search.columnsearch(Tsearchrequest::Searchforband, "  ");
        // Blank text starts no new search. The earlier hit stays in the results, and the box still
        // gets the "found" colour.
        QCOMPARE(fx.resultCalls(), QStringList{"K1ABC"});
        QCOMPARE(r.boxColour, fx.colour(u"Band found"));
        fx.search.callcheck("", {});
        QCOMPARE(fx.resultCalls(), QStringList{"K1ABC"});
    }

    void gridSearchComparesFirstFourCharacters()
    {
        Fixture fx;
        fx.add("K1ABC", "20", "FT8", {}, "FN42AB");
        fx.add("K2ABC", "40", "FT8", {}, "FN42");
        fx.add("K3ABC", "20", "FT8", {}, "FN4");
        // FN42XX is cut to FN42, which fits the first four characters of FN42AB and FN42, but not
        // the shorter FN4.
        fx.search.gridsearch("FN42XX", {});
        QCOMPARE(fx.resultCalls(), (QStringList{"K1ABC", "K2ABC"}));
        fx.settings.setFlag(u"Search", u"by band", true);
        // FN4 is not treated as a beginning: K1ABC is on 20 too, but its first four characters are
        // FN42, so only the cell that is exactly FN4 matches.
        const SearchReport r = fx.search.gridsearch("FN4", {"20", {}});
        QCOMPARE(fx.resultCalls(), QStringList{"K3ABC"});
        QCOMPARE(r.box, SearchBox::Grid);
        QCOMPARE(r.heading, QStringLiteral("Search result for = FN4 : "));
    }

    void parkSearchOfTheManualCommentsBox()
    {
        Fixture fx;
        fx.add("K1ABC");
        // The park is stored in two columns while the comment stays empty, so the search text must
        // be compared with the programme and the reference taken together.
        fx.book.table().setCell(1, colsig, u"WWFF");
        fx.book.table().setCell(1, colsiginfo, u"VKFF-0001");
        fx.search.manualcommentsearch("WWFF VKFF-0001");
        QCOMPARE(fx.resultCalls(), QStringList{"K1ABC"});
        int silent = 0;
        connect(&fx.search, &LogSearch::parkNotFound, [&] { ++silent; });
        fx.search.manualcommentsearch("WWFF VKFF-0002");
        // A park that is not in the log is announced by one signal.
        QCOMPARE(silent, 1);
    }

    void headingIsCutAndLoggedForTheTestWindow()
    {
        Fixture fx;
        fx.add("K1ABC", "20", "FT8", QString(40, u'x'));
        const SearchReport r = fx.search.columnsearch(Tsearchrequest::searchforcomments, QString(40, u'x'));
        // The searched text is cut to 30 characters. With 20 in front and 3 behind that makes 53,
        // the size checked next.
        QCOMPARE(r.heading, (QStringLiteral("Search result for = ") + QString(30, u'x') + " : ").left(53));
        QCOMPARE(r.heading.size(), 53);
        // The debug log gets the heading and the count text joined into one entry.
        QCOMPARE(fx.debug.textsOfKind(DebugKind::SearchResult).last(), r.heading + "QSOs = 1");
    }

    // The fast walk, and the call index where it stands in, give exactly
    // what the cell-by-cell walk gives, also after the table changed.
    void sameAsLinearWalk_data()
    {
        QTest::addColumn<bool>("indexed");
        QTest::newRow("walk") << false;
        QTest::newRow("index") << true;
    }
    void sameAsLinearWalk()
    {
        QFETCH(bool, indexed);
        Fixture fx;
        if (indexed)
            fx.search.setCallIndex(&fx.index);
        // The fixed seed gives the same calls on every run, so a failure can be repeated.
        QRandomGenerator rng(7);
        // The pieces include a star, a blank, a slash and a non-ASCII letter, so logged calls
        // themselves contain the characters that are awkward for a fast comparison.
        const QStringList parts = {"Q7", "K1", "VK5/", "AB", "C", "*", "Ä", "/P", " ", "9V1", "X"};
        auto randomCall = [&] {
            QString c;
            // bounded(4) gives 0 to 3, so a call is made of one to four pieces.
            for (int n = 1 + rng.bounded(4); n > 0; --n)
                c += parts[rng.bounded(parts.size())];
            return c;
        };
        const QStringList bands = {"20", "40", "2", "70c"};
        for (int i = 0; i < 400; ++i)
            fx.add(randomCall(), bands[rng.bounded(bands.size())], "FT8", randomCall());
        const QStringList patterns = {"Q7", "Q7AB", "K1*", "*7", "Ä", "Q7Ä", "VK5/Q7", "X", "9V1C", "AB*C", " Q7", "C X"};
        auto checkAll = [&] {
            for (bool lastToFirst : {false, true}) {
                fx.settings.setFlag(u"Log page", u"Search direction", lastToFirst);
                for (const QString &p : patterns) {
                    for (bool partial : {false, true}) {
                        fx.settings.setFlag(u"Search", u"by px", false);
                        // The "by px" flag is off, so the third argument alone decides between a
                        // partial and an exact search.
                        fx.search.callcheck(p, {}, partial);
                        // With "Prefix" the walk looks for the prefix of the call.
                        const QString wanted = partial ? determineprefix(p) : p;
                        QCOMPARE(fx.resultCalls(), fx.linearCallCheck(wanted, partial, lastToFirst));
                    }
                    fx.search.columnsearch(Tsearchrequest::searchforcomments, p);
                    QCOMPARE(fx.resultCalls(), fx.linearColumn(p, colcomments, lastToFirst));
                }
                // The band "2" is a beginning of 20 as well as a band of its own, which checks the
                // column walk on short cells.
                fx.search.columnsearch(Tsearchrequest::Searchforband, "2");
                QCOMPARE(fx.resultCalls(), fx.linearColumn("2", colband, lastToFirst));
            }
        };
        checkAll();
        // An edit in place, a deletion and an added row follow, and then everything is compared
        // again. An index that kept its old entries would now differ from the plain loop.
        fx.book.table().setCell(17, colcall, u"Q7ABZ");
        fx.book.deleterow(3);
        fx.add("Q7AB");
        checkAll();
    }
};

TAV_TEST(TestLogSearch)
#include "TestLogSearch.moc"
