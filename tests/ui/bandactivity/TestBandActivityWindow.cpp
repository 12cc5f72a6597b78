#include "EngineFixture.h"
#include "StationDatagrams.h"
#include "TestRegistry.h"
#include "AppWindows.h"

#include "bandactivity/AlertPanel.h"
#include "bandactivity/ColourKeyDialog.h"
#include "bandactivity/FilterGroup.h"
#include "bandactivity/TFormUDP.h"
#include "core/QsoRecord.h"
#include "station/DatagramRecording.h"
#include "support/Clock.h"
#include "support/Colours.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QSignalSpy>
#include <QSplitter>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QToolTip>
#include <QWheelEvent>
#include <QApplication>
#include <QScrollBar>
#include <QScreen>

namespace {
// The engine with scripted seams, station W9XYZ on 20 m FT8 (the station of
// the recordings), and the real band activity window shown offscreen.
struct Station : EngineFixture
{
    std::unique_ptr<TFormUDP> window;

    Station()
    {
        engine.settings.setText(u"Station", u"Mycall", QStringLiteral("W9XYZ"));
        engine.settings.setText(u"Station", u"Mygrid", QStringLiteral("EN61"));
        engine.settings.setFlag(u"UDP", u"Stay on top", false);
        engine.log.table().setlogcolumns();
        window = std::make_unique<TFormUDP>(AppWindows::bandWindowDeps(engine));
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }

    void addQso(const char *call, const char *grid)
    {
        add({{QsoField::call, call},
             {QsoField::band, "20"},
             {QsoField::mode, "FT8"},
             {QsoField::gridsquare, grid},
             {QsoField::qso_date, "2024/01/02"},
             {QsoField::time_on, "1200"}});
    }

    // WSJT-X 2.6.1 as recorded: start-up, a QSO with K1ABC logged, then the decodes.
    void replayRecording()
    {
        const QDir folder(tavtest::dataFile(QStringLiteral("peers/wsjtx-2.6.1")));
        QList<QByteArray> datagrams;
        for (const QString &name : folder.entryList({"*.bin"}, QDir::Files, QDir::Name)) {
            QFile f(folder.filePath(name));
            QVERIFY(f.open(QIODevice::ReadOnly));
            datagrams << f.readAll();
        }
        QVERIFY(datagrams.size() > 40);
        // Through the recording file format, as the simulator replays it.
        const QString path = dir.filePath("replay.udp");
        QVERIFY(DatagramRecording::write(path, datagrams));
        QList<QByteArray> back;
        QVERIFY(DatagramRecording::read(path, back));
        for (const QByteArray &d : back)
            engine.station.processudpdatagram(d);
    }

    // The decodes of the recording, byte for byte as the station program sent them.
    QList<QByteArray> recordedDecodes()
    {
        const QDir folder(tavtest::dataFile(QStringLiteral("peers/wsjtx-2.6.1")));
        QList<QByteArray> decodes;
        for (const QString &name : folder.entryList({"*_type2.bin"}, QDir::Files, QDir::Name)) {
            QFile f(folder.filePath(name));
            if (f.open(QIODevice::ReadOnly))
                decodes << f.readAll();
        }
        return decodes;
    }
    // A busy band: `count` decodes one after the other, with no pause for the window between them.
    void burst(int count)
    {
        const QList<QByteArray> decodes = recordedDecodes();
        QVERIFY(!decodes.isEmpty());
        for (int i = 0; i < count; ++i)
            engine.station.processudpdatagram(decodes[i % decodes.size()]);
    }
    // Whether the newest band activity row is drawn whole inside the table.
    bool newestInView()
    {
        QTableView *view = window->activityView();
        const QRect r = view->visualRect(activity().index(activity().rows() - 1, actcols::utc));
        return r.isValid() && view->viewport()->rect().contains(r);
    }
    // Turns the mouse wheel over the band activity table: up for notches > 0.
    void wheel(int notches)
    {
        QWidget *viewport = window->activityView()->viewport();
        const QPointF at = viewport->rect().center();
        QWheelEvent event(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, notches * 120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &event);
    }
    // The window's frame `width` wide at the left or right edge of its screen, the
    // calls not heard and grids heard groups hidden so that it fits, the
    // calls heard group `callsWidth` wide.
    void onScreen(int width, bool atRight, int callsWidth)
    {
        for (const char *name : {"ShowCallsnotheard1", "ShowGridsheard1"})
            if (window->action(QString::fromLatin1(name))->isChecked())
                window->action(QString::fromLatin1(name))->trigger();
        QTest::qWait(20); // the window's least width follows
        const QRect screen = window->screen()->availableGeometry();
        const QRect frame(atRight ? screen.right() + 1 - width : screen.left(), screen.top(), width, 560);
        const QRect inner = window->geometry(), outer = window->frameGeometry();
        window->setGeometry(frame.adjusted(inner.left() - outer.left(), inner.top() - outer.top(),
                                           inner.right() - outer.right(), inner.bottom() - outer.bottom()));
        QTest::qWait(20);
        auto *splitter = find<QSplitter>("Splitter1");
        int total = 0;
        for (int size : splitter->sizes())
            total += size;
        splitter->setSizes({total - callsWidth, 0, 0, callsWidth});
        QTest::qWait(20);
    }
    QToolButton *scrollButton(const QString &caption) const
    {
        for (QToolButton *b : window->filters()->findChildren<QToolButton *>())
            if (b->accessibleName() == caption)
                return b;
        qWarning("no button %s", qPrintable(caption));
        return nullptr;
    }

    void decode(const QString &text, int snr = -10, const QTime &time = QTime(7, 0, 15))
    {
        DecodeMessage d = datagrams::decodeMessage(datagrams::kRig1, text, time);
        d.snr = snr;
        d.deltaFrequency = 1500;
        engine.station.processudpdatagram(StationEncoder::encode(d));
    }

    template <typename T> T *find(const char *name) const
    {
        T *w = window->findChild<T *>(QString::fromLatin1(name));
        if (!w)
            qWarning("no widget %s", name);
        return w;
    }
    ActivityTableModel &activity() { return engine.band.activity; }
    int lastRowFrom(const QString &call)
    {
        for (int r = activity().rows() - 1; r >= 0; --r)
            if (activity().cell(r, actcols::from) == call)
                return r;
        return -1;
    }
    void clickCell(int row, int column)
    {
        QTableView *view = window->activityView();
        const QModelIndex at = activity().index(row, column);
        view->scrollTo(at);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(at).center());
    }
    // The colour painted near the right edge of a cell, clear of its text.
    QColor paintedColour(QTableView *view, const QModelIndex &at)
    {
        view->scrollTo(at);
        const QImage image = view->viewport()->grab().toImage();
        const QRect r = view->visualRect(at);
        return image.pixelColor(r.right() - 3, r.top() + 2);
    }
    QColor setting(const char16_t *key) const { return colours::toQColor(engine.settings.integer(u"Colours", key)); }
    // Opens the pop-up menu of `on` and runs its item `caption`; false when there is no such item.
    bool runMenuItem(QWidget *on, const QString &caption)
    {
        emit on->customContextMenuRequested(QPoint(4, 4));
        const QList<QMenu *> menus = on->findChildren<QMenu *>(Qt::FindDirectChildrenOnly);
        if (menus.isEmpty())
            return false;
        QMenu *menu = menus.last();
        bool found = false;
        for (QAction *a : menu->actions())
            if (a->text() == caption) {
                a->trigger();
                found = true;
                break;
            }
        menu->close();
        return found;
    }
};
} // namespace

class TestBandActivityWindow : public QObject
{
    Q_OBJECT
private slots:
    // The heard lists' own "Clear" and "Delete" items: the counts above the
    // lists follow at once.
    void heardMenusKeepTheCountsTrue_data()
    {
        QTest::addColumn<QString>("view");
        QTest::addColumn<QString>("item"); // %1: the selected entry
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("one");
        QTest::addColumn<QString>("many");
        QTest::addColumn<bool>("deletesOne");
        QTest::newRow("grids heard table, clear")
            << "grids" << "Clear" << "Label3" << "recent grid" << "recent grids" << false;
        QTest::newRow("calls heard list, clear") << "calls" << "Clear list" << "Label4" << "call" << "calls" << false;
        QTest::newRow("calls heard list, delete")
            << "calls" << "Delete selected call from list" << "Label4" << "call" << "calls" << true;
        QTest::newRow("grids heard list, clear") << "gridlist" << "Clear" << "Label5" << "grid" << "grids" << false;
        QTest::newRow("grids heard list, delete")
            << "gridlist" << "Delecte selected grid" << "Label5" << "grid" << "grids" << true;
    }
    void heardMenusKeepTheCountsTrue()
    {
        QFETCH(QString, view);
        QFETCH(QString, item);
        QFETCH(QString, label);
        QFETCH(QString, one);
        QFETCH(QString, many);
        QFETCH(bool, deletesOne);
        Station s;
        s.replayRecording();
        QWidget *on = nullptr;
        int before = 0;
        if (view == u"grids") {
            on = s.window->gridsView()->viewport();
            before = s.engine.band.gridsHeard.rows();
        } else {
            QListView *list = view == u"calls" ? s.window->callListView() : s.window->gridListView();
            list->setCurrentIndex(list->model()->index(0, 0));
            on = list;
            before = list->model()->rowCount();
        }
        QVERIFY(before >= 2);
        QVERIFY(s.runMenuItem(on, item));
        QCOMPARE(s.find<QLabel>(label.toLatin1().constData())->text(),
                 BandActivity::countText(deletesOne ? before - 1 : 0, one, many));
    }

    // A busy band: the newest decode stays in view, unless the operator has
    // scrolled up to read, until the view is back at the bottom.
    void newestDecodeStaysInView_data()
    {
        QTest::addColumn<bool>("backByButton"); // "Last page", or the wheel
        QTest::newRow("back with the wheel") << false;
        QTest::newRow("back with Last page") << true;
    }
    void newestDecodeStaysInView()
    {
        QFETCH(bool, backByButton);
        Station s;
        s.replayRecording();
        s.burst(60);
        QVERIFY(s.activity().rows() > 60);
        QVERIFY(s.newestInView());
        QScrollBar *bar = s.window->activityView()->verticalScrollBar();
        QCOMPARE(bar->value(), bar->maximum());

        s.wheel(3);
        const int reading = bar->value();
        QVERIFY(reading < bar->maximum());
        const QModelIndex top = s.window->activityView()->indexAt(QPoint(2, 2));
        s.burst(10);
        QCOMPARE(bar->value(), reading);
        QCOMPARE(s.window->activityView()->indexAt(QPoint(2, 2)), top);
        QVERIFY(!s.newestInView());

        if (backByButton) {
            s.scrollButton(QStringLiteral("Last page"))->click();
        } else {
            for (int i = 0; i < 20 && bar->value() < bar->maximum(); ++i)
                s.wheel(-1);
        }
        QCOMPARE(bar->value(), bar->maximum());
        s.burst(10);
        QVERIFY(s.newestInView());
        // The view grows shorter under the rows: the newest stays in view.
        s.window->showCallsOnFrequency(1500);
        QTRY_VERIFY(s.window->onFrequencyView()->isVisible());
        QTest::qWait(20);
        QVERIFY(s.newestInView());
    }

    // A full table drops its oldest row for each new one: the rows being
    // read stay where they are.
    void fullTableKeepsTheRowsBeingRead()
    {
        Station s;
        s.burst(BandActivity::kMaxActivityRows);
        // Calls of their own, so that a row shows where it went.
        const auto calls = [&s](int from, int count) {
            for (int i = from; i < from + count; ++i)
                s.decode(QStringLiteral("CQ K%1AA FN42").arg(i));
        };
        calls(0, 40);
        QCOMPARE(s.activity().rows(), BandActivity::kMaxActivityRows);
        QVERIFY(s.newestInView());
        s.wheel(5);
        QTableView *view = s.window->activityView();
        const auto topCalls = [&s, view] {
            QStringList seen;
            const int top = view->indexAt(QPoint(2, 2)).row();
            for (int r = top; r >= 0 && r < top + 5; ++r)
                seen << s.activity().cell(r, actcols::from);
            return seen;
        };
        const QStringList read = topCalls();
        QCOMPARE(read.size(), 5);
        QVERIFY(read.first().startsWith(u'K'));
        calls(40, 10);
        QCOMPARE(topCalls(), read);
    }

    void filterTickRules()
    {
        Station s;
        auto *all = s.find<QCheckBox>("Allcall1");
        auto *cqs = s.find<QCheckBox>("CQcalls1");
        auto *except = s.find<QCheckBox>("Exceptnewcalls");
        QVERIFY(all->isChecked());
        QCOMPARE(s.find<QCheckBox>("Mycall1")->text(), QStringLiteral("To W9XYZ"));

        all->click(); // the only ticked box
        QVERIFY(all->isChecked());
        QVERIFY(s.dialogs.last());
        QCOMPARE(s.dialogs.last()->caption, QStringLiteral("TAV Log error"));
        QCOMPARE(s.dialogs.last()->message, QStringLiteral("Must tick at least one"));

        except->click();
        QVERIFY(!all->isChecked());
        for (const char *name : {"CQcalls1", "Mycall1", "Toalertcall", "Newgrid1", "Newpx"})
            QVERIFY2(s.find<QCheckBox>(name)->isChecked(), name);
        QVERIFY(!s.find<QCheckBox>("newcall1")->isChecked());
        s.find<QCheckBox>("Newpx")->click();
        QVERIFY(!except->isChecked());

        all->click();
        QVERIFY(!cqs->isChecked());
        cqs->click();
        QVERIFY(!all->isChecked());
        // Only the CQs of the recording are shown.
        s.replayRecording();
        QVERIFY(s.activity().rows() > 0);
        for (int r = 0; r < s.activity().rows(); ++r) {
            const QString message = s.activity().cell(r, actcols::message);
            QVERIFY2(message == u"----" || message.startsWith(QStringLiteral("CQ ")), qPrintable(message));
        }
        cqs->click(); // the last one unticked
        QVERIFY(all->isChecked());
    }

    void alertCallBoxRules()
    {
        Station s;
        auto *box = s.find<QComboBox>("ComboBoxAlertcall");
        auto *lookfor = s.find<QCheckBox>("CheckBox1");
        auto *cqFrom = s.find<QCheckBox>("CheckBox2");
        lookfor->setChecked(true);
        const QColor error = s.engine.errorColour();

        box->lineEdit()->clear();
        QTest::keyClicks(box->lineEdit(), "vk5*");
        QCOMPARE(box->currentText(), QStringLiteral("VK5*"));
        QCOMPARE(s.engine.settings.text(u"Activity", u"Alert call"), QStringLiteral("VK5*"));
        QVERIFY(cqFrom->isHidden());
        QCOMPARE(s.find<QCheckBox>("Toalertcall")->text(), QStringLiteral("To VK5*"));
        QVERIFY(box->lineEdit()->palette().color(QPalette::Base) != error);

        box->lineEdit()->selectAll();
        QTest::keyClick(box->lineEdit(), Qt::Key_Backspace);
        QCOMPARE(box->lineEdit()->palette().color(QPalette::Base), error);
        QCOMPARE(s.find<QCheckBox>("Toalertcall")->text(), QStringLiteral("To alert call"));

        QTest::keyClicks(box->lineEdit(), "K1ABC");
        QVERIFY(!cqFrom->isHidden());
        QCOMPARE(lookfor->text(), QStringLiteral("K1ABC"));
        QVERIFY(box->lineEdit()->palette().color(QPalette::Base) != error);
        lookfor->setChecked(false); // neither "alert call" nor "CQ from"
        QCOMPARE(box->lineEdit()->palette().color(QPalette::Base), error);
    }

    void fromCellColours()
    {
        Station s;
        // K1 and FN42 are in the log, K1NEW is not: a new call and nothing else new.
        s.addQso("K1XYZ", "FN42");
        s.addQso("W1AW", "FN31");
        // The recording types K1ABC as the DX call (the call being worked) and
        // logs a QSO with it before the decodes.
        s.replayRecording();
        s.decode("CQ K1NEW FN42");
        s.decode("CQ W1AW FN31");
        const int fresh = s.lastRowFrom("K1NEW");
        const int working = s.lastRowFrom("K1ABC");
        const int inLog = s.lastRowFrom("W1AW");
        QVERIFY(fresh >= 0 && working >= 0 && inLog >= 0);
        QCOMPARE(s.engine.station.state().workingcall, QStringLiteral("K1ABC"));
        QCOMPARE(s.activity().cell(fresh, actcols::c), QStringLiteral("N"));
        QCOMPARE(s.activity().cell(inLog, actcols::c), QString());

        // By cell, so the other rules of the row do not reach the "From" cell.
        s.window->action(QStringLiteral("Bycell1"))->setChecked(true);
        s.engine.timer.Timer1Timer(); // the window reads its colours in the tick
        QTableView *view = s.window->activityView();
        const auto from = [&s](int row) { return s.activity().index(row, actcols::from); };
        QCOMPARE(s.paintedColour(view, from(fresh)), s.setting(u"UDP new call"));
        QCOMPARE(s.paintedColour(view, from(inLog)), s.setting(u"Band activity"));
        if (s.activity().cell(working, actcols::to) != u"W9XYZ")
            QCOMPARE(s.paintedColour(view, from(working)), s.setting(u"UDP tyingtoworkcall"));
        // By line the sender's rule colours the whole row.
        s.window->action(QStringLiteral("Bycell1"))->setChecked(false);
        s.engine.timer.Timer1Timer();
        QCOMPARE(s.paintedColour(view, s.activity().index(fresh, actcols::grid)), s.setting(u"UDP new call"));
    }

    // Resting the mouse on a row says why it has its colours.
    void rowTooltipExplainsItsColours_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("tooltip");
        QTest::newRow("on the call") << int(actcols::from)
                                     << "New call\nCan work: -10 dB or more\nCQ (CQ font colour)";
        QTest::newRow("on the dB") << int(actcols::db)
                                   << "Can work: -10 dB or more\nNew call\nCQ (CQ font colour)";
    }
    void rowTooltipExplainsItsColours()
    {
        QFETCH(int, column);
        Station s;
        s.addQso("K1XYZ", "FN42"); // the grid is in the log, the call is not
        s.replayRecording();
        s.decode("CQ K1NEW FN42", -7);
        const int row = s.lastRowFrom("K1NEW");
        QVERIFY(row >= 0);
        QTableView *view = s.window->activityView();
        const QModelIndex at = s.activity().index(row, column);
        view->scrollTo(at);
        const QPoint pos = view->visualRect(at).center();
        QHelpEvent help(QEvent::ToolTip, pos, view->viewport()->mapToGlobal(pos));
        QApplication::sendEvent(view->viewport(), &help);
        QFETCH(QString, tooltip);
        QTRY_COMPARE(QToolTip::text(), tooltip);
        QToolTip::hideText();
    }

    // Options > "Colour key" lists every colour as a sample cell, its
    // meaning and its setting, as the colours are set when it opens.
    void colourKeyShowsTheColoursAsSet()
    {
        Station s;
        QAction *item = s.window->action(QStringLiteral("Colourkey1"));
        QVERIFY(item);
        QCOMPARE(item->text(), QStringLiteral("Colour key"));
        item->trigger();
        auto *key = s.window->findChild<ColourKeyDialog *>(QStringLiteral("ColourKey"));
        QVERIFY(key);
        QVERIFY(QTest::qWaitForWindowExposed(key));
        const auto sampleColour = [](QLabel *sample) {
            const QImage image = sample->grab().toImage();
            return image.pixelColor(image.width() / 2, 2); // inside the frame, above the text
        };
        QLabel *newCall = key->swatch(QStringLiteral("New call"));
        QVERIFY(newCall);
        QCOMPARE(sampleColour(newCall), s.setting(u"UDP new call"));
        // Its setting on the same line.
        bool named = false;
        for (QLabel *l : key->findChildren<QLabel *>())
            named = named || (l->text() == u"[Colours] UDP new call" && l->y() == newCall->y());
        QVERIFY(named);
        // Every line the rules can give.
        for (const ColourKeyEntry &e : activitycolours::colourKey(ActivityPalette::fromSettings(s.engine.settings)))
            QVERIFY2(key->swatch(e.meaning), qPrintable(e.meaning));

        // Opened again after a change in the settings: the new colour.
        key->close();
        s.engine.settings.setInteger(u"Colours", u"UDP new call", 0x00FFFF); // yellow, stored as BGR
        item->trigger();
        QVERIFY(QTest::qWaitForWindowExposed(key));
        QCOMPARE(sampleColour(key->swatch(QStringLiteral("New call"))), QColor(Qt::yellow));
    }

    // Text on a dark dB colour is written in white: "very weak" is black as installed.
    void darkDbCellIsReadable()
    {
        Station s;
        s.decode("CQ K1NEW FN42", -24);
        QTableView *view = s.window->activityView();
        const QModelIndex at = s.activity().index(s.lastRowFrom("K1NEW"), actcols::db);
        QCOMPARE(s.paintedColour(view, at), QColor(Qt::black));
        const QImage image = view->viewport()->grab().toImage();
        const QRect r = view->visualRect(at);
        bool white = false;
        for (int x = r.left(); x < r.right() && !white; ++x)
            for (int y = r.top(); y < r.bottom() && !white; ++y)
                white = image.pixelColor(x, y).lightness() > 200;
        QVERIFY(white);
    }

    void cellClicks()
    {
        Station s;
        s.window->action(QStringLiteral("Frequency1"))->setChecked(true);
        s.replayRecording();
        const int row = s.lastRowFrom("K1ABC");
        QVERIFY(row >= 0);
        s.dialogs.shown.clear();
        s.clickCell(row, actcols::message);
        // Told once the click has proved to be no double-click.
        QTRY_VERIFY(s.dialogs.last());
        QCOMPARE(s.dialogs.last()->caption, QStringLiteral("TAV Log error"));
        QCOMPARE(s.dialogs.last()->message, QStringLiteral("Click on calls or grid"));

        QSignalSpy search(s.window.get(), &TFormUDP::callSearchRequested); // the main window searches it
        s.clickCell(row, actcols::from);
        QCOMPARE(search.size(), 1);
        QCOMPARE(search.first().first().toString(), QStringLiteral("K1ABC"));
        QCOMPARE(s.window->selectedcall, QStringLiteral("K1ABC"));
        QCOMPARE(s.engine.band.callList.selected(), QStringLiteral("K1ABC"));

        // A click on "Freq" opens the calls on that frequency.
        s.clickCell(row, actcols::freq);
        QVERIFY(s.window->onFrequencyGroup()->isVisible());
        QVERIFY(s.window->onFrequency().rows() >= 1);
        QVERIFY(s.window->onFrequencyGroup()->title().startsWith(QStringLiteral("Calls on freq of ")));
    }

    void oldCallLeavesAfter21Minutes_data()
    {
        QTest::addColumn<bool>("remove");
        QTest::newRow("Remove ticked") << true;
        QTest::newRow("Remove unticked") << false;
    }
    void oldCallLeavesAfter21Minutes()
    {
        QFETCH(bool, remove);
        Station s;
        auto *box = s.find<QCheckBox>("CheckBox7");
        if (box->isChecked() != remove)
            box->click();
        s.decode("CQ K1ABC FN42");
        QCOMPARE(s.engine.band.callsHeard.rows(), 1);
        // The window may be hidden: the tables age in the tick, not when drawn.
        s.window->hide();
        for (int second = 0; second < 21 * 60; ++second) {
            s.clock.advanceMs(1000);
            s.engine.timer.Timer1Timer();
        }
        QCOMPARE(s.engine.band.callsHeard.rows(), remove ? 0 : 1);
        s.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(s.window.get()));
        QCOMPARE(s.window->findChild<QLabel *>("Label2")->text(),
                 remove ? QStringLiteral("0 recent calls") : QStringLiteral("1 recent call"));
        if (!remove)
            QCOMPARE(s.paintedColour(s.window->callsView(), s.engine.band.callsHeard.index(0, callcols::min)),
                     colours::toQColor(s.engine.settings.integer(u"Call delay", u"delete colour")));
    }

    void lookupsOpenTheBrowser()
    {
        Station s;
        s.window->LookuponQRZ(QStringLiteral("K1ABC"));
        QCOMPARE(s.opener.opened.size(), 1);
        QCOMPARE(s.opener.opened.first().toString(), QStringLiteral("https://www.qrz.com/db/K1ABC"));
        s.window->LookuponHamcall(QString());
        QCOMPARE(s.opener.opened.size(), 1);
        QCOMPARE(s.dialogs.last()->message, QStringLiteral("No call selected"));
    }

    void extractStaysInTheDataFolder()
    {
        Station s;
        const QString data = s.engine.resolvePath(s.engine.settings.text(u"Directory", u"Files"));
        QVERIFY(QDir().mkpath(data));
        s.decode("CQ ../EVIL FN42");
        s.window->files().extractAndSave(QStringLiteral("../EVIL"));
        QVERIFY(QFile::exists(QDir(data).filePath("---EVIL.csv")));
        QVERIFY(!QFile::exists(QDir(data).filePath("../EVIL.csv")));
        QCOMPARE(s.dialogs.last()->message, QStringLiteral("Saved"));
    }

    // Options › Colour and Columns act on the window at once: "By band" off
    // takes the new-on-band colour away; hiding "Messages" narrows the group.
    void colourAndColumnMenus()
    {
        Station s;
        s.window->resize(1200, 600);
        QTest::qWait(20);
        // A sender worked on 40 m only is new on 20 m; its prefix is not.
        s.addQso("K2OLD", "FN20");
        QsoRecord &q = s.engine.log.currentqso;
        q.clear();
        q.setUtf8(QsoField::call, "K2NEW");
        q.setUtf8(QsoField::band, "40");
        q.setUtf8(QsoField::mode, "FT8");
        q.setUtf8(QsoField::qso_date, "2024/01/02");
        q.setUtf8(QsoField::time_on, "1200");
        s.engine.log.LoadArrayline();
        s.replayRecording();
        s.decode("Q7XYZ K2NEW -10");
        const int row = s.lastRowFrom("K2NEW");
        QVERIFY(row >= 0);
        QCOMPARE(s.activity().cell(row, actcols::band), QStringLiteral("B"));
        QTableView *view = s.window->activityView();
        const QModelIndex from = s.activity().index(row, actcols::from);
        QCOMPARE(s.paintedColour(view, from), s.setting(u"UDP new band"));
        // By cell, so that the addressee's rule keeps to its own cell.
        if (!s.window->action("Bycell1")->isChecked())
            s.window->action("Bycell1")->trigger();
        s.window->action("Byband1")->trigger();
        QVERIFY(!s.engine.settings.flag(u"UDP", u"Filter by band"));
        QCOMPARE(s.paintedColour(view, from), s.setting(u"Band activity"));

        // Wide enough that the group is above its least width either way,
        // inside the screen with room for the column to come back.
        s.onScreen(800, false, 250);
        auto *group = s.find<QGroupBox>("GroupBox2");
        const int wide = group->width();
        const int windowWidth = s.window->width();
        const int messageWidth = view->columnWidth(actcols::message);
        s.window->action("Messages1")->trigger();
        QVERIFY(view->isColumnHidden(actcols::message));
        QTRY_COMPARE(group->width(), wide - messageWidth);
        QTRY_COMPARE(s.window->width(), windowWidth - messageWidth); // the other groups keep their widths
        s.window->action("Messages1")->trigger();
        QTRY_COMPARE(group->width(), wide);
        QTRY_COMPARE(s.window->width(), windowWidth);
    }

    // A column shown widens the band activity group, and the window only as
    // far as the screen has room: the calls heard group gives the rest.
    void shownColumnKeepsTheWindowOnTheScreen_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("atRight"); // at the screen's right edge, else its left
        QTest::newRow("room on the screen") << "Frequency1" << 700 << false;
        QTest::newRow("at the right edge: moves left") << "Frequency1" << 700 << true;
        QTest::newRow("screen full: calls heard gives") << "Frequency1" << 800 << false;
        QTest::newRow("screen nearly full: both") << "Messages1" << 760 << true;
    }
    void shownColumnKeepsTheWindowOnTheScreen()
    {
        QFETCH(QString, item);
        QFETCH(int, width);
        QFETCH(bool, atRight);
        Station s;
        QAction *shows = s.window->action(item);
        if (shows->isChecked()) {
            shows->trigger();
            QTest::qWait(20);
        }
        s.onScreen(width, atRight, 350);
        const QRect screen = s.window->screen()->availableGeometry();
        QCOMPARE(s.window->frameGeometry().width(), width);
        auto *group = s.find<QGroupBox>("GroupBox2");
        auto *calls = s.find<QGroupBox>("GroupBox1");
        const int groupBefore = group->width(), callsBefore = calls->width();
        shows->trigger();
        QTest::qWait(20);
        QTableView *view = s.window->activityView();
        const int column = item == u"Frequency1" ? int(actcols::freq) : int(actcols::message);
        QVERIFY(!view->isColumnHidden(column));
        const int added = view->columnWidth(column);
        const int grown = std::min(added, screen.width() - width);
        QVERIFY2(screen.contains(s.window->frameGeometry()), "the window stays on the screen");
        QCOMPARE(s.window->frameGeometry().width(), width + grown);
        QCOMPARE(group->width(), groupBefore + added);
        QCOMPARE(calls->width(), callsBefore - (added - grown));
    }

    // The window fits its default 978 x 578: the alert panel moves under
    // the filter group when the band activity group is narrow, and back
    // beside it when there is room.
    void fitsItsDefaultSize()
    {
        Station s;
        s.window->resize(978, 578);
        QTest::qWait(20);
        QCOMPARE(s.window->size(), QSize(978, 578));
        QWidget *filters = s.window->filters();
        QWidget *alerts = s.window->alerts();
        QVERIFY(alerts->y() > filters->y() + filters->height() - 1);
        QCOMPARE(alerts->x(), filters->x());
        QVERIFY(s.window->activityView()->height() > 100);
        s.window->resize(1400, 780);
        QTest::qWait(20);
        QCOMPARE(alerts->y(), filters->y());
        QVERIFY(alerts->x() >= filters->x() + filters->width());
    }

    void heardListsTakeTheirFonts()
    {
        Station s;
        Settings &set = s.engine.settings;
        set.setText(u"Activity", u"Calls heard Font.name", QStringLiteral("DejaVu Sans Mono"));
        set.setInteger(u"Activity", u"Calls heard Font.height", -20);
        set.setInteger(u"Activity", u"Grid font height", 17);
        set.setInteger(u"Activity", u"Grid font color", 0x0000FF); // red, stored as BGR
        s.window->hide();
        s.window->show();
        for (const char *name : {"StringGridcalls", "ListBox1", "ListBox3"}) {
            QWidget *w = s.window->findChild<QWidget *>(QString::fromLatin1(name));
            QCOMPARE(w->font().pixelSize(), 20);
            QCOMPARE(w->font().family(), QStringLiteral("DejaVu Sans Mono"));
        }
        QCOMPARE(s.find<QTableView>("stringgridgrids")->font().pixelSize(), 17);
        s.replayRecording();
        // The grid text is drawn in the grid font colour.
        QTableView *grids = s.window->gridsView();
        QVERIFY(s.engine.band.gridsHeard.rows() > 0);
        const QModelIndex first = s.engine.band.gridsHeard.index(0, gridcols::db);
        grids->scrollTo(first);
        const QImage image = grids->viewport()->grab().toImage();
        const QRect r = grids->visualRect(first);
        bool red = false;
        for (int x = r.left(); x <= r.right() && !red; ++x)
            for (int y = r.top(); y <= r.bottom() && !red; ++y) {
                const QColor c = image.pixelColor(x, y);
                red = c.red() > 200 && c.green() < 80 && c.blue() < 80;
            }
        QVERIFY(red);
    }

    void bandAndModeBoxesFollowTheStation()
    {
        Station s;
        s.replayRecording();
        QCOMPARE(s.find<QComboBox>("ComboBox4")->currentText(), QStringLiteral("20"));
        QCOMPARE(s.find<QComboBox>("ComboBox5")->currentText(), QStringLiteral("FT8"));
        auto *byBand = s.find<QCheckBox>("CheckBoxbyband");
        auto *byMode = s.find<QCheckBox>("CheckBoxbymode");
        byMode->click();
        byBand->click();
        QVERIFY(byBand->isChecked());
        QVERIFY(!byMode->isChecked());
        QVERIFY(s.engine.settings.flag(u"Search", u"by band"));
        // Typing a band moves the band the decodes are classified on.
        auto *band = s.find<QComboBox>("ComboBox4");
        band->lineEdit()->selectAll();
        QTest::keyClicks(band->lineEdit(), "40");
        QCOMPARE(s.engine.band.currentBand(), QStringLiteral("40"));
    }
};

TAV_TEST(TestBandActivityWindow)
#include "TestBandActivityWindow.moc"
