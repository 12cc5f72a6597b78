/*
 * Runs the QSL commands of the main window against a whole Program. The usual path is a click on a
 * log cell, which makes that row the current one, then a trigger of a menu action by its name,
 * then a look at what came out: captions, signals of QslMenus, log cells, dialogs, windows and
 * files. The click has to come before the trigger, because the commands work on the selected row,
 * and spies have to exist by then too, as they record only what is emitted after them. Expected
 * texts are tied to the test log, where row 1 is K1ABC and row 2 is VK5/G4X.
 */
#include "EntryProgram.h"
#include "TestRegistry.h"
#include "cards/CardLibrary.h"
#include "cards/QslCardCreator.h"
#include "cards/TFormqsl.h"
#include "cards/TFormqslCArds.h"
#include "mainwindow/QslMenus.h"

#include <QDir>
#include <QGroupBox>
#include <QMenuBar>

using namespace logcols;
using entrytest::Program;

namespace {
QTableView *logView(const Program &p) { return p.find<QTableView>("StringGrid3"); }
// An unknown name gives null and a warning with that name; callers use the result at once, so the
// warning is what identifies a mistyped action.
QAction *act(const Program &p, const char *name)
{
    QAction *a = p.main()->qslMenus()->action(QString::fromLatin1(name));
    if (!a)
        qWarning("no action %s", name);
    return a;
}
// The log table's pop-up as it opens.
void openPopup(const Program &p)
{
    // Emitting the signal runs the slots that refresh the captions without putting a real menu on
    // the screen, which would grab mouse and keyboard.
    emit p.main()->searchMenus()->logMenu()->aboutToShow();
}
// Flattens each recorded dialog to "caption: message". A dialog without a message still leaves the
// colon and a space, as in "Enter SWL call: " below.
QStringList messages(const Program &p)
{
    QStringList out;
    for (const auto &s : p.dialogs.shown)
        out << s.caption + u": "_qs + s.message;
    return out;
}
} // namespace

class TestQslMenus : public QObject
{
    Q_OBJECT
private slots:
    // The rename captions name the selected row's card each time the
    // pop-up opens; the commands are in the pop-up and in Tools.
    void captionsFollowTheRow()
    {
        Program p;
        QMenu *menu = p.main()->searchMenus()->logMenu();
        for (const char *name : {"CreateQSL1", "CreateSWLQSL1", "ShowincomingQSL1", "ShowoutgoingQSL1"})
            QVERIFY(menu->actions().contains(act(p, name)));
        Program::clickCell(logView(p), 1, colcall);
        openPopup(p);
        QCOMPARE(act(p, "RenameeQSLpng1")->text(), u"Rename eQSL card to \"K1ABC Q7ABC 2024-03-15 1200.png\""_qs);
        QCOMPARE(act(p, "RenameeQSLjpg1")->text(), u"Rename eQSL card to \"K1ABC Q7ABC 2024-03-15 1200.jpg\""_qs);
        // A row without its own call: the station's call.
        Program::clickCell(logView(p), 2, colcall);
        openPopup(p);
        // The name is his call, own call, date and time. Characters that do not fit a file name
        // are replaced: VK5/G4X becomes VK5-G4X, and the slashes of the log's date become dashes.
        QCOMPARE(act(p, "RenameeQSLpng1")->text(), u"Rename eQSL card to \"VK5-G4X Q7ABC 2024-03-16 0102.png\""_qs);
        // The Tools pair keeps its fixed text even with a row selected; only the pop-up pair
        // carries the card name.
        QCOMPARE(act(p, "RenameeQSL1")->text(), u"Rename eQSL (*.png)"_qs);
        QCOMPARE(act(p, "Renameeqsljpg1")->text(), u"Rename eqsl (*.jpg)"_qs);
        // findChild goes through the children recursively by object name, so the submenu is found
        // at whatever depth it sits in Tools.
        auto *tools = p.main()->menuBar()->findChild<QMenu *>(u"Tools1"_qs);
        QVERIFY(tools->findChild<QMenu *>(u"RenameeQSLtodatecallsign1"_qs));
    }

    // "Create QSL" hands the row over and marks it sent as a picture card;
    // the SWL card leaves the mark alone; without a row nothing is made.
    void createQsl_data()
    {
        QTest::addColumn<QByteArray>("item");
        QTest::addColumn<bool>("swl");
        // The expected sent mark. The test also derives from it whether the log counts as changed
        // and SpeedButton2 is enabled, so an empty mark means neither.
        QTest::addColumn<QString>("sCell");
        QTest::newRow("card") << QByteArray("CreateQSL1") << false << u"P"_qs;
        QTest::newRow("SWL card") << QByteArray("CreateSWLQSL1") << true << QString();
    }
    void createQsl()
    {
        QFETCH(QByteArray, item);
        QFETCH(bool, swl);
        QFETCH(QString, sCell);
        Program p;
        QSignalSpy made(p.main()->qslMenus(), &QslMenus::createQslRequested);
        Program::clickCell(logView(p), 1, colcall);
        act(p, item.constData())->trigger();
        QCOMPARE(made.size(), 1);
        // The signal carries the QSO first and the SWL flag second. A QVariant of another type
        // would give a default QslQso here, which the field comparison below would catch.
        const auto qso = made.at(0).at(0).value<QslQso>();
        QCOMPARE(made.at(0).at(1).toBool(), swl);
        QCOMPARE(QStringList({qso.mycall, qso.hiscall, qso.date, qso.time, qso.band, qso.mode, qso.report, qso.power,
                              qso.mygrid}),
                 QStringList({u"Q7ABC"_qs, u"K1ABC"_qs, u"2024/03/15"_qs, u"1200"_qs, u"20"_qs, u"FT8"_qs,
                              u"-15"_qs, u"100"_qs, u"QF22"_qs}));
        QCOMPARE(p.table().cell(1, colqsltx), sCell);
        // Setting the mark is what changes the log: "P" expects true for both checks, the SWL
        // card's empty cell expects false for both.
        QCOMPARE(p.engine->log.logchanged(), !sCell.isEmpty());
        QCOMPARE(p.find<QPushButton>("SpeedButton2")->isEnabled(), !sCell.isEmpty());
        // The card creator takes the QSO: a card shown at once, or the
        // listener's call asked for first.
        auto *creator = p.windows->qslCreator();
        if (swl) {
            QCOMPARE(messages(p), QStringList{u"Enter SWL call: "_qs});
        } else {
            QVERIFY(p.dialogs.shown.isEmpty());
            QVERIFY(creator->isVisible());
            QCOMPARE(creator->fieldText(u"Labelhiscall"_qs), u"Confirming 2X QSO with K1ABC"_qs);
        }
    }

    void createQslWithoutRow()
    {
        // Started this way and with no cell clicked, the program has no selected row, so the
        // trigger must end in the message before the signal is emitted.
        Program p({}, false);
        QSignalSpy made(p.main()->qslMenus(), &QslMenus::createQslRequested);
        act(p, "CreateQSL1")->trigger();
        QCOMPARE(made.size(), 0);
        QCOMPARE(messages(p), QStringList{u"TAV Log: No call selected"_qs});
    }

    // The card windows get the names of the row's received card and of the
    // card sent, as it was saved with the QSO's time; an empty mark has none.
    void showCards_data()
    {
        QTest::addColumn<QByteArray>("item");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("mark");
        QTest::addColumn<QString>("name"); // empty: "No QSL for that QSO"
        // The sender's call stands first in a card name, so for the same row the incoming card
        // begins with VK5-G4X and the outgoing one with Q7ABC.
        QTest::newRow("incoming") << QByteArray("ShowincomingQSL1") << colqslrx << u"E"_qs
                                  << u"VK5-G4X Q7ABC 2024-03-16 0102"_qs;
        QTest::newRow("incoming, none") << QByteArray("ShowincomingQSL1") << colqslrx << QString() << QString();
        QTest::newRow("outgoing") << QByteArray("ShowoutgoingQSL1") << colqsltx << u"P"_qs
                                  << u"Q7ABC VK5-G4X 2024-03-16 0102"_qs;
        QTest::newRow("outgoing, none") << QByteArray("ShowoutgoingQSL1") << colqsltx << QString() << QString();
    }
    void showCards()
    {
        QFETCH(QByteArray, item);
        QFETCH(int, column);
        QFETCH(QString, mark);
        QFETCH(QString, name);
        Program p;
        QSignalSpy incoming(p.main()->qslMenus(), &QslMenus::incomingCardRequested);
        QSignalSpy outgoing(p.main()->qslMenus(), &QslMenus::outgoingCardRequested);
        const auto folder = column == colqslrx ? CardLibrary::Folder::Rx : CardLibrary::Folder::Tx;
        QImage picture(20, 10, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        // QImage::save does not create folders, so the path must exist before the picture is
        // written.
        QDir().mkpath(p.engine->cardLibrary.folderPath(folder));
        if (!name.isEmpty())
            QVERIFY(picture.save(QDir(p.engine->cardLibrary.folderPath(folder)).filePath(name + u".png"_qs)));
        // The mark is written straight into the table, so the case does not depend on what the log
        // file holds for row 2. It must be there before the trigger, which reads it.
        p.engine->log.table().setCell(2, column, mark);
        Program::clickCell(logView(p), 2, colcall);
        act(p, item.constData())->trigger();
        // Names from both signals go into one list, so a command that emits the wrong signal as
        // well shows up as an extra entry. Which of the two fired is checked after the early
        // return.
        QStringList handed;
        for (const QSignalSpy *spy : {&incoming, &outgoing})
            for (const QList<QVariant> &args : *spy)
                handed << args.at(0).toString();
        QCOMPARE(handed, name.isEmpty() ? QStringList() : QStringList{name});
        if (name.isEmpty()) {
            QCOMPARE(messages(p), QStringList{u"TAV Log error: No QSL for that QSO"_qs});
            return;
        }
        QCOMPARE(column == colqslrx ? incoming.size() : outgoing.size(), 1);
        // The library shows that card, from its own folder.
        auto *cards = qobject_cast<TFormqslCArds *>(p.windows->window("FormqslCards"));
        QVERIFY(cards->isVisible());
        // The box title is the file name in capitals, extension included: "VK5-G4X Q7ABC
        // 2024-03-16 0102.PNG" for the incoming card.
        QCOMPARE(cards->cardBox()->title(), (name + u".png"_qs).toUpper());
    }

    // The sent card looked up is the one the card creator saved for the row.
    void outgoingIsTheCreatorsName()
    {
        Program p;
        QSignalSpy outgoing(p.main()->qslMenus(), &QslMenus::outgoingCardRequested);
        // Both rows run in one Program and share the spy, so its count equals the row number: 1
        // after the first pass, 2 after the second.
        for (int row = 1; row <= 2; ++row) {
            Program::clickCell(logView(p), row, colcall);
            act(p, "CreateQSL1")->trigger(); // marks S with "P"
            act(p, "ShowoutgoingQSL1")->trigger();
            QVERIFY(p.engine->qslCreator.CreateQSLcard(QslCardCreator::qsoOfRow(p.table(), row), false));
            QCOMPARE(outgoing.size(), row);
            // The signal's name has no extension, while proposedName includes it, hence the added
            // cardType. The proposal belongs to the QSO last given to CreateQSLcard, so that call
            // must come first.
            QCOMPARE(outgoing.last().at(0).toString() + p.engine->qslCreator.cardType(),
                     p.engine->qslCreator.proposedName(false));
        }
    }

    // The eQSL rename from the pop-up and from Tools: the picked image takes
    // the row's card name and the row is marked "E"; an existing card stays.
    void eqslRename_data()
    {
        QTest::addColumn<QByteArray>("item");
        QTest::addColumn<QString>("picked");
        QTest::addColumn<QString>("existing");
        QTest::addColumn<QString>("target");
        QTest::newRow("pop-up png") << QByteArray("RenameeQSLpng1") << u"eqsl 1.png"_qs << QString()
                                    << u"K1ABC Q7ABC 2024-03-15 1200.png"_qs;
        QTest::newRow("tools jpg") << QByteArray("Renameeqsljpg1") << u"eqsl 1.jpg"_qs << QString()
                                   << u"K1ABC Q7ABC 2024-03-15 1200.jpg"_qs;
        // The existing file has exactly the target name, so the rename collides and must be
        // refused.
        QTest::newRow("card there") << QByteArray("RenameeQSLjpg1") << u"eqsl 1.jpg"_qs
                                    << u"K1ABC Q7ABC 2024-03-15 1200.jpg"_qs
                                    << u"K1ABC Q7ABC 2024-03-15 1200.jpg"_qs;
    }
    void eqslRename()
    {
        QFETCH(QByteArray, item);
        QFETCH(QString, picked);
        QFETCH(QString, existing);
        QFETCH(QString, target);
        Program p;
        QDir(p.dir.path()).mkpath(u"eqsl"_qs);
        const QString folder = p.dir.filePath(u"eqsl"_qs);
        // The file closes when the lambda ends, so its bytes are on disk before the program
        // renames it. QVERIFY returns from the lambda only, though the failure is still recorded.
        auto write = [&](const QString &name, const QByteArray &bytes) {
            QFile f(QDir(folder).filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        };
        write(picked, "new image");
        if (!existing.isEmpty())
            write(existing, "old card");
        Program::clickCell(logView(p), 1, colcall);
        // The file dialog takes its answer from this list, so the answer must be queued before the
        // trigger.
        p.dialogs.fileNames.append(QDir(folder).filePath(picked));
        act(p, item.constData())->trigger();
        const QString targetPath = QDir(folder).filePath(target);
        QFile result(targetPath);
        QVERIFY(result.open(QIODevice::ReadOnly));
        // The bytes tell which file now bears the target name: the renamed picture, or the old
        // card left untouched.
        QCOMPARE(result.readAll(), existing.isEmpty() ? QByteArray("new image") : QByteArray("old card"));
        // After a rename the picked file is gone; after a refusal it is still there and the row
        // stays unmarked.
        QCOMPARE(QFileInfo::exists(QDir(folder).filePath(picked)), !existing.isEmpty());
        QCOMPARE(p.table().cell(1, colqslrx), existing.isEmpty() ? u"E"_qs : QString());
        QCOMPARE(p.dialogs.shown.last().message,
                 existing.isEmpty() ? u"renamed to "_qs + targetPath : targetPath + u" exists"_qs);
    }
};

TAV_TEST(TestQslMenus)
#include "TestQslMenus.moc"
