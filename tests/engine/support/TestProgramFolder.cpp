/*
 * Checks which folder the program chooses to work in and which installed data folder it finds, row
 * by row. Each test row gives folder names relative to one root, the folders are made first, and
 * both answers are then compared as full paths.
 */
#include "LogFixture.h"
#include "TestRegistry.h"
#include "support/ProgramFolder.h"

#include <QDir>
#include <QTest>

class TestProgramFolder : public QObject
{
    Q_OBJECT
private slots:
    // The program file's folder in a build tree, an installed program (its
    // "bin" beside "share/tavlog"), a "bin" without the share folder, and
    // the command line's folder over all of them.
    void choose_data()
    {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("programFileFolder");
        QTest::addColumn<QString>("expected"); // "user" for the user's folder
        QTest::addColumn<QString>("installed");
        QTest::newRow("build folder") << QString() << u"build/src/app"_qs << u"build/src/app"_qs << QString();
        QTest::newRow("installed") << QString() << u"usr/bin"_qs << u"user"_qs << u"usr/share/tavlog"_qs;
        QTest::newRow("installed, --dir") << u"/tmp/station"_qs << u"usr/bin"_qs << u"/tmp/station"_qs
                                          << u"usr/share/tavlog"_qs;
        QTest::newRow("a bin folder, not installed") << QString() << u"opt/bin"_qs << u"opt/bin"_qs << QString();
    }
    void choose()
    {
        QFETCH(QString, given);
        QFETCH(QString, programFileFolder);
        QFETCH(QString, expected);
        QFETCH(QString, installed);
        ProgramFolder root;
        // share/tavlog stands beside usr/bin and not beside opt/bin, which is what tells an
        // installed program from another bin folder.
        for (const QString &folder : {u"build/src/app"_qs, u"usr/bin"_qs, u"usr/share/tavlog/help"_qs, u"opt/bin"_qs})
            QVERIFY(QDir().mkpath(root.path(folder)));
        const QString user = root.path(u"home/.local/share/tavlog"_qs);
        const QString programFile = root.path(programFileFolder);
        const QString chosen = programfolder::choose(given, programFile, user);
        // The mark "user" means the user's folder, a given folder must come back as it was typed,
        // and other names are under the root.
        QCOMPARE(chosen, expected == u"user"_qs ? user : given.isEmpty() ? root.path(expected) : expected);
        // A given folder does not change this answer: the --dir row still finds the installed
        // data.
        QCOMPARE(programfolder::installedDataFolder(programFile), installed.isEmpty() ? QString() : root.path(installed));
    }
};

TAV_TEST(TestProgramFolder)
#include "TestProgramFolder.moc"
