#include "LogFixture.h"
#include "TestRegistry.h"
#include "cards/IndexCards.h"

#include <QFileInfo>
#include <QTest>

namespace {
struct Cards : LogFixture
{
    IndexCards cards{settings, dialogs, debug, clock};

    Cards() { clock.set(QDateTime(QDate(2024, 3, 20), QTime(14, 5, 9), Qt::UTC)); }
    QString card(const QString &file) const { return tavtest::readText(path(u"indexcards/"_qs + file)); }
    QStringList messages() const
    {
        QStringList out;
        for (const ScriptedDialogs::Shown &s : dialogs.shown)
            out << s.message;
        return out;
    }
};
} // namespace

class TestIndexCards : public QObject
{
    Q_OBJECT
private slots:
    // A portable call's card is the file with "-", the list keeps the "/";
    // the folder is made on first use; the time tag follows the old text.
    void portableCallStampedAfterItsText()
    {
        Cards c;
        QVERIFY(!QFileInfo::exists(c.path(u"indexcards"_qs)));
        c.write(u"indexcards/DL1ABC-P.txt"_qs, "Name Hans\nQTH Bonn\n");
        c.cards.opencard(u"DL1ABC/P"_qs, true);
        QCOMPARE(c.cards.cards(), QStringList{u"DL1ABC/P"_qs});
        QCOMPARE(c.cards.lines(),
                 (QStringList{u"Name Hans"_qs, u"QTH Bonn"_qs, u"2024/03/20 14:05:09"_qs, QString()}));
        QVERIFY(c.cards.modified());
        QVERIFY(c.cards.save());
        QCOMPARE(c.card(u"DL1ABC-P.txt"_qs), u"Name Hans\nQTH Bonn\n2024/03/20 14:05:09\n\n"_qs);
    }

    // Heard lines from the band activity window; switching cards saves the
    // changed one.
    void heardLineAndSwitchingSaves()
    {
        Cards c;
        c.cards.addheardtoindexcard(u"K1ABC"_qs, u"20"_qs);
        QCOMPARE(c.cards.lines(), (QStringList{QString(), u"Heard on 20M on 2024/03/20 at 14:05"_qs}));
        QVERIFY(!QFileInfo::exists(c.path(u"indexcards/K1ABC.txt"_qs)));
        c.cards.opencard(u"W1AW"_qs, false);
        QCOMPARE(c.card(u"K1ABC.txt"_qs), u"\nHeard on 20M on 2024/03/20 at 14:05\n"_qs);
        QCOMPARE(c.cards.current(), u"W1AW"_qs);
        QVERIFY(!c.cards.modified());
    }

    // A call off the air never names a file outside the cards folder.
    void callsStayInTheFolder_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("file");
        QTest::newRow("portable") << u"PJ4/K1ABC"_qs << u"PJ4-K1ABC.txt"_qs;
        QTest::newRow("dots") << u"../../etc/passwd"_qs << u"------etc-passwd.txt"_qs;
        QTest::newRow("backslash") << u"..\\x"_qs << u"---x.txt"_qs;
        QTest::newRow("named with txt") << u"notes.txt"_qs << u"notes.txt"_qs;
    }
    void callsStayInTheFolder()
    {
        QFETCH(QString, call);
        QFETCH(QString, file);
        Cards c;
        QCOMPARE(c.cards.cardFile(call), c.path(u"indexcards/"_qs + file));
    }

    // Cards › New takes the answer in upper case with "/" as "-"; the
    // prompt's hint text is dropped.
    void newCardFromTheAnswer_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("current");
        QTest::newRow("plain") << u"g4xyz/m"_qs << u"G4XYZ-M"_qs;
        QTest::newRow("hint left in") << u"Clear and enter call vk2abc"_qs << u"VK2ABC"_qs;
        QTest::newRow("empty") << u"  "_qs << QString();
    }
    void newCardFromTheAnswer()
    {
        QFETCH(QString, answer);
        QFETCH(QString, current);
        Cards c;
        QCOMPARE(c.cards.newCard(answer), !current.isEmpty());
        QCOMPARE(c.cards.current(), current);
    }

    // Tools: entries without a file are dropped (a portable call's file has
    // "-"), files not listed are added.
    void cleaningAndUpdatingTheList()
    {
        Cards c;
        c.cards.opencard(u"DL1ABC/P"_qs, true);
        c.cards.opencard(u"K1ABC"_qs, false); // saves DL1ABC/P; K1ABC has no file
        c.write(u"indexcards/W9XYZ.txt"_qs, "note\n");
        QCOMPARE(c.cards.deleteEntriesWithoutCards(), 1);
        QCOMPARE(c.cards.cards(), QStringList{u"DL1ABC/P"_qs});
        QCOMPARE(c.cards.deleteEntriesWithoutCards(), 0);
        QCOMPARE(c.cards.updateIndex(), 1); // W9XYZ; DL1ABC-P.txt is DL1ABC/P's
        QVERIFY(c.cards.cards().contains(u"W9XYZ"_qs));
        QVERIFY(c.messages().contains(u"0 entries deleted"_qs));
        QVERIFY(c.messages().contains(u"1 entries added"_qs));
        QVERIFY(c.cards.saveList());
        QCOMPARE(tavtest::readText(c.cards.listFile()), u"DL1ABC/P\nW9XYZ\n"_qs);
    }

    // Deleting the open card removes its file and its entry.
    void deleteTheOpenCard()
    {
        Cards c;
        c.write(u"indexcards/K1ABC.txt"_qs, "note\n");
        c.cards.opencard(u"K1ABC"_qs, false);
        c.dialogs.answer(false);
        QVERIFY(!c.cards.deleteCurrent());
        QVERIFY(QFileInfo::exists(c.path(u"indexcards/K1ABC.txt"_qs)));
        QVERIFY(c.cards.deleteCurrent());
        QVERIFY(!QFileInfo::exists(c.path(u"indexcards/K1ABC.txt"_qs)));
        QVERIFY(c.cards.cards().isEmpty());
        QVERIFY(c.cards.current().isEmpty());
    }

    // Closing with a changed card: saved with "Autosave card", else only
    // lost when the operator says so twice.
    void closingWithAChangedCard_data()
    {
        QTest::addColumn<bool>("autosave");
        QTest::addColumn<QList<bool>>("answers");
        QTest::addColumn<bool>("mayClose");
        QTest::addColumn<bool>("saved");
        QTest::newRow("autosave") << true << QList<bool>{} << true << true;
        QTest::newRow("keep open") << false << QList<bool>{false} << false << false;
        QTest::newRow("second thoughts") << false << QList<bool>{true, false} << false << false;
        QTest::newRow("lose it") << false << QList<bool>{true, true} << true << false;
    }
    void closingWithAChangedCard()
    {
        QFETCH(bool, autosave);
        QFETCH(QList<bool>, answers);
        QFETCH(bool, mayClose);
        QFETCH(bool, saved);
        Cards c;
        c.settings.setFlag(keys::indexCardsAutosaveCard, autosave);
        c.cards.opencard(u"K1ABC"_qs, true);
        for (bool a : answers)
            c.dialogs.answer(a);
        QCOMPARE(c.cards.mayClose(), mayClose);
        QCOMPARE(QFileInfo::exists(c.path(u"indexcards/K1ABC.txt"_qs)), saved);
    }
};

TAV_TEST(TestIndexCards)
#include "TestIndexCards.moc"
