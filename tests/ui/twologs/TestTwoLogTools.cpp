#include "../mainwindow/EntryProgram.h"
#include "LogFixture.h"
#include "TestRegistry.h"
#include "core/AdifReader.h"
#include "twologs/TForm2logs.h"

#include <QGroupBox>

using namespace logcols;
using entrytest::Program;

namespace {
// The station's ALL.TXT in its Files folder and an older log as the First
// log, named in the window's own settings file.
struct ToolsProgram : Program
{
    ToolsProgram()
    {
        QDir(dir.path()).mkpath("Files");
        QFile::copy(QStringLiteral(TAV_TEST_DATA "/alltxt/wsjtx-2.6-ALL.TXT"), allTxt());
        QFile::copy(QStringLiteral(TAV_TEST_DATA "/alltxt/first-log.adi"), firstPath());
        QFile(firstPath()).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QFile ini(dir.filePath("tavlog-2logs.ini"));
        if (!ini.open(QIODevice::WriteOnly))
            qFatal("no settings file");
        ini.write(("[2logs]\nFirst log=" + firstPath() + "\nSecond log=\n").toUtf8());
    }
    QString allTxt() const { return dir.filePath("Files/ALL.TXT"); }
    QString firstPath() const { return dir.filePath("Logs/first.adi"); }
    TForm2logs *window() const { return windows->twoLogs(); }
    void trigger(const char *action) const
    {
        QAction *a = window()->findChild<QAction *>(QLatin1String(action));
        if (!a)
            qFatal("no action %s", action);
        a->trigger();
    }
    QStringList errors() const
    {
        QStringList out;
        for (const ScriptedDialogs::Shown &s : dialogs.shown)
            if (s.caption.contains(u"error"_qs))
                out << s.caption + u'|' + s.message;
        return out;
    }
};
} // namespace

class TestTwoLogTools : public QObject
{
    Q_OBJECT
private slots:
    // The whole round an operator makes: "0 Sequence 1-5" finds the QSOs
    // ALL.TXT completed but the First log lacks, loads them as the Second
    // log, "Append" puts them behind the First log, "Save changes" writes it.
    void missingQsosReachTheLog()
    {
        ToolsProgram p;
        p.window()->show();
        QVERIFY(QTest::qWaitForWindowExposed(p.window()));
        QCOMPARE(p.engine->twoLogs.records(LogSide::First), 3);

        const QString extracted = p.dir.filePath("Files/ALL Q7ABC.txt");
        const QString notLogged = p.dir.filePath("Logs/QSOs not logged.adi");
        p.dialogs.fileNames.append(QStringList{p.allTxt(), extracted, extracted, notLogged});
        p.trigger("allTxtSequenceAction");
        QVERIFY2(p.errors().isEmpty(), qPrintable(p.errors().join(u'\n')));
        QCOMPARE(p.engine->twoLogs.path(LogSide::Second), notLogged);
        QCOMPARE(p.engine->twoLogs.records(LogSide::Second), 3);
        QCOMPARE(p.window()->findChild<QLabel *>(u"secondLogCountLabel"_qs)->text(), u"QSOs: 3"_qs);

        p.trigger("appendSecondLogAction");
        QCOMPARE(p.engine->twoLogs.records(LogSide::First), 6);
        p.trigger("saveFirstLogAction"); // "Are you sure ?" answered yes
        const QString saved = tavtest::readText(p.firstPath());
        QVERIFY2(saved.contains(u"JA1XYZ"_qs), qPrintable(saved));
        QsoRecord w3;
        for (const QString &line : saved.split(u'\n'))
            if (line.contains(u"W3ZZZ"_qs))
                parseadifline(line.toStdString(), w3, AdifReadOptions{});
        QCOMPARE(w3.get(QsoField::time_on), u"1201"_qs);
        QCOMPARE(w3.get(QsoField::band), u"40"_qs);
        QCOMPARE(w3.get(QsoField::rst_rcvd), u"-06"_qs);
        QCOMPARE(w3.get(QsoField::rst_sent), u"+02"_qs);
        QCOMPARE(w3.get(QsoField::gridsquare), u"FM19"_qs);
        // K1XYZ was logged within the tolerance: once only.
        QCOMPARE(saved.count(u"K1XYZ"_qs), 1);
    }

    // An eQSL download lands in the Second log under a name that is not a
    // log already, with the eQSL columns shown.
    void eqslImportNamesAFreeLog()
    {
        ToolsProgram p;
        p.window()->show();
        QVERIFY(QTest::qWaitForWindowExposed(p.window()));
        const QString eqsl = p.dir.filePath("Logs/eqsl.adi");
        QVERIFY(QFile::copy(QStringLiteral(TAV_TEST_DATA "/twologs/eqsl.adi"), eqsl));
        p.dialogs.fileNames.append(eqsl);
        p.trigger("importEqslAction");
        QVERIFY(p.engine->twoLogs.records(LogSide::Second) > 0);
        QCOMPARE(p.engine->twoLogs.path(LogSide::Second), p.dir.filePath("Logs/eqsl-1.adi"));
        QVERIFY(p.engine->twoLogs.changed(LogSide::Second));
        auto *columns = p.window()->findChild<QMenu *>(u"columnsMenu"_qs);
        QStringList shown;
        for (QAction *a : columns->actions())
            if (a->isCheckable() && a->isChecked())
                shown << a->text();
        QVERIFY(shown.contains(u"Sig info"_qs));
        QVERIFY(!shown.contains(u"Grid"_qs));
    }
};

TAV_TEST(TestTwoLogTools)
#include "TestTwoLogTools.moc"
