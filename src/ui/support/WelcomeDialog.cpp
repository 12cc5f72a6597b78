/*
 * Asks for the station's details and a log on one page and stores them when OK is pressed. start()
 * fills the fields from the settings and the list from the logs it finds, then shows the window
 * without blocking. browse() adds a log picked by hand through the same chooseLog() that start()
 * uses. accept() tests the three text fields in turn and keeps the dialog open at the first one
 * refused; once they pass, it stores the answers, closes, and emits logLoaded() if a log was
 * loaded.
 */
#include "WelcomeDialog.h"
#include "mainwindow/StationSetup.h"
#include "settings/Settings.h"
#include "station/UdpListener.h"
#include "support/Dialogs.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Each log row keeps its path under the combo box's default role, Qt::UserRole, and its program
// under this one.
constexpr int kProgramRole = Qt::UserRole + 1;

QLabel *wrapped(const QString &text, const char *name, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setWordWrap(true);
    return label;
}

QLineEdit *field(const char *name, const QString &hint, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setPlaceholderText(hint);
    return edit;
}
} // namespace

WelcomeDialog::WelcomeDialog(const Deps &deps, QWidget *parent)
    : QDialog(parent), m_deps(deps), m_home(QDir::homePath())
{
    setObjectName(QStringLiteral("FormWelcome"));
    setWindowTitle(QStringLiteral("Welcome"));

    auto *heading = new QLabel(QStringLiteral("Welcome to TAV Log"), this);
    QFont big = heading->font();
    big.setBold(true);
    // A font sized in pixels reports a point size of -1, so it is enlarged in pixels instead: 15
    // px becomes 15 * 13 / 10 = 19.
    if (big.pointSizeF() > 0)
        big.setPointSizeF(big.pointSizeF() * 1.3);
    else
        big.setPixelSize(big.pixelSize() * 13 / 10);
    heading->setFont(big);
    auto *intro = wrapped(QStringLiteral("Tell the program about your station. All of it can be changed later in "
                                         "the settings window (Tools\u00a0\u203a\u00a0Settings)."),
                          "WelcomeIntro", this);

    auto *station = new QGroupBox(QStringLiteral("Your station"), this);
    m_call = field("WelcomeCall", QStringLiteral("your call, as on the air"), station);
    m_call->setMaxLength(20);
    m_grid = field("WelcomeGrid", QStringLiteral("such as JO62 or JO62QM"), station);
    m_grid->setMaxLength(10);
    m_power = field("WelcomePower", QStringLiteral("watts"), station);
    m_power->setMaxLength(6);
    auto *form = new QFormLayout(station);
    form->addRow(QStringLiteral("Station &call"), m_call);
    form->addRow(QStringLiteral("&Grid"), m_grid);
    form->addRow(QStringLiteral("&Power (W)"), m_power);

    auto *logBox = new QGroupBox(QStringLiteral("Your log"), this);
    m_logs = new QComboBox(logBox);
    m_logs->setObjectName(QStringLiteral("WelcomeLog"));
    // The width follows the minimum contents length and not the longest entry, so a long path does
    // not stretch the dialog.
    m_logs->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_logs->setMinimumContentsLength(40);
    auto *browse = new QPushButton(QStringLiteral("Browse..."), logBox);
    browse->setObjectName(QStringLiteral("WelcomeBrowse"));
    // A push button in a dialog would become the default one while it has the focus; without this,
    // Enter there would no longer mean OK.
    browse->setAutoDefault(false);
    connect(browse, &QPushButton::clicked, this, &WelcomeDialog::browse);
    m_logNote = wrapped(QString(), "WelcomeLogNote", logBox);
    auto *logRow = new QHBoxLayout;
    logRow->addWidget(m_logs, 1);
    logRow->addWidget(browse);
    auto *logLayout = new QVBoxLayout(logBox);
    logLayout->addLayout(logRow);
    logLayout->addWidget(m_logNote);

    auto *udpBox = new QGroupBox(QStringLiteral("Connect WSJT-X"), this);
    m_udp = wrapped(QString(), "WelcomeUdp", udpBox);
    m_udp->setTextFormat(Qt::RichText);
    (new QVBoxLayout(udpBox))->addWidget(m_udp);

    m_error = wrapped(QString(), "WelcomeError", this);
    m_error->setStyleSheet(QStringLiteral("color: #b00020; font-weight: bold;"));
    m_error->hide();

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("WelcomeButtons"));
    connect(buttons, &QDialogButtonBox::accepted, this, &WelcomeDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &WelcomeDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(intro);
    layout->addWidget(station);
    layout->addWidget(logBox);
    layout->addWidget(udpBox);
    layout->addWidget(m_error);
    layout->addStretch(1);
    layout->addWidget(buttons);
    setMinimumWidth(640);
}

void WelcomeDialog::start()
{
    const Settings &s = m_deps.settings;
    // The placeholders of a station not yet set up are no answers to offer.
    const QString call = s.text(keys::stationMycall);
    m_call->setText(call == u"CALLSIGN" ? QString() : call);
    const QString grid = s.text(keys::stationMygrid);
    m_grid->setText(grid == u"GRID" ? QString() : grid);
    m_power->setText(s.text(keys::stationMypower));

    m_logs->clear();
    // Each chooseLog() call also selects its row, so the selection is set back afterwards. Index 0
    // is then the first log found, or "No log for now" when there was none.
    const QList<stationsetup::FoundLog> found = stationsetup::findStationLogs(m_home);
    for (const stationsetup::FoundLog &log : found)
        chooseLog(log.path, log.program, log.folder);
    // The empty path marks this row as no log; chooseLog() and browse() both test for it.
    m_logs->addItem(QStringLiteral("No log for now"), QString());
    m_logs->setCurrentIndex(0);
    m_logNote->setText(found.isEmpty()
                           ? QStringLiteral("No WSJT-X or JTDX log was found in their usual folders. Choose one with "
                                            "Browse, or go on without a log for now.")
                           : QStringLiteral("Found in the data folders of WSJT-X and JTDX. The log chosen is loaded "
                                            "and QSOs logged from now on are added to it."));

    // While the listener runs, its actual port is shown, otherwise the one in the settings. Text
    // that is not a number gives 0.
    const quint16 port = m_deps.listener.isListening() ? m_deps.listener.port()
                                                       : quint16(s.text(keys::udpPortLog).toUInt());
    m_udp->setText(QStringLiteral("TAV Log hears WSJT-X over UDP. In WSJT-X open <b>File \u203a Settings \u203a "
                                  "Reporting</b> and under <i>UDP Server</i> set:"
                                  "<ul><li>UDP Server: <b>127.0.0.1</b></li>"
                                  "<li>UDP Server port number: <b>%1</b></li>"
                                  "<li><b>Accept UDP requests</b> ticked</li></ul>"
                                  "JTDX has the same settings under <i>Reporting</i>.")
                       .arg(port));

    // A refusal from an earlier showing may still be visible.
    m_error->hide();
    show();
    raise();
    activateWindow();
    m_call->setFocus();
}

void WelcomeDialog::accept()
{
    // Each answer is checked where it was typed, so the one refused takes the focus.
    const struct
    {
        QLineEdit *edit;
        QString (*rule)(const QString &, QString *);
    } fields[] = {{m_call, stationsetup::normaliseCall},
                  {m_grid, stationsetup::normaliseGrid},
                  {m_power, stationsetup::normalisePower}};
    // The rules run in the order of the fields on screen, and the first refusal ends the loop with
    // nothing stored. A rule reports a refusal through the text it leaves in why; its return value
    // is not used here.
    for (const auto &f : fields) {
        QString why;
        f.rule(f.edit->text(), &why);
        if (!why.isEmpty()) {
            refuse(why);
            f.edit->setFocus();
            f.edit->selectAll();
            return;
        }
    }
    // For "No log for now" the path is empty, and as that row has no program stored, toInt() gives
    // 0.
    stationsetup::Answers answers{m_call->text(), m_grid->text(), m_power->text(),
                                  m_logs->currentData().toString(),
                                  ProgramChoice::Program(m_logs->currentData(kProgramRole).toInt())};
    // The answers hold the text as it was typed, so they go through check() before they are
    // stored. No reason is asked for, as the three fields have just passed their rules.
    stationsetup::check(answers, nullptr);
    const bool loaded = stationsetup::store(answers, m_deps.settings, m_deps.program, m_deps.log);
    m_error->hide();
    // The dialog closes before the signal goes out, so receivers of logLoaded() find it already
    // hidden.
    QDialog::accept();
    if (loaded)
        emit logLoaded();
}

void WelcomeDialog::browse()
{
    // The file dialog opens beside the selected log. With no log selected there is no folder to
    // take, so it opens in .local/share below the home folder.
    QString folder = QFileInfo(m_logs->currentData().toString()).absolutePath();
    if (m_logs->currentData().toString().isEmpty())
        folder = QDir(m_home).filePath(QStringLiteral(".local/share"));
    const QString chosen = m_deps.dialogs.openFileName(QStringLiteral("Station program's log"), folder,
                                                       QStringLiteral("ADIF logs (*.adi *.adif);;All files (*)"));
    if (chosen.isEmpty())
        return;
    // Programs other than Jtdx get the WSJT-X caption below.
    const ProgramChoice::Program program = stationsetup::programOfLog(chosen);
    chooseLog(QFileInfo(chosen).absoluteFilePath(), program,
              program == ProgramChoice::Jtdx ? QStringLiteral("JTDX") : QStringLiteral("WSJT-X"));
}

void WelcomeDialog::chooseLog(const QString &path, int program, const QString &caption)
{
    // Rows are matched by path, so a log that is found and then also browsed to stays a single row
    // and is just selected.
    int at = m_logs->findData(path);
    if (at < 0) {
        // Before "No log for now", which stays last.
        at = m_logs->count();
        if (at > 0 && m_logs->itemData(at - 1).toString().isEmpty())
            --at;
        // Below the home folder the path is shown from "~", short enough to be read whole.
        const QString inHome = QDir(m_home).relativeFilePath(path);
        const QString shown = inHome.startsWith(QStringLiteral("..")) || QDir::isAbsolutePath(inHome)
                                  ? path
                                  : QStringLiteral("~/") + inHome;
        m_logs->insertItem(at, caption + QStringLiteral(": ") + QDir::toNativeSeparators(shown), path);
        m_logs->setItemData(at, program, kProgramRole);
        m_logs->setItemData(at, QDir::toNativeSeparators(path), Qt::ToolTipRole);
    }
    m_logs->setCurrentIndex(at);
}

void WelcomeDialog::refuse(const QString &why)
{
    // The text stays until start() runs again or the answers are accepted.
    m_error->setText(why);
    m_error->show();
}
