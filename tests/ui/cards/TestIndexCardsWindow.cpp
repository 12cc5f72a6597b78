#include "../mainwindow/EntryProgram.h"
#include "LogFixture.h"
#include "TestRegistry.h"
#include "bandactivity/TFormUDP.h"
#include "cards/IndexCards.h"
#include "cards/TFormIndexCArds.h"

#include <QListWidget>
#include <QPlainTextEdit>

using entrytest::Program;

namespace {
struct CardsProgram : Program
{
    TFormIndexCArds *cards() const { return qobject_cast<TFormIndexCArds *>(windows->window("FormIndexCArds")); }
    TFormUDP *band() const { return qobject_cast<TFormUDP *>(windows->window("FormUDP")); }
    QString cardFile(const QString &name) const { return engine->indexCards.cardFile(name); }
};
} // namespace

class TestIndexCardsWindow : public QObject
{
    Q_OBJECT
private slots:
    // The band activity window's "Add heard" opens the window on the call's
    // card with the heard line; closing with "Autosave card" keeps it.
    void heardFromTheBandWindowIsKept()
    {
        CardsProgram p;
        p.band()->seams.addheardtoindexcard(u"PJ4/K1ABC"_qs, u"20"_qs);
        QVERIFY(p.cards()->isVisible());
        QCOMPARE(p.cards()->editor()->toPlainText(), u"\nHeard on 20M on 2024/03/20 at 14:05"_qs);
        QCOMPARE(p.cards()->list()->currentItem()->text(), u"PJ4/K1ABC"_qs);
        QVERIFY(p.cards()->findChild<QPushButton *>(u"ButtonSave"_qs)->isEnabled());
        p.cards()->close();
        QVERIFY(!p.cards()->isVisible());
        QCOMPARE(tavtest::readText(p.cardFile(u"PJ4/K1ABC"_qs)), u"\nHeard on 20M on 2024/03/20 at 14:05\n"_qs);
        QVERIFY(p.cardFile(u"PJ4/K1ABC"_qs).endsWith(u"/indexcards/PJ4-K1ABC.txt"_qs));
    }

    // The main window's "Open index card for call" stamps the card; what
    // is typed is saved with "Save".
    void openFromTheMainWindowAndType()
    {
        CardsProgram p;
        emit p.main()->searchMenus()->indexCardRequested(u"W1AW"_qs);
        QPlainTextEdit *editor = p.cards()->editor();
        QCOMPARE(editor->toPlainText(), u"2024/03/20 14:05:00\n"_qs);
        QTest::keyClicks(editor, u"Name Hiram"_qs);
        QTest::mouseClick(p.cards()->findChild<QPushButton *>(u"ButtonSave"_qs), Qt::LeftButton);
        QCOMPARE(tavtest::readText(p.cardFile(u"W1AW"_qs)), u"2024/03/20 14:05:00\nName Hiram\n"_qs);
        QVERIFY(!p.cards()->findChild<QPushButton *>(u"ButtonSave"_qs)->isEnabled());
    }
};

TAV_TEST(TestIndexCardsWindow)
#include "TestIndexCardsWindow.moc"
