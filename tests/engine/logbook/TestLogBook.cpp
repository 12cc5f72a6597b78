#include "ScriptedDialogs.h"
#include "TestRegistry.h"
#include "logbook/LogBook.h"
#include "core/RowCodec.h"
#include "settings/Settings.h"
#include "support/Clock.h"
#include "support/DebugSink.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace logcols;

namespace {
struct Fixture
{
    QTemporaryDir dir;
    ManualClock clock;
    ScriptedDialogs dialogs;
    DebugSink debug{clock};
    Settings settings{dialogs};
    LogBook book{settings, dialogs, debug};
    Fixture()
    {
        settings.setProgramDirectory(dir.path());
        settings.setdefaults();
        book.keepResponsiveWhileLoading = false;
    }
    LogBook::LoadOutcome load(const QString &path)
    {
        book.setCurrentlogfile(path);
        return book.LoadArray();
    }
    QString writeFile(const QByteArray &bytes)
    {
        const QString path = dir.filePath("log.adi");
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return path;
    }
};
const QString kData = QStringLiteral(TAV_TEST_DATA) + "/logs/";
} // namespace

class TestLogBook : public QObject
{
    Q_OBJECT
private slots:
    void modeCellsRoundTrip_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("submode");
        QTest::addColumn<QString>("modeCell");
        QTest::addColumn<QString>("backMode");
        QTest::addColumn<QString>("backSubmode");
        QTest::newRow("no submode") << "FT8" << "" << "FT8" << "FT8" << "";
        QTest::newRow("FT4") << "MFSK" << "FT4" << "FT4" << "MFSK" << "FT4";
        QTest::newRow("VARA") << "VARA" << "VARA HF" << "VARA HF" << "DYNAMIC" << "VARA HF";
        QTest::newRow("prefix of a longer row") << "PSK" << "PSK" << "PSK" << "PSK" << "PSK31";
        QTest::newRow("unknown submode") << "MFSK" << "FST4W" << "FST4W" << "MFSK" << "FST4W";
    }
    void modeCellsRoundTrip()
    {
        QFETCH(QString, mode);
        QFETCH(QString, submode);
        QFETCH(QString, modeCell);
        QFETCH(QString, backMode);
        QFETCH(QString, backSubmode);
        Fixture fx;
        QsoRecord in;
        in.set(QsoField::call, u"Q7ABC");
        in.set(QsoField::mode, mode);
        in.set(QsoField::submode, submode);
        putqsoinrow(fx.book.table(), 1, in, fx.book.modelist);
        QCOMPARE(fx.book.table().cell(1, colmode), modeCell);
        QCOMPARE(fx.book.table().cell(1, colsubmode), submode.isEmpty() ? QString() : modeCell);
        QsoRecord out;
        getqsofromrow(fx.book.table(), 1, out, fx.book.modelist, &fx.debug);
        QCOMPARE(out.get(QsoField::mode), backMode);
        QCOMPARE(out.get(QsoField::submode), backSubmode);
    }

    void unknownSubmodeAddedOnce()
    {
        Fixture fx;
        QsoRecord q;
        q.set(QsoField::mode, u"MFSK");
        q.set(QsoField::submode, u"FST4");
        const int before = int(fx.book.modelist.rows().size());
        putqsoinrow(fx.book.table(), 1, q, fx.book.modelist);
        putqsoinrow(fx.book.table(), 2, q, fx.book.modelist);
        QCOMPARE(fx.book.modelist.rows().size(), before + 1);
        QCOMPARE(fx.book.modelist.rows().last(), QString("FST4,MFSK"));
    }

    void unknownSubmodeInCellsIsReported()
    {
        Fixture fx;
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

    void everyFieldRoundTrips()
    {
        Fixture fx;
        QsoRecord in;
        for (int f = 0; f < kQsoFieldCount; ++f) {
            if (QsoField(f) == QsoField::mode || QsoField(f) == QsoField::submode)
                continue;
            in.set(QsoField(f), QStringLiteral("v%1ü").arg(f));
        }
        in.set(QsoField::mode, u"FT8");
        in.extras = "<DXCC:3>291<CQZ:2>05";
        putqsoinrow(fx.book.table(), 1, in, fx.book.modelist);
        QsoRecord out;
        getqsofromrow(fx.book.table(), 1, out, fx.book.modelist);
        for (int f = 0; f < kQsoFieldCount; ++f)
            QCOMPARE(out.get(QsoField(f)), in.get(QsoField(f)));
        QCOMPARE(out.extras, in.extras);
        QCOMPARE(fx.book.table().rowCount(), 2);
    }

    void loadsMixedLog()
    {
        Fixture fx;
        fx.settings.setText(u"SIG activation", u"My  SIG", "POTA");
        QCOMPARE(fx.load(kData + "mixed.adi"), LogBook::LoadOutcome::Loaded);
        const LogTable &t = fx.book.table();
        QCOMPARE(fx.book.logcount(), 5);
        QCOMPARE(t.rowCount(), 6);
        QCOMPARE(t.cell(1, colname), QString::fromUtf8("José"));
        QCOMPARE(t.cell(1, colcomments), QString::fromUtf8("UDP capture test ü"));
        QCOMPARE(t.cell(1, coltime), QString("1200"));
        QCOMPARE(t.cell(2, colcall), QString("VK5/G4X"));
        QCOMPARE(t.cell(2, coldate), QString("2024/03/16"));
        QCOMPARE(t.cell(2, colmode), QString("FT4"));
        QCOMPARE(t.cell(2, colband), QString("40"));
        QCOMPARE(t.cell(3, colname), QString::fromUtf8("Jürgen")); // a Latin-1 line
        QCOMPARE(t.cell(4, colgrid), QString("OJ11AA"));

        QsoRecord q;
        getqsofromrow(t, 1, q, fx.book.modelist);
        QCOMPARE(QString::fromStdString(q.extras), QString("<DXCC:3>291"));
        getqsofromrow(t, 4, q, fx.book.modelist);
        QCOMPARE(q.get(QsoField::my_sig_info), QString("VKFF-0001"));
        QCOMPARE(fx.settings.text(u"SIG activation", u"My  SIG"), QString("POTA"));

        // Only FT8 QSOs count for the grid and prefix lists by default.
        QCOMPARE(fx.book.gridlist().sorted(), (QStringList{"FN42", "JO62", "OJ11"}));
        QCOMPARE(fx.book.prefixlist().sorted(), (QStringList{"9V1", "DL1", "K1"}));
        QCOMPARE(fx.book.gridCountText(), QString("Grids: 3"));
        QCOMPARE(fx.book.prefixCountText(), QString("Prefixes: 3"));
        QCOMPARE(fx.book.showModeItems(), (QStringList{"FT8", "MFSK", "SSB"}));
        QCOMPARE(fx.book.currentqso.get(QsoField::call), QString("W1AW"));
        QCOMPARE(fx.book.sessioncount(), 0);
        QVERIFY(!fx.book.logchanged());
        QVERIFY(!fx.book.partiallyLoaded());
        QCOMPARE(fx.settings.text(u"Files", u"Non contest logfile"), kData + "mixed.adi");
        QVERIFY(fx.dialogs.shown.isEmpty());
    }

    void countsEveryModeWhenNotByMode()
    {
        Fixture fx;
        fx.settings.setFlag(u"Grid count", u"Flagbymode", false);
        fx.load(kData + "mixed.adi");
        QCOMPARE(fx.book.gridlist().size(), 5);
        QCOMPARE(fx.book.pxcount(), 5);
    }

    void missingFile()
    {
        Fixture fx;
        fx.load(kData + "mixed.adi");
        QCOMPARE(fx.load(fx.dir.filePath("nothing.adi")), LogBook::LoadOutcome::FileMissing);
        QCOMPARE(fx.dialogs.captions(), QStringList{"TAV Log error"});
        QCOMPARE(fx.dialogs.last()->message, QString("File not found"));
        QCOMPARE(fx.book.logcount(), 5); // the table is untouched
    }

    void badRecordKeepsWhatWasRead()
    {
        Fixture fx;
        QCOMPARE(fx.load(kData + "badrecord.adi"), LogBook::LoadOutcome::BadRecord);
        QCOMPARE(fx.book.logcount(), 2);
        QCOMPARE(fx.dialogs.last()->caption, QString("Error in ADI File"));
        QCOMPARE(fx.dialogs.last()->message, QString("At 2"));
        QVERIFY(fx.book.partiallyLoaded());
    }

    void headerForms_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("records");
        QTest::addColumn<bool>("partial");
        QTest::newRow("no EOH, plain text") << QByteArray("notes\n<call:1>A<eor>\n") << 0 << true;
        QTest::newRow("headerless ADIF") << QByteArray("<call:1>A<eor>\n<call:1>B<eor>\n") << 2 << false;
        QTest::newRow("empty file") << QByteArray() << 0 << false;
        QTest::newRow("record without known tags") << QByteArray("<EOH>\n<FOO:1>x<eor>\n") << 1 << false;
        QTest::newRow("header then records") << QByteArray("hdr\n<EOH>\n<CALL:1>A<EOR>\n<CALL:1>B<eor>\n") << 2 << false;
        QTest::newRow("records on the header line") << QByteArray("x<EOH><CALL:1>A<EOR><CALL:1>B<EOR>") << 2 << false;
        QTest::newRow("split over lines") << QByteArray("<EOH>\n<CALL:1>A\n<BAND:3>20m\n<MODE:3>FT8<EOR>\n") << 1 << false;
        QTest::newRow("trailing blank lines") << QByteArray("<EOH>\n<CALL:1>A<EOR>\n\n\r\n") << 1 << false;
        QTest::newRow("last record without EOR") << QByteArray("<EOH>\n<CALL:1>A<EOR>\n<CALL:1>B\n") << 2 << false;
        QTest::newRow("EOR inside data") << QByteArray("<EOH><COMMENT:5><EOR><EOR>") << 1 << false;
    }
    void headerForms()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, records);
        QFETCH(bool, partial);
        Fixture fx;
        QCOMPARE(fx.load(fx.writeFile(text)), LogBook::LoadOutcome::Loaded);
        QCOMPARE(fx.book.logcount(), records);
        QCOMPARE(fx.book.partiallyLoaded(), partial);
    }

    void rr73Filter()
    {
        Fixture fx;
        fx.book.rr73filter = true;
        fx.load(fx.writeFile("<EOH><call:3>ABC<gridsquare:4>RR73<mode:3>FT8<eor>"));
        QCOMPARE(fx.book.table().cell(1, colgrid), QString("-73-"));
    }
};
TAV_TEST(TestLogBook)
#include "TestLogBook.moc"
