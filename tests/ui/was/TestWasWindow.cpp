#include "../mainwindow/EntryProgram.h"
#include "LogFixture.h"
#include "TestRegistry.h"
#include "bandactivity/TFormUDP.h"
#include "cards/TFormqslCArds.h"
#include "station/StationMessages.h"
#include "was/TFormWAS.h"
#include "was/WasAward.h"

#include <QGroupBox>
#include <QImage>
#include <QStatusBar>

using entrytest::Program;

namespace {
struct WasProgram : Program
{
    TFormWAS *was() const { return qobject_cast<TFormWAS *>(windows->window("FormWAS")); }
    TFormUDP *band() const { return qobject_cast<TFormUDP *>(windows->window("FormUDP")); }
    void showWas() const
    {
        was()->show();
        if (!QTest::qWaitForWindowExposed(was()))
            qFatal("WAS window not shown");
    }
    QColor boxColour(const QString &state) const { return was()->stateBox(state)->palette().color(QPalette::Button); }
    QString status(int panel) const
    {
        return was()->findChild<QLabel *>(QStringLiteral("wasStatus%1").arg(panel))->text();
    }
    QStringList errors() const
    {
        QStringList out;
        for (const ScriptedDialogs::Shown &s : dialogs.shown)
            if (s.kind == u"dialog")
                out << s.caption + u'|' + s.message;
        return out;
    }
};
} // namespace

class TestWasWindow : public QObject
{
    Q_OBJECT
private slots:
    // The band activity window's state pop-up marks the state in the award;
    // its box takes the worked colour; a text that is no state is refused.
    void bandActivityMarksTheState()
    {
        WasProgram p;
        p.showWas();
        QVERIFY(p.band()->seams.UpdateWAS(u"OH"_qs, 1, false));
        QCOMPARE(p.engine->wasAward.mark(u"OH", u"20"), was::Mark::Worked);
        QCOMPARE(p.boxColour(u"OH"_qs), QColor(Qt::green));
        QCOMPARE(p.status(1), u"QSOed = 1"_qs);
        QCOMPARE(p.status(4), u"OK"_qs);
        // Heard afterwards from the band window leaves it worked.
        QVERIFY(p.band()->seams.UpdateWAS(u"OH"_qs, 0, false));
        QCOMPARE(p.engine->wasAward.mark(u"OH", u"20"), was::Mark::Worked);
        QVERIFY(!p.band()->seams.UpdateWAS(u"ON"_qs, 1, false));
        // Closing writes the award's files.
        p.was()->close();
        QVERIFY(tavtest::readText(p.engine->wasAward.gridFile()).contains(u"\r\nOH,,,,,,W,"_qs));
        QVERIFY(tavtest::readText(p.engine->wasAward.qsoDataFile()).startsWith(u"OH,20,W,2024/03/20,1405"_qs));
    }

    // The band follows the station's dial while shown with "Auto band change".
    void bandFollowsTheStation()
    {
        WasProgram p;
        p.showWas();
        emit p.engine->station.statusReceived(StatusMessage{}, u"40"_qs);
        QCOMPARE(p.engine->wasAward.band(), u"40"_qs);
        QCOMPARE(p.was()->findChild<QComboBox *>(u"wasBandBox"_qs)->currentText(), u"40"_qs);
        p.was()->findChild<QAction *>(u"wasAutoBandChange"_qs)->setChecked(false);
        emit p.engine->station.statusReceived(StatusMessage{}, u"15"_qs);
        QCOMPARE(p.engine->wasAward.band(), u"40"_qs);
    }

    // The window's own pop-up: nothing selected is an error; a selected
    // state takes the mark asked for, lowering it too.
    void popupCommandsOnTheSelectedState()
    {
        WasProgram p;
        p.showWas();
        p.was()->stateCommand(int(was::Hwq::Heard));
        QCOMPARE(p.errors(), QStringList{u"TAV Log error| Select a State please"_qs});
        QTest::mouseClick(p.was()->stateBox(u"TX"_qs), Qt::LeftButton);
        QCOMPARE(p.was()->selectedState(), u"TX"_qs);
        p.was()->stateCommand(int(was::Hwq::Confirmed));
        p.was()->stateCommand(int(was::Hwq::Heard));
        QCOMPARE(p.boxColour(u"TX"_qs), QColor(Qt::yellow));
        QCOMPARE(p.status(2), u"Heard = 1"_qs);
    }

    // Fill from log confirms the state a QSO with a QSL received holds.
    void fillFromTheLog()
    {
        WasProgram p;
        tavtest::addQso(p.engine->log, tavtest::qso({{QsoField::call, u"W5AA"_qs}, {QsoField::band, u"20"_qs}, {QsoField::state, u"TX"_qs},
               {QsoField::qsl_rcvd, u"Y"_qs}, {QsoField::qso_date, u"2024/03/20"_qs},
               {QsoField::time_on, u"1410"_qs}}));
        p.showWas();
        p.was()->findChild<QAction *>(u"wasFillFromLog"_qs)->trigger();
        QCOMPARE(p.boxColour(u"TX"_qs), QColor(Qt::cyan));
        QCOMPARE(p.status(3), u"QSLed = 1"_qs);
        QCOMPARE(p.dialogs.last()->message, u"1 WAS marks raised from the log"_qs);
    }

    // "Show QSO for" a state worked from the pop-up selects the main log's
    // QSO at or after the time it was marked.
    void showQsoSelectsTheLogRow()
    {
        WasProgram p;
        const int before = p.engine->log.logcount();
        tavtest::addQso(p.engine->log, tavtest::qso({{QsoField::call, u"W5AA"_qs}, {QsoField::band, u"20"_qs},
                                                     {QsoField::qso_date, u"2024/03/20"_qs},
                                                     {QsoField::time_on, u"1410"_qs}}));
        p.showWas();
        QTest::mouseClick(p.was()->stateBox(u"TX"_qs), Qt::LeftButton);
        p.was()->stateCommand(int(was::Hwq::Worked)); // marked at 1405
        p.was()->showQso();
        QCOMPARE(p.main()->logPage()->page().selectedrow(), before + 1);
    }

    // "Show QSL card for" a confirmed state shows its card from the
    // received cards' folder in the card library; none there is said so.
    void showQslCardOpensTheCard()
    {
        WasProgram p;
        p.showWas();
        QVERIFY(p.engine->wasAward.UpdateWASQSO(u"OH 20"_qs, u"Q7ABC-W8XX.jpg"_qs, 2, true));
        QTest::mouseClick(p.was()->stateBox(u"OH"_qs), Qt::LeftButton);
        p.was()->showQslCard();
        const QString card = p.dir.filePath(u"qslrx/Q7ABC-W8XX.jpg"_qs);
        QCOMPARE(p.dialogs.last()->caption, u"TAV Log error not found"_qs);
        QCOMPARE(p.dialogs.last()->message, card);
        QImage picture(30, 20, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        QVERIFY(picture.save(card, "JPG"));
        p.was()->showQslCard();
        auto *cards = qobject_cast<TFormqslCArds *>(p.windows->window("FormqslCards"));
        QVERIFY(cards->isVisible());
        QCOMPARE(cards->cardBox()->title(), u"Q7ABC-W8XX.JPG"_qs);
        QVERIFY(p.opener.opened.isEmpty());
    }

    // The window's own settings file: written at close, read at the next
    // first showing.
    void windowSettingsSurviveARestart()
    {
        QString iniText;
        {
            WasProgram p;
            p.showWas();
            p.engine->wasAward.UpdateWASBand(u"40"_qs);
            p.was()->findChild<QAction *>(u"wasAutoBandChange"_qs)->setChecked(false);
            p.was()->close();
            iniText = tavtest::readText(p.dir.filePath(u"tavlog-WAS.ini"_qs));
            QVERIFY(iniText.contains(u"[WAS]"_qs));
            QVERIFY(iniText.contains(u"Band=40"_qs));
            // Closing switches the automatic band change back on.
            QVERIFY(p.was()->autoBandChange());
        }
        WasProgram again;
        QVERIFY(tavtest::writeFile(again.dir.filePath(u"tavlog-WAS.ini"_qs), iniText.toUtf8()));
        again.showWas();
        QCOMPARE(again.engine->wasAward.band(), u"40"_qs);
    }
};

TAV_TEST(TestWasWindow)
#include "TestWasWindow.moc"
