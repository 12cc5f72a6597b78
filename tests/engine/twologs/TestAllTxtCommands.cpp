#include "LogFixture.h"
#include "TestRegistry.h"
#include "core/LogColumns.h"
#include "core/LogTable.h"
#include "twologs/AllTxtCommands.h"

#include <QSignalSpy>
#include <QTest>

using namespace logcols;

namespace {
// The menu's steps on a program folder: the First log is the fixture's log,
// the Second log a table of its own, the memo what the debug sink offers.
struct Menu : LogFixture
{
    LogTable second;
    QStringList memo;
    AllTxtCommands commands{settings, dialogs, debug, clock};
    QString allTxt;

    Menu()
    {
        QObject::connect(&debug, &DebugSink::lineOffered, [this](const DebugLine &l) { memo << l.text; });
        settings.setText(keys::stationMycall, u"Q7ABC"_qs);
        settings.setText(keys::stationMygrid, u"QF22"_qs);
        settings.setText(keys::stationMypower, u"50"_qs);
        commands.logsFolder = path(u"Logs"_qs);
        commands.filesFolder = path(u"Files"_qs);
        allTxt = copyData(u"alltxt/wsjtx-2.6-ALL.TXT"_qs, u"Files/ALL.TXT"_qs);
        load(copyData(u"alltxt/first-log.adi"_qs, u"Logs/first.adi"_qs));
    }
    QStringList errors() const
    {
        QStringList out;
        for (const ScriptedDialogs::Shown &s : dialogs.shown)
            if (s.caption == u"TAV Log error")
                out << s.message;
        return out;
    }
    QStringList calls(const LogTable &t) const
    {
        QStringList out;
        for (int r = 1; r < t.rowCount(); ++r)
            if (!t.cell(r, colcall).isEmpty())
                out << t.cell(r, colcall);
        return out;
    }
};
} // namespace

class TestAllTxtCommands : public QObject
{
    Q_OBJECT
private slots:
    // Steps 1 to 5 in a row: the QSO completed on the air but not logged
    // lands in the file and then in the Second log; the one the log holds
    // within the tolerance does not.
    void sequenceFindsTheQsosTheLogLacks()
    {
        Menu m;
        const QString extracted = m.path(u"Files/ALL Q7ABC.txt"_qs);
        const QString notLogged = m.path(u"Logs/QSOs not logged.adi"_qs);
        m.dialogs.fileNames.append(QStringList{m.allTxt, extracted, extracted, notLogged});
        QSignalSpy opened(&m.commands, &AllTxtCommands::openSecondLogRequested);
        QSignalSpy imported(&m.commands, &AllTxtCommands::secondLogImported);

        QVERIFY(m.commands.sequence(m.book.table(), m.second));
        QVERIFY2(m.errors().isEmpty(), qPrintable(m.errors().join(u'\n')));

        QVERIFY(tavtest::readText(extracted).contains(u"Q7ABC K1XYZ R-10"_qs));
        QCOMPARE(imported.size(), 1);
        QCOMPARE(imported[0][0].toString(), m.path(u"Files/ALL Q7ABC.adi"_qs));
        // K1XYZ is in the First log, marked there and in the Second log.
        QCOMPARE(m.book.table().cell(1, colcall), u"K1XYZ"_qs);
        QCOMPARE(m.book.table().cell(1, coldb), u"F"_qs);
        const QString adif = tavtest::readText(notLogged);
        QVERIFY(adif.contains(u"QSO's in "_qs + m.allTxt + u"  not in log"_qs));
        QVERIFY(adif.contains(u"<CALL:5>W3ZZZ <QSO_DATE:8>20231015 <TIME_ON:4>1201 <MODE:3>FT8 <BAND:3>40m"_qs));
        QVERIFY(adif.contains(u"<RST_RCVD:3>-06 <RST_SENT:3>+02 <GRIDSQUARE:4>FM19"_qs));
        QVERIFY(!adif.contains(u"K1XYZ"_qs));
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened[0][0].toString(), notLogged);
        QCOMPARE(m.commands.files.notLogged, notLogged);
        QVERIFY(m.memo.contains(u"### 3 QSOs not in log"_qs));
        QVERIFY(m.memo.last().startsWith(u"### Sequence completed at  "_qs));
    }

    // Where a step stops: no call, no file, a cancelled dialog.
    void stepsStopWithTheirMessage_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("allTxtThere");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("callAfter");
        QTest::newRow("no call, none given") << u"CALLSIGN"_qs << QString() << true << u"Call not entered"_qs
                                             << u"CALLSIGN"_qs;
        QTest::newRow("no call, one given") << u"CALLSIGN"_qs << u" q7abc/p"_qs << true << QString() << u"Q7ABC/P"_qs;
        QTest::newRow("no ALL.TXT") << u"Q7ABC"_qs << QString() << false << u"File  File does not exist"_qs
                                    << u"Q7ABC"_qs;
    }
    void stepsStopWithTheirMessage()
    {
        QFETCH(QString, call);
        QFETCH(QString, answer);
        QFETCH(bool, allTxtThere);
        QFETCH(QString, message);
        QFETCH(QString, callAfter);
        Menu m;
        m.settings.setText(keys::stationMycall, call);
        m.dialogs.answer(!answer.isEmpty(), answer);
        m.dialogs.fileNames.append(QStringList{allTxtThere ? m.allTxt : m.path(u"Files/gone.txt"_qs)});
        const bool done = m.commands.extractMyQsos();
        QCOMPARE(m.errors(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(m.settings.text(keys::stationMycall), callAfter);
        // The save dialog was not answered: nothing is written.
        QVERIFY(!done);
        QVERIFY(!QFileInfo::exists(m.path(u"Files/ALL Q7ABC.txt"_qs)));
    }

    // A sequence without the station's call says where to set it.
    void sequenceNeedsTheCall()
    {
        Menu m;
        m.settings.setText(keys::stationMycall, u"CALLSIGN"_qs);
        QVERIFY(!m.commands.sequence(m.book.table(), m.second));
        QCOMPARE(m.dialogs.captions(), QStringList{u"Please set your callsign"_qs});
    }

    // A save never replaces a file: the name that exists is refused, its
    // bytes stay, and the next name given is used.
    void savesNeverReplaceAFile()
    {
        Menu m;
        const QString taken = m.write(u"Files/taken.txt"_qs, "older lines\n");
        const QString fresh = m.path(u"Files/fresh.txt"_qs);
        m.dialogs.fileNames.append(QStringList{m.allTxt, taken, fresh});
        QVERIFY(m.commands.extractMyQsos());
        QCOMPARE(m.errors(), QStringList{u"That file exists"_qs});
        QCOMPARE(tavtest::readFile(taken), QByteArray("older lines\n"));
        QVERIFY(tavtest::readText(fresh).contains(u"### 4 QSOs logged"_qs));
        QCOMPARE(m.commands.files.extracted, fresh);

        // The Second log imported from it is not named after a log that exists.
        m.write(u"Files/fresh.adi"_qs, "<EOH>\n");
        m.dialogs.fileNames.append(QStringList{fresh});
        QSignalSpy imported(&m.commands, &AllTxtCommands::secondLogImported);
        QVERIFY(m.commands.importExtracted(m.second));
        QCOMPARE(imported[0][0].toString(), m.path(u"Files/fresh-1.adi"_qs));
        QCOMPARE(m.calls(m.second), (QStringList{u"K1XYZ"_qs, u"VK2ABC"_qs, u"W3ZZZ"_qs, u"PJ4/K1ABC"_qs}));
    }
};

TAV_TEST(TestAllTxtCommands)
#include "TestAllTxtCommands.moc"
