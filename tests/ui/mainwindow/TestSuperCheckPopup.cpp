#include "EntryProgram.h"
#include "TestRegistry.h"
#include "dxcc/SuperCheckPartial.h"
#include "mainwindow/SuperCheckPopup.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QFont>

using entrytest::Program;

namespace {
// The program with the test super check partial file in place of any other.
struct ScpProgram : Program
{
    ScpProgram()
    {
        if (!engine->superCheck.load(QStringLiteral(TAV_TEST_DATA "/dxcc/MASTER.SCP")))
            qFatal("no test MASTER.SCP");
        callBox()->setFocus(Qt::OtherFocusReason);
    }
    QComboBox *callBox() const { return box("ComboBoxcall"); }
    QAbstractItemView *list() const { return main()->entryPanel()->superCheckPopup()->completer()->popup(); }
    QStringList entries() const
    {
        QStringList texts;
        for (int row = 0; row < list()->model()->rowCount(); ++row)
            texts << list()->model()->index(row, 0).data().toString();
        return texts;
    }
    bool bold(int row) const { return list()->model()->index(row, 0).data(Qt::FontRole).value<QFont>().bold(); }
    // A key where the keyboard sends it: to the pop-up while it is open.
    void press(Qt::Key key) const
    {
        QTest::keyClick(list()->isVisible() ? static_cast<QWidget *>(list()) : callBox()->lineEdit(), key);
    }
};
const QString kMark = SuperCheckPopup::kLoggedMark.toString();
} // namespace

class TestSuperCheckPopup : public QObject
{
    Q_OBJECT
private slots:
    // From the third character on, the calls containing the text, those
    // beginning with it first; K1ABC is in the test log and marked. The
    // typing goes on in the call box.
    void typingOffersTheCallsAndMarksThoseInTheLog()
    {
        ScpProgram p;
        QTest::keyClicks(p.callBox()->lineEdit(), "k1");
        QVERIFY(!p.list()->isVisible());
        QTest::keyClicks(p.callBox()->lineEdit(), "a");
        QTRY_VERIFY(p.list()->isVisible());
        QCOMPARE(p.entries(), (QStringList{"K1ABC" + kMark, "K1ABD", "K1ABE", "K1AR", "DK1ABZ", "VK1AA"}));
        QVERIFY(p.bold(0));
        QVERIFY(!p.bold(1));
        QCOMPARE(p.callBox()->currentText(), QString("K1A"));
        QCOMPARE(p.main()->focusWidget(), p.callBox());

        p.press(Qt::Key_B); // the keyboard's next key reaches the pop-up first
        QCOMPARE(p.callBox()->currentText(), QString("K1AB"));
        QCOMPARE(p.entries(), (QStringList{"K1ABC" + kMark, "K1ABD", "K1ABE", "DK1ABZ"}));
        QCOMPARE(p.engine->link.entry.call, QString("K1AB")); // the entry follows the box as ever

        p.press(Qt::Key_Q); // no call holds K1ABQ: the list goes
        QVERIFY(!p.list()->isVisible());
        QCOMPARE(p.callBox()->currentText(), QString("K1ABQ"));
    }

    // Choosing from the list puts the bare call in the box; Enter is still the
    // box's choose step (the call search runs), on a call from the list too.
    void choosing_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("call");
        QTest::addColumn<bool>("searched");
        QTest::newRow("arrow down and Enter") << "down enter" << "K1ABC" << true;
        QTest::newRow("two down and Enter") << "down down enter" << "K1ABD" << true;
        QTest::newRow("click on the second") << "click" << "K1ABD" << false;
        QTest::newRow("Enter on the typed text") << "enter" << "K1AB" << true;
        QTest::newRow("Escape") << "escape" << "K1AB" << false;
    }
    void choosing()
    {
        QFETCH(QString, how);
        QFETCH(QString, call);
        QFETCH(bool, searched);
        ScpProgram p;
        const QString searchedBefore = p.box("ComboBox1")->currentText();
        QTest::keyClicks(p.callBox()->lineEdit(), "K1AB");
        QTRY_VERIFY(p.list()->isVisible());
        for (const QString &step : how.split(u' ')) {
            if (step == u"down")
                p.press(Qt::Key_Down);
            else if (step == u"enter")
                p.press(Qt::Key_Return);
            else if (step == u"escape")
                p.press(Qt::Key_Escape);
            else if (step == u"click")
                QTest::mouseClick(p.list()->viewport(), Qt::LeftButton, {},
                                  p.list()->visualRect(p.list()->model()->index(1, 0)).center());
        }
        QTRY_VERIFY(!p.list()->isVisible());
        QCOMPARE(p.callBox()->currentText(), call);
        QCOMPARE(p.engine->link.entry.call, call);
        QCOMPARE(p.box("ComboBox1")->currentText(), searched ? call : searchedBefore);
        QCOMPARE(p.main()->focusWidget(), p.callBox());
    }
};

TAV_TEST(TestSuperCheckPopup)
#include "TestSuperCheckPopup.moc"
