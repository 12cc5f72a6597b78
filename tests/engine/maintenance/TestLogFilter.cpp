/*
 * Checks which records a LogFilter lets through and which file name it proposes. The first table
 * ticks criteria by one-letter codes, accepts them and passes a single record to filterlogentry;
 * one matching criterion is enough. The second table calls fileNameFor directly, without a
 * fixture, since the name depends only on its arguments. The last test accepts nothing ticked and
 * expects both the filter and the saver's view of it to stay off.
 */
#include "MaintenanceFixture.h"
#include "TestRegistry.h"

#include <QTest>

namespace {
// Fills just the fields that the criteria are compared with; a record built without a comment has
// an empty one.
QsoRecord qso(const QString &call, const QString &band, const QString &mode, const QString &date,
              const QString &comment = {})
{
    QsoRecord q;
    q.set(QsoField::call, call);
    q.set(QsoField::band, band);
    q.set(QsoField::mode, mode);
    q.set(QsoField::qso_date, date);
    q.set(QsoField::comment, comment);
    return q;
}
} // namespace

class TestLogFilter : public QObject
{
    Q_OBJECT
private slots:
    void anyCriterionPasses_data()
    {
        QTest::addColumn<QString>("criteria");
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("band");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("date");
        QTest::addColumn<bool>("pass");
        // Criteria: B=band 20, M=mode CW, C=call K1ABC, P=prefix K1, <=before, >=after, ==during,
        // S=since last (all dates 2020/01/01), T=comment "POTA".
        QTest::newRow("band or mode: 20 m FT8") << "BM" << "K1ABC" << "20" << "FT8" << "2024/01/01" << true;
        QTest::newRow("band or mode: 40 m CW") << "BM" << "K1ABC" << "40" << "CW" << "2024/01/01" << true;
        QTest::newRow("band or mode: 40 m FT8") << "BM" << "K1ABC" << "40" << "FT8" << "2024/01/01" << false;
        QTest::newRow("call equal") << "C" << "K1ABC" << "40" << "FT8" << "2024/01/01" << true;
        // The call criterion wants the whole call, so K1ABCD fails against K1ABC, while the prefix
        // criterion in the next row accepts it for K1.
        QTest::newRow("call longer") << "C" << "K1ABCD" << "40" << "FT8" << "2024/01/01" << false;
        QTest::newRow("prefix begins") << "P" << "K1ABCD" << "40" << "FT8" << "2024/01/01" << true;
        // Before and after both include the day itself: a record of 2020/01/01 passes either one.
        QTest::newRow("before on the day") << "<" << "K1ABC" << "40" << "FT8" << "2020/01/01" << true;
        QTest::newRow("before, later") << "<" << "K1ABC" << "40" << "FT8" << "2020/01/02" << false;
        QTest::newRow("after on the day") << ">" << "K1ABC" << "40" << "FT8" << "2020/01/01" << true;
        QTest::newRow("during") << "=" << "K1ABC" << "40" << "FT8" << "2020/01/01" << true;
        // Unlike "after", this criterion excludes the day itself: 2020/01/01 fails and 2020/01/02
        // is the first date to pass.
        QTest::newRow("since last on the day") << "S" << "K1ABC" << "40" << "FT8" << "2020/01/01" << false;
        QTest::newRow("since last, later") << "S" << "K1ABC" << "40" << "FT8" << "2020/01/02" << true;
        QTest::newRow("comment contains") << "T" << "K1ABC" << "40" << "FT8" << "2020/01/02" << true;
    }
    void anyCriterionPasses()
    {
        QFETCH(QString, criteria);
        QFETCH(QString, call);
        QFETCH(QString, band);
        QFETCH(QString, mode);
        QFETCH(QString, date);
        QFETCH(bool, pass);
        MaintenanceFixture fx;
        LogFilter &filter = fx.maintenance.filter;
        // This date is held by the filter and is not part of the criteria, so it is set
        // separately.
        filter.setSinceLastDate(u"2020/01/01"_qs);
        LogFilter::Criteria c;
        // Every text is filled in for every row and only the flags vary. A text whose flag is off
        // must therefore have no effect.
        c.bandText = u"20"_qs;
        // The trailing space must not prevent a match with the mode cell "CW".
        c.modeText = u"CW "_qs;
        c.callText = u"K1ABC"_qs;
        c.prefixText = u"K1"_qs;
        c.dateText = u"2020/01/01"_qs;
        c.commentsText = u"POTA"_qs;
        c.band = criteria.contains(u'B');
        c.mode = criteria.contains(u'M');
        c.call = criteria.contains(u'C');
        c.prefix = criteria.contains(u'P');
        c.before = criteria.contains(u'<');
        c.after = criteria.contains(u'>');
        c.during = criteria.contains(u'=');
        c.sinceLast = criteria.contains(u'S');
        c.comments = criteria.contains(u'T');
        QVERIFY(filter.accept(c, fx.clock));
        // The comment contains POTA in every row, so the rows that expect false also show that an
        // unticked comment criterion is ignored.
        QCOMPARE(filter.filterlogentry(qso(call, band, mode, date, u"park POTA K-1"_qs)), pass);
        // The filter keeps the last result, and it must agree with the value just returned.
        QCOMPARE(filter.pass(), pass);
    }

    void fileNameFollowsTheFirstCriterion_data()
    {
        QTest::addColumn<QString>("criteria");
        QTest::addColumn<QString>("name");
        // Band comes before mode, so only the band is named although both are ticked. The space
        // before the extension belongs to the expected name.
        QTest::newRow("band") << "BM" << "2024-03-15 20M .adi";
        QTest::newRow("mode") << "M" << "2024-03-15 CW.adi";
        // The date criteria build the name from their own date, without today's date in front.
        QTest::newRow("before") << "<T" << "Before 2020-01-01.adi";
        QTest::newRow("during") << "=" << "2020-01-01.adi";
        // The date here is the since-last argument, not dateText.
        QTest::newRow("since last") << "S" << "After 1948-05-15.adi";
        // The cut name has 30 characters: 11 for the date and its space, 19 of the comment. The
        // extension falls away as well.
        QTest::newRow("long comment is cut") << "T" << "2024-03-15 a very long comment";
        // A slash would separate folders in a path, so it becomes a hyphen, as in the dates.
        QTest::newRow("prefix with a slash") << "P" << "2024-03-15 VK5-.adi";
    }
    void fileNameFollowsTheFirstCriterion()
    {
        QFETCH(QString, criteria);
        QFETCH(QString, name);
        LogFilter::Criteria c;
        c.bandText = u"20"_qs;
        c.modeText = u"CW"_qs;
        c.dateText = u"2020/01/01"_qs;
        c.commentsText = u"a very long comment indeed"_qs;
        c.prefixText = u"VK5/"_qs;
        c.band = criteria.contains(u'B');
        c.mode = criteria.contains(u'M');
        c.before = criteria.contains(u'<');
        c.during = criteria.contains(u'=');
        c.sinceLast = criteria.contains(u'S');
        c.comments = criteria.contains(u'T');
        c.prefix = criteria.contains(u'P');
        // The second argument is the since-last date and the third is today.
        const QString got = LogFilter::fileNameFor(c, u"1948/05/15"_qs, u"2024/03/15"_qs);
        QCOMPARE(got, name);
        QVERIFY(got.size() <= LogFilter::kFileNameWidth);
    }

    void noCriterionLeavesTheFilterOff()
    {
        MaintenanceFixture fx;
        QVERIFY(!fx.maintenance.filter.accept({}, fx.clock));
        QVERIFY(!fx.maintenance.filter.active());
        // The saver has to agree, or later saves could still be filtered.
        QVERIFY(!fx.saver.logFilter.active());
    }
};

TAV_TEST(TestLogFilter)
#include "TestLogFilter.moc"
