/*
 * Writes QSO records into log table rows with putqsoinrow, reads them back with getqsofromrow and
 * compares the two. Both functions share the log book's mode list: writing may add a submode to
 * it, and reading uses it to turn the mode cells back into mode and submode. The cases therefore
 * cover both what the cells hold and what the list does to the result.
 */
#include "LogFixture.h"
#include "TestRegistry.h"
#include "core/RowCodec.h"

#include <QTest>

using namespace logcols;

// A QSO record into a log row and back: the mode cells and the mode list
// of the log book.
class TestRowCodec : public QObject
{
    Q_OBJECT
private slots:
    // The mode cell shows the submode when there is one, otherwise the mode. The last two columns
    // are what reading gives back, which can differ from what was written.
    void modeCellsRoundTrip_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("submode");
        QTest::addColumn<QString>("modeCell");
        QTest::addColumn<QString>("backMode");
        QTest::addColumn<QString>("backSubmode");
        QTest::newRow("no submode") << "FT8" << "" << "FT8" << "FT8" << "";
        QTest::newRow("FT4") << "MFSK" << "FT4" << "FT4" << "MFSK" << "FT4";
        // The mode read back comes from the list's row for "VARA HF", not from the record, so VARA
        // returns as DYNAMIC.
        QTest::newRow("VARA") << "VARA" << "VARA HF" << "VARA HF" << "DYNAMIC" << "VARA HF";
        // The cell text "PSK" is matched with the start of a longer list row, so the submode
        // returns as PSK31.
        QTest::newRow("prefix of a longer row") << "PSK" << "PSK" << "PSK" << "PSK" << "PSK31";
        // Writing adds the pair to the list, which lets reading find MFSK again.
        QTest::newRow("unknown submode") << "MFSK" << "FST4W" << "FST4W" << "MFSK" << "FST4W";
    }
    void modeCellsRoundTrip()
    {
        QFETCH(QString, mode);
        QFETCH(QString, submode);
        QFETCH(QString, modeCell);
        QFETCH(QString, backMode);
        QFETCH(QString, backSubmode);
        LogFixture fx;
        QsoRecord in;
        in.set(QsoField::call, u"Q7ABC");
        in.set(QsoField::mode, mode);
        in.set(QsoField::submode, submode);
        putqsoinrow(fx.book.table(), 1, in, fx.book.modelist);
        QCOMPARE(fx.book.table().cell(1, colmode), modeCell);
        // With a submode both cells hold the same text; without one the submode cell stays empty.
        QCOMPARE(fx.book.table().cell(1, colsubmode), submode.isEmpty() ? QString() : modeCell);
        QsoRecord out;
        getqsofromrow(fx.book.table(), 1, out, fx.book.modelist, &fx.debug);
        QCOMPARE(out.get(QsoField::mode), backMode);
        QCOMPARE(out.get(QsoField::submode), backSubmode);
    }

    // The first write appends a row in the form "submode,mode"; the second write of the same pair
    // must find it and leave the list alone.
    void unknownSubmodeAddedOnce()
    {
        LogFixture fx;
        QsoRecord q;
        q.set(QsoField::mode, u"MFSK");
        q.set(QsoField::submode, u"FST4");
        const int before = int(fx.book.modelist.rows().size());
        putqsoinrow(fx.book.table(), 1, q, fx.book.modelist);
        putqsoinrow(fx.book.table(), 2, q, fx.book.modelist);
        QCOMPARE(fx.book.modelist.rows().size(), before + 1);
        QCOMPARE(fx.book.modelist.rows().last(), QString("FST4,MFSK"));
    }

    // The cells are filled directly instead of through putqsoinrow, so the mode list has no row
    // for XYZ when the record is read. The mode then comes back as the cell has it, and the
    // message names the QSO by its date and time cells.
    void unknownSubmodeInCellsIsReported()
    {
        LogFixture fx;
        LogTable &t = fx.book.table();
        t.setRowCount(2);
        t.setCell(1, colmode, u"XYZ");
        t.setCell(1, colsubmode, u"XYZ");
        t.setCell(1, coldate, u"2024/01/02");
        t.setCell(1, coltime, u"1200");
        QsoRecord out;
        getqsofromrow(t, 1, out, fx.book.modelist, &fx.debug);
        QCOMPARE(out.get(QsoField::mode), QString("XYZ"));
        QCOMPARE(fx.debug.textsOfKind(DebugKind::Always), QStringList{"Unkown mode XYZ and submode XYZ on 2024/01/02 at 1200"});
    }

    void everyFieldRoundTrips_data()
    {
        QTest::addColumn<QString>("timeOnRead");
        QTest::addColumn<QString>("timeOffRead");
        QTest::newRow("no seconds kept") << "" << "";
        QTest::newRow("both times with seconds") << "065455" << "065549";
        QTest::newRow("only the end time") << "" << "065549";
    }
    // Gives every field its own text, so a value landing in the wrong column shows up as a
    // mismatch. Field 3, for instance, gets "v3ü", whose last letter also tests text outside
    // ASCII.
    void everyFieldRoundTrips()
    {
        QFETCH(QString, timeOnRead);
        QFETCH(QString, timeOffRead);
        LogFixture fx;
        QsoRecord in;
        for (int f = 0; f < kQsoFieldCount; ++f) {
            // These two pass through the mode list and would not survive with made-up texts. The
            // mode is set to a real one below and the submode stays empty.
            if (QsoField(f) == QsoField::mode || QsoField(f) == QsoField::submode)
                continue;
            in.set(QsoField(f), QStringLiteral("v%1ü").arg(f));
        }
        in.set(QsoField::mode, u"FT8");
        // Extras are ADIF text with tags, and must return unchanged, byte for byte.
        in.extras = "<DXCC:3>291<CQZ:2>05";
        in.timeOnRead = timeOnRead.toStdString();
        in.timeOffRead = timeOffRead.toStdString();
        putqsoinrow(fx.book.table(), 1, in, fx.book.modelist);
        QsoRecord out;
        getqsofromrow(fx.book.table(), 1, out, fx.book.modelist);
        for (int f = 0; f < kQsoFieldCount; ++f)
            QCOMPARE(out.get(QsoField(f)), in.get(QsoField(f)));
        QCOMPARE(out.extras, in.extras);
        QCOMPARE(out.timeOnRead, in.timeOnRead);
        QCOMPARE(out.timeOffRead, in.timeOffRead);
        // The title row and the one QSO.
        QCOMPARE(fx.book.table().rowCount(), 2);
    }
};
TAV_TEST(TestRowCodec)
#include "TestRowCodec.moc"
