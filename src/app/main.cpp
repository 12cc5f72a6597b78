#include "AppWindows.h"
#include "bandactivity/TFormUDP.h"
#include "cards/TFormRenameQSL.h"
#include "cards/TFormqsl.h"
#include "settings/TFormSettings.h"
#include "Engine.h"
#include "support/Clock.h"
#include "support/DesktopOpener.h"
#include "support/HelpWindow.h"
#include "support/ProgramFolder.h"
#include "support/WindowDialogs.h"

#include <QAction>
#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMouseEvent>
#include <QPersistentModelIndex>
#include <QTimer>
#include <QTableView>
#include <QTextBrowser>
#include "mainwindow/TForm1.h"
#include "core/LogTableModel.h"
#include <QFile>
#include <QSocketNotifier>
#include <QTextStream>
#include <QUrl>
#include <QWindow>

#include <csignal>
#include <memory>
#include <sys/socket.h>
#include <unistd.h>

namespace {
int g_signalPipe[2] = {-1, -1};

void onSignal(int)
{
    const char c = 1;
    [[maybe_unused]] const auto n = ::write(g_signalPipe[0], &c, 1);
}

// Without a desktop (tests, servers) the "open" requests can be written to a
// file named by TAVLOG_OPEN_LOG instead of starting other programs.
class LoggingOpener final : public PlatformOpener
{
public:
    explicit LoggingOpener(QString file) : m_file(std::move(file)) {}
    bool openUrl(const QUrl &url) override
    {
        QFile f(m_file);
        if (!f.open(QIODevice::Append | QIODevice::Text))
            return false;
        f.write(url.toString().toUtf8() + '\n');
        return true;
    }

private:
    QString m_file;
};

// The program's command line.
struct CommandLine
{
    QCommandLineParser parser;
    QCommandLineOption dir{QStringLiteral("dir"), QStringLiteral("Program folder holding tavlog.ini and the data folders."),
                           QStringLiteral("DIR")};
    QCommandLineOption port{QStringLiteral("port"), QStringLiteral("UDP port to listen on (default 2237)."),
                            QStringLiteral("N"), QStringLiteral("2237")};
    QCommandLineOption show{QStringLiteral("show"),
                            QStringLiteral("A window to show at start as well, by name (FormUDP: band activity)."),
                            QStringLiteral("NAME")};
    QCommandLineOption multicast{QStringLiteral("multicast"),
                                 QStringLiteral("Multicast group the station programs send to; the port is then "
                                                "shared with the group's other listeners."),
                                 QStringLiteral("ADDR")};

    CommandLine()
    {
        parser.setApplicationDescription(QStringLiteral("TAV Log: a logbook for FT8 and FT4 operators."));
        parser.addHelpOption();
        parser.addVersionOption();
        parser.addOption(dir);
        parser.addOption(port);
        parser.addOption(multicast);
        parser.addOption(show);
    }
};

// "--version" and "--help" print and end without a display.
bool asksOnlyForText(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i)
        for (const char *text : {"--version", "-v", "--help", "-h", "-?", "--help-all"})
            if (qstrcmp(argv[i], text) == 0)
                return true;
    return false;
}

void nameApplication()
{
    QCoreApplication::setApplicationName(QStringLiteral("TAV Log"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TAV_VERSION));
}
} // namespace

int main(int argc, char **argv)
{
    if (asksOnlyForText(argc, argv)) {
        QCoreApplication text(argc, argv);
        nameApplication();
        CommandLine commandLine;
        commandLine.parser.process(text); // prints and exits
        return 0;
    }
    QElapsedTimer sinceStart;
    sinceStart.start();
    QApplication app(argc, argv);
    nameApplication();

    CommandLine commandLine;
    QCommandLineParser &parser = commandLine.parser;
    const QCommandLineOption &dirOption = commandLine.dir;
    const QCommandLineOption &portOption = commandLine.port;
    const QCommandLineOption &multicastOption = commandLine.multicast;
    const QCommandLineOption &showOption = commandLine.show;
    parser.process(app);

    bool portOk = false;
    const int port = parser.value(portOption).toInt(&portOk);
    if (!portOk || port <= 0 || port > 65535) {
        QTextStream(stderr) << "tavlog: --port needs a number from 1 to 65535\n";
        return 2;
    }
    const QString dir =
        programfolder::choose(parser.isSet(dirOption) ? parser.value(dirOption) : QString(),
                              QApplication::applicationDirPath(), programfolder::userDataFolder());
    const bool userFolder = !parser.isSet(dirOption) && dir == programfolder::userDataFolder();
    if (!QDir().mkpath(dir)) {
        QTextStream(stderr) << "tavlog: cannot use the folder " << dir << "\n";
        return 2;
    }

    SystemClock clock;
    WindowDialogs dialogs;
    DesktopOpener desktop;
    const QString openLog = qEnvironmentVariable("TAVLOG_OPEN_LOG");
    LoggingOpener logging(openLog);
    PlatformOpener &opener = openLog.isEmpty() ? static_cast<PlatformOpener &>(desktop) : logging;

    Engine engine(QDir(dir).absolutePath(), clock, dialogs, opener);
    // The user's folder of an installed program holds its settings from the
    // first start on, so the operator finds a file to look at.
    if (userFolder && !QFileInfo::exists(engine.settings.settingsfile()))
        engine.settings.savesettings();
    // Debug lines go to the debugging window only; nothing here reads old ones.
    engine.debug.setKeepRecent(false);
    // A port that cannot be had is also said on the standard error, for a
    // program started from a script or a service.
    QObject::connect(&engine.listener, &UdpListener::listenFailed, &engine,
                     [](const QString &message) { QTextStream(stderr) << "tavlog: " << message << '\n'; });
    AppWindows windows(engine, &dialogs, quint16(port), nullptr,
                       parser.isSet(multicastOption) ? parser.value(multicastOption) : QString());

    // Test aid: TAVLOG_DUMP_FILE names a file that receives, at shutdown, the
    // log count, the log's calls and the band activity tables, so that an
    // end-to-end test can see what the program holds.
    if (const QString dump = qEnvironmentVariable("TAVLOG_DUMP_FILE"); !dump.isEmpty()) {
        // The cues played, by file name.
        auto cues = std::make_shared<QStringList>();
        QObject::connect(&engine.sounds, &SoundModule::playing, &engine,
                         [cues](const QString &file) { *cues << QFileInfo(file).fileName(); });
        QObject::connect(&engine, &Engine::beforeSettingsSaved, &engine, [&engine, &windows, dump, cues] {
            QFile file(dump);
            if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
                return;
            QTextStream out(&file);
            out << "logcount=" << engine.log.logcount() << '\n';
            for (int r = 1; r <= engine.log.logcount(); ++r)
                out << "log=" << engine.log.table().cell(r, logcols::colcall) << '\n';
            for (int r = 0; r < engine.band.activity.rows(); ++r)
                out << "activity=" << engine.band.activity.row(r).join(u'|') << '\n';
            for (int r = 0; r < engine.band.callsHeard.rows(); ++r)
                out << "calls=" << engine.band.callsHeard.row(r).join(u'|') << '\n';
            for (const QString &cue : *cues)
                out << "cue=" << cue << '\n';
            // The windows on screen, and the topic the help window shows.
            QStringList shown;
            for (const QWidget *w : QApplication::topLevelWidgets())
                if (w->isVisible() && !w->objectName().isEmpty())
                    shown << w->objectName();
            shown.sort();
            for (const QString &name : shown)
                out << "shown=" << name << '\n';
            if (windows.help()->isVisible()) {
                // "index.html#topic-1010", or a page shown from its top.
                const QUrl page = windows.help()->browser()->source();
                out << "help=" << page.fileName() << (page.hasFragment() ? QStringLiteral("#") + page.fragment() : QString())
                    << '\n';
            }
        });
    }

    // Test aid: TAVLOG_DOUBLE_CLICK=<call> double-clicks the Message cell of
    // the first band activity row from that call, with the events a mouse
    // gives the window, so that an end-to-end test runs the window's own
    // double-click path. The window must be on screen (--show FormUDP).
    if (const QString call = qEnvironmentVariable("TAVLOG_DOUBLE_CLICK"); !call.isEmpty()) {
        auto *band = qobject_cast<TFormUDP *>(windows.window(QStringLiteral("FormUDP")));
        auto done = std::make_shared<bool>(false);
        QObject::connect(&engine.band, &BandActivity::activityRowAdded, band, [band, &engine, call, done](int row) {
            if (*done || engine.band.activity.cell(row, actcols::from) != call)
                return;
            *done = true;
            const QPersistentModelIndex cell(engine.band.activity.index(row, actcols::message));
            // Once the view has laid the row out.
            QTimer::singleShot(0, band, [band, cell] {
                QTableView *view = band->activityView();
                QWindow *window = band->windowHandle();
                if (!cell.isValid() || !window)
                    return;
                view->scrollTo(cell);
                const QPointF at = view->viewport()->mapTo(band, view->visualRect(cell).center());
                // As the window system delivers it: the second press, then the double-click.
                const std::pair<QEvent::Type, Qt::MouseButtons> steps[] = {
                    {QEvent::MouseButtonPress, Qt::LeftButton},
                    {QEvent::MouseButtonRelease, Qt::NoButton},
                    {QEvent::MouseButtonPress, Qt::LeftButton},
                    {QEvent::MouseButtonDblClick, Qt::LeftButton},
                    {QEvent::MouseButtonRelease, Qt::NoButton}};
                for (const auto &[type, buttons] : steps) {
                    QMouseEvent event(type, at, window->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
                    QCoreApplication::sendEvent(window, &event);
                }
            });
        });
    }

    // SIGTERM and SIGINT end the program in order, as a desktop logout does.
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_signalPipe) == 0) {
        auto *notifier = new QSocketNotifier(g_signalPipe[1], QSocketNotifier::Read, &app);
        QObject::connect(notifier, &QSocketNotifier::activated, &app, [&windows, notifier] {
            char c;
            [[maybe_unused]] const auto n = ::read(g_signalPipe[1], &c, 1);
            notifier->setEnabled(false);
            windows.shutdownWithoutQuestions();
        });
        struct sigaction sa = {};
        sa.sa_handler = onSignal;
        sigemptyset(&sa.sa_mask);
        sa.sa_flags = SA_RESTART;
        sigaction(SIGTERM, &sa, nullptr);
        sigaction(SIGINT, &sa, nullptr);
    }

    // TAVLOG_STARTUP_REPORT=1 prints how long it took until the loaded log
    // was on screen; =quit also ends the program then (for timing runs).
    const QString report = qEnvironmentVariable("TAVLOG_STARTUP_REPORT");
    if (!report.isEmpty()) {
        QObject::connect(windows.main(), &TForm1::startupFinished, &app, [&] {
            QTimer::singleShot(0, &app, [&] {
                windows.main()->logView()->viewport()->repaint();
                QTextStream(stderr) << "startup_ms=" << sinceStart.elapsed()
                                    << " rows=" << windows.main()->logModel()->rowCount() << "\n";
                if (report == QLatin1String("quit"))
                    windows.shutdownWithoutQuestions();
            });
        });
    }

    if (parser.isSet(showOption)) {
        // Once the settings are read, so the window comes up where it was.
        // "FormSettings:3" opens the settings window on that page.
        QObject::connect(windows.main(), &TForm1::startupFinished, &app, [&windows, &engine, shown = parser.value(showOption)] {
            const QString name = shown.section(u':', 0, 0);
            auto *rename = qobject_cast<TFormRenameQSL *>(windows.window(name));
            if (rename) // "FormRenameQSL:<card file name>" proposes that card's new name
                QTimer::singleShot(0, rename, [rename, &engine, card = shown.section(u':', 1)] {
                    rename->showrenamedialog(card, engine.settings.text(keys::stationMycall));
                });
            else if (name == u"FormSettings")
                windows.settings()->OpenSettingsPanel(shown.section(u':', 1, 1).toInt());
            else if (name == u"FormHelp") // "FormHelp:1260" at that topic
                windows.help()->openHelp(HelpTopic(shown.section(u':', 1, 1).toInt()));
            else if (name == u"Formqsl") // "Formqsl:3": the card of log row 3
                windows.qslCreator()->CreateQSLcard(
                    QslCardCreator::qsoOfRow(engine.log.table(), shown.section(u':', 1, 1).toInt()), false);
            else if (QWidget *w = windows.window(name)) {
                w->show();
                // "FormUDP:Colourkey1" runs that menu item of the window too.
                const QString item = shown.section(u':', 1, 1);
                if (QAction *a = item.isEmpty() ? nullptr : w->findChild<QAction *>(item))
                    a->trigger();
            }
        });
    }
    windows.show();
    return app.exec();
}
