/*
 * Opens the help window at topics, moves through its history and contents, and checks what it does
 * with a missing page, a web link and a modal window in front. Help holds the window with recorded
 * dialogs and a recording opener, so a test can also prove that nothing was reported or opened.
 * Tests compare three things that must agree: the anchor of the page's address, the heading at the
 * top of the view and the entry marked in the contents. The last two depend on the layout, so
 * those tests first wait for the window to be exposed.
 */
#include "LogFixture.h"
#include "RecordingOpener.h"
#include "TestRegistry.h"
#include "support/HelpWindow.h"

#include <QApplication>
#include <QDialog>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>

namespace {
// The help window on the program's own help page unless a test points it elsewhere.
struct Help : SettingsFolder
{
    RecordingOpener opener;
    // Declared after opener, because the window is built with it; settings and dialogs come from
    // the base class and therefore exist earlier still.
    HelpWindow window{{settings, dialogs, opener}};

    QTextBrowser *browser() const { return window.findChild<QTextBrowser *>("HelpBrowser"); }
    QPushButton *button(const char *name) const { return window.findChild<QPushButton *>(name); }
    QListWidget *contents() const { return window.findChild<QListWidget *>("HelpContents"); }
    // The heading at the top of the page as shown.
    QString topLine() const
    {
        // cursorForPosition takes viewport coordinates, so this reads what is really scrolled to
        // the top, whatever the page's address says.
        return browser()->cursorForPosition(QPoint(20, 8)).block().text().trimmed();
    }
    // The part of the address after "#", such as "topic-1260"; empty for a page opened without an
    // anchor.
    QString topic() const { return browser()->source().fragment(); }
    void clickTopic(const QString &heading) const
    {
        const QList<QListWidgetItem *> items = contents()->findItems(heading, Qt::MatchExactly);
        // Leaves the method when the heading is absent or occurs twice, so first() is not called
        // on an empty list.
        QCOMPARE(items.size(), 1);
        QListWidget *list = contents();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(items.first()).center());
    }
};
} // namespace

class TestHelpWindow : public QObject
{
    Q_OBJECT
private slots:
    void opensAtTheTopic_data()
    {
        // The topic travels as a plain int, which the test turns back into a HelpTopic and also
        // uses to build the expected anchor: 1260 becomes "topic-1260".
        QTest::addColumn<int>("topic");
        QTest::addColumn<QString>("heading");
        QTest::newRow("getting started") << int(HelpTopic::GettingStarted) << "Getting started";
        QTest::newRow("log filter") << int(HelpTopic::LogFilter) << "Log filter and combined search";
        QTest::newRow("submodes") << int(HelpTopic::Submodes) << "Mode and submode";
        QTest::newRow("data elements") << int(HelpTopic::DataElements) << "Adjusting data elements";
        QTest::newRow("card library") << int(HelpTopic::QslLibrary) << "QSL card library";
        QTest::newRow("card rename") << int(HelpTopic::RenameQsl) << "Renaming QSL card images";
        QTest::newRow("two logs") << int(HelpTopic::TwoLogs) << "Two logs";
        QTest::newRow("card creator") << int(HelpTopic::QslCreator) << "Making QSL cards";
        QTest::newRow("cabrillo") << int(HelpTopic::Cabrillo) << "Cabrillo contest log";
        QTest::newRow("chart") << int(HelpTopic::Chart) << "Log statistics and the hourly chart";
    }

    // The first start's page: a page of its own, from its top.
    void firstStepsPage()
    {
        Help h;
        h.window.openHelp(HelpTopic::FirstSteps);
        QVERIFY(QTest::qWaitForWindowExposed(&h.window));
        // The other topics are anchors within one page, while this one loads a different file, and
        // the contents list follows with that file's headings.
        QCOMPARE(h.browser()->source().fileName(), QString("first-steps.html"));
        QVERIFY(h.browser()->toPlainText().contains("First steps"));
        QCOMPARE(h.contents()->findItems("3. Enable UDP in WSJT-X or JTDX", Qt::MatchExactly).size(), 1);
        QVERIFY(h.dialogs.shown.isEmpty());
    }
    void opensAtTheTopic()
    {
        QFETCH(int, topic);
        QFETCH(QString, heading);
        Help h;
        h.window.openHelp(HelpTopic(topic));
        QVERIFY(h.window.isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(&h.window));
        QCOMPARE(h.topic(), QString("topic-%1").arg(topic));
        QCOMPARE(h.topLine(), heading);
        // A position above 0 proves that the page really scrolled. "Getting started" is exempt, as
        // it may stand so near the top that no scrolling is needed.
        QVERIFY(h.browser()->verticalScrollBar()->value() > 0 || topic == int(HelpTopic::GettingStarted));
        QCOMPARE(h.contents()->currentItem()->text(), heading);
        QVERIFY(h.dialogs.shown.isEmpty());
        QVERIFY(h.opener.opened.isEmpty());
    }

    // Back and Forward go through the topics as they were reached: from the
    // program, from the contents and from a link on the page.
    void backAndForward()
    {
        Help h;
        h.window.openHelp(HelpTopic::GettingStarted);
        QVERIFY(QTest::qWaitForWindowExposed(&h.window));
        QPushButton *back = h.button("HelpBack");
        QPushButton *forward = h.button("HelpForward");
        // The first page opened leaves nothing to go back to.
        QVERIFY(!back->isEnabled() && !forward->isEnabled());

        h.clickTopic("Log filter and combined search");
        QCOMPARE(h.topic(), QString("topic-1260"));
        QCOMPARE(h.topLine(), QString("Log filter and combined search"));
        emit h.browser()->anchorClicked(QUrl("#topic-1250")); // a link of the page's own
        QCOMPARE(h.topLine(), QString("Log maintenance"));
        QCOMPARE(h.contents()->currentItem()->text(), QString("Log maintenance"));
        // The history is now 1010, 1260, 1250, and the view is at its end.
        QVERIFY(back->isEnabled() && !forward->isEnabled());

        QTest::mouseClick(back, Qt::LeftButton);
        QCOMPARE(h.topLine(), QString("Log filter and combined search"));
        QTest::mouseClick(back, Qt::LeftButton);
        QCOMPARE(h.topic(), QString("topic-1010"));
        QCOMPARE(h.topLine(), QString("Getting started"));
        QCOMPARE(h.contents()->currentItem()->text(), QString("Getting started"));
        // Two steps back from the end reach the first entry, so only Forward is left.
        QVERIFY(!back->isEnabled() && forward->isEnabled());

        QTest::mouseClick(forward, Qt::LeftButton);
        QCOMPARE(h.topLine(), QString("Log filter and combined search"));
        QVERIFY(back->isEnabled() && forward->isEnabled());

        // Asked again by the program, a topic comes to the top after the operator scrolled away.
        h.browser()->verticalScrollBar()->setValue(0);
        h.window.openHelp(HelpTopic::Submodes);
        QCOMPARE(h.topLine(), QString("Mode and submode"));
        // The history stood at 1260 with 1250 ahead. Opening a topic from there drops what lay
        // ahead, so Forward is off again.
        QVERIFY(!forward->isEnabled());
    }

    // The contents are the page's second-level headings that carry an
    // anchor, in the page's order.
    void contentsFollowThePage()
    {
        Help h;
        // Four second-level headings, one of them without an id; the h1 and h3 have ids but the
        // wrong level. Three titles should remain.
        const QString page = h.write("help/index.html",
                                     "<html><body><h1 id='top'>Title</h1>"
                                     "<h2 id='topic-1010'>First steps</h2><p>one</p>"
                                     "<h3 id='detail'>A detail</h3><p>two</p>"
                                     "<h2>Without anchor</h2><p>three</p>"
                                     "<h2 id='topic-1260'>Filters</h2><p>four</p>"
                                     "<h2 id='more'>More</h2><p>five</p></body></html>");
        h.window.setHelpFile(page);
        h.window.openHelp(HelpTopic::LogFilter);
        QStringList titles;
        for (int i = 0; i < h.contents()->count(); ++i)
            titles << h.contents()->item(i)->text();
        QCOMPARE(titles, (QStringList{"First steps", "Filters", "More"}));
        QCOMPARE(h.contents()->currentItem()->text(), QString("Filters"));
        h.clickTopic("More");
        // An anchor need not have the "topic-" form to be reached from the contents.
        QCOMPARE(h.topic(), QString("more"));
    }

    void missingHelpFileSaysNotFound()
    {
        Help h;
        // Nothing is written at this path, so the page is missing when help is asked for.
        h.window.setHelpFile(h.path("help/index.html"));
        h.window.openHelp(HelpTopic::GettingStarted);
        // The window stays closed, and the report is a dialog with the bare file name as its
        // caption, in the colour set for errors.
        QVERIFY(!h.window.isVisible());
        QCOMPARE(h.dialogs.shown.size(), 1);
        QCOMPARE(h.dialogs.last()->kind, QString("dialog"));
        QCOMPARE(h.dialogs.last()->caption, QString("index.html"));
        QCOMPARE(h.dialogs.last()->message, QString("Not found"));
        QCOMPARE(h.dialogs.last()->colour, h.settings.colour(keys::coloursErrorPrompt));
        QVERIFY(h.opener.opened.isEmpty());
    }

    void webAddressesGoToTheBrowser_data()
    {
        QTest::addColumn<QUrl>("link");
        QTest::newRow("https") << QUrl("https://example.org/wsjtx.html");
        QTest::newRow("http") << QUrl("http://example.org/");
        QTest::newRow("mail") << QUrl("mailto:op@example.org");
    }
    void webAddressesGoToTheBrowser()
    {
        QFETCH(QUrl, link);
        Help h;
        h.window.openHelp(HelpTopic::GettingStarted);
        emit h.browser()->anchorClicked(link);
        QCOMPARE(h.opener.opened, QList<QUrl>{link});
        // The link goes to the opener alone: the page stays where it was and no history entry is
        // added.
        QCOMPARE(h.topic(), QString("topic-1010"));
        QVERIFY(!h.button("HelpBack")->isEnabled());
    }

    // Help asked for from a modal window can still be read and moved through.
    void helpOverAModalWindow()
    {
        Help h;
        QDialog modal;
        modal.setWindowModality(Qt::ApplicationModal);
        modal.show();
        QVERIFY(QTest::qWaitForWindowExposed(&modal));
        // Two topics are opened so that Back has somewhere to go: from 1260 to 1010.
        h.window.openHelp(HelpTopic::GettingStarted);
        h.window.openHelp(HelpTopic::LogFilter);
        QVERIFY(QTest::qWaitForWindowExposed(&h.window));
        // Clicked as the window system delivers it, where modal windows block others.
        QPushButton *back = h.button("HelpBack");
        // The click goes to the native window and not to the button, so the button's centre has to
        // be converted to the window's coordinates.
        QTest::mouseClick(h.window.windowHandle(), Qt::LeftButton, {}, back->mapTo(&h.window, back->rect().center()));
        QCOMPARE(h.topic(), QString("topic-1010"));

        // Once the modal window is gone the help window stays, and leaves the others usable.
        modal.close();
        QVERIFY(h.window.isVisible());
        // The help window must not go on blocking others after the modal window it was opened over
        // has closed.
        QCOMPARE(h.window.windowModality(), Qt::NonModal);
        QCOMPARE(h.topic(), QString("topic-1010"));
        QVERIFY(!QApplication::activeModalWidget());
        // Opened again with no modal window about, it has to stay non-modal.
        h.window.openHelp(HelpTopic::LogFilter);
        QCOMPARE(h.window.windowModality(), Qt::NonModal);
    }
};
TAV_TEST(TestHelpWindow)
#include "TestHelpWindow.moc"
