// Page 1 "Files": the logs, the card template and image, the backup copy
// mode and the sound files. A click on a box chooses its file.
#include "SettingsBinder.h"
#include "TFormSettings.h"
#include "link/LinkProcessor.h"
#include "logbook/LogBook.h"
#include "maintenance/ProgramLogPicker.h"
#include "settings/Settings.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {
// Builds the boxes that name the logs, the card files, the backup copy mode and the sound files.
// Most boxes are bound to a settings key and get a picker whose result is saved by a shared
// handler. The current log also has to be handed to the log object and loaded, while the contest
// log and its backup are kept outside the settings and use their own handlers. Changing the
// contest log also enables or disables the contest box of the Controls page, so that page must be
// built before one of these boxes is used.
const QString kAdif = QStringLiteral("Log files [ADIF ] (*.adi)");
} // namespace

QWidget *TFormSettings::buildFilesPage()
{
    using K = SettingsBinder::EditKind;
    SettingsBinder &b = *m_bind;
    auto *page = new QWidget;
    auto *columns = new QHBoxLayout(page);

    auto *files = new QGroupBox(QStringLiteral("Files"));
    files->setToolTip(QStringLiteral("Click on filename to change"));
    auto *fileGrid = new QGridLayout(files);
    auto *list = new QVBoxLayout;
    auto *list2 = new QVBoxLayout;
    fileGrid->addLayout(list, 0, 0);
    fileGrid->addLayout(list2, 0, 1);
    // Both start folders are functions and not values, so each is worked out when the function is
    // called and follows a later change of the settings.
    const auto programFolder = [this] { return m_deps.settings.programdirectory(); };
    const auto logsFolder = [this] { return m_deps.settings.resolvePath(QStringLiteral("Logs")); };
    // Makes the usual pick handler: save the chosen name, then show what the settings return for
    // that key, so the box agrees with the stored value. The box pointer and the key are captured
    // by copy because the handler outlives this method.
    auto stored = [this](ClickEdit *box, TextKey key) {
        return [this, box, key](const QString &chosen) {
            m_deps.settings.setText(key, chosen);
            box->setText(m_deps.settings.text(key));
        };
    };

    ClickEdit *wsjt = b.edit("Selectlog1", keys::filesWSJTLogfile);
    // The two program logs share pickProgramLog, which is told the program and not the box, so
    // they do not use onPick like the boxes below.
    connect(wsjt, &ClickEdit::clicked, this, [this] { pickProgramLog(ProgramChoice::WsjtX); });
    list->addWidget(captioned(QStringLiteral("WSJT log"), wsjt));
    ClickEdit *jtdx = b.edit("Selectlog2", keys::filesJTDXLogfile);
    connect(jtdx, &ClickEdit::clicked, this, [this] { pickProgramLog(ProgramChoice::Jtdx); });
    list->addWidget(captioned(QStringLiteral("JTDX log"), jtdx));

    // Typing gives the log object the resolved path, but unlike a pick it does not call LoadArray.
    ClickEdit *current = b.edit("selectcurrentlog", keys::filesCurrentLogfile, K::Plain, [this](const QString &typed) {
        m_deps.log.setCurrentlogfile(m_deps.settings.resolvePath(typed));
    });
    SettingsBinder::paint(current, QColor(Qt::yellow));
    onPick(current, QStringLiteral("Select log file ?"), logsFolder, ProgramLogPicker::filters(kAdif),
           [this, current](const QString &chosen) {
               // Must come first. If it returns false, the setting, the box and the loaded log all
               // remain as they were; asking later would leave the box naming a log that is not
               // the one loaded.
               if (!m_deps.log.mayDropChanges())
                   return;
               m_deps.settings.setText(keys::filesCurrentLogfile, chosen);
               current->setText(chosen);
               // LoadArray takes no file name, so the current file has to be set before it is
               // called.
               m_deps.log.setCurrentlogfile(chosen);
               // Loading reports a missing file itself.
               m_deps.log.LoadArray();
           });
    list->addWidget(captioned(QStringLiteral("Current log"), current));

    ClickEdit *second = b.edit("Edit10", keys::secondLogSecondLog);
    onPick(second, QStringLiteral("Select Second log file ?"), programFolder, ProgramLogPicker::filters(kAdif),
           [this, second](const QString &chosen) {
               // Choosing the file that is already stored changes nothing, so neither the setting
               // nor the box is written again.
               if (chosen == m_deps.settings.text(keys::secondLogSecondLog))
                   return;
               m_deps.settings.setText(keys::secondLogSecondLog, chosen);
               second->setText(chosen);
           });
    list->addWidget(captioned(QStringLiteral("Second log"), second));

    // The contest log name is held by the link object, not under a settings key, so typing,
    // filling and picking are all wired by hand.
    auto *contest = new ClickEdit;
    contest->setObjectName(QStringLiteral("Editcontestlog"));
    connect(contest, &QLineEdit::textEdited, this, [this](const QString &typed) {
        m_deps.link.contestLogFile = typed;
        // Contest mode can be switched just while its log exists. The test runs at each keystroke,
        // so the box on the Controls page is disabled while a half-typed name matches no file and
        // enabled once it does. It asks contestLog(), the same call that fills this box, and not
        // the raw text.
        m_contest->setEnabled(QFileInfo::exists(m_deps.link.contestLog()));
    });
    b.onFill([this, contest] {
        const QSignalBlocker block(contest);
        contest->setText(m_deps.link.contestLog());
    });
    onPick(contest, QStringLiteral("Select Contest log file ?"), programFolder, ProgramLogPicker::filters(kAdif),
           [this, contest](const QString &chosen) {
               m_deps.link.contestLogFile = chosen;
               contest->setText(chosen);
               // setText does not send textEdited, so the handler above does not run after a pick
               // and the test has to be repeated here.
               m_contest->setEnabled(QFileInfo::exists(chosen));
           });
    list->addWidget(captioned(QStringLiteral("Contest log"), contest));

    ClickEdit *nonContest = b.edit("Edit40", keys::filesNonContestLogfile);
    SettingsBinder::paint(nonContest, QColor(Qt::yellow));
    onPick(nonContest, QStringLiteral("Select non contest log file ?"), logsFolder, ProgramLogPicker::filters(kAdif),
           stored(nonContest, keys::filesNonContestLogfile));
    list2->addWidget(captioned(QStringLiteral("Non contest log"), nonContest));

    // This name is read and written through a pair of functions in m_deps, so the binder cannot
    // tie it to a key. Typing and picking both go through the setter, and the fill hook through
    // the getter.
    auto *contestBackup = new ClickEdit;
    contestBackup->setObjectName(QStringLiteral("Edit34"));
    connect(contestBackup, &QLineEdit::textEdited, this,
            [this](const QString &typed) { m_deps.setContestBackupLog(typed); });
    b.onFill([this, contestBackup] {
        const QSignalBlocker block(contestBackup);
        contestBackup->setText(m_deps.contestBackupLog());
    });
    onPick(contestBackup, QStringLiteral("Select backup contest log file ?"), programFolder,
           ProgramLogPicker::filters(kAdif), [this, contestBackup](const QString &chosen) {
               m_deps.setContestBackupLog(chosen);
               contestBackup->setText(chosen);
           });
    list2->addWidget(captioned(QStringLiteral("Backup contest log"), contestBackup));

    ClickEdit *backup = b.edit("backuplogname", keys::filesAutoBackupFile);
    onPick(backup, QStringLiteral("Select Backup log file ?"), programFolder, ProgramLogPicker::filters(kAdif),
           stored(backup, keys::filesAutoBackupFile));
    list2->addWidget(captioned(QStringLiteral("Back up log"), backup));

    ClickEdit *templ = b.edit("Editqsltemplate", keys::qslInofrmationTemplate, K::ReadOnly);
    onPick(templ, QStringLiteral("Select QSL template file ?"), programFolder, ProgramLogPicker::filters(),
           stored(templ, keys::qslInofrmationTemplate));
    list2->addWidget(captioned(QStringLiteral("QSL template"), templ));

    // The shared pick handler writes the setting itself, so a picked image is stored although the
    // box is made with the NotStored kind.
    ClickEdit *image = b.edit("Editqslimage", keys::qslDefaultQSLImage, K::NotStored);
    onPick(
        image, QStringLiteral("Select default QSL image ?"),
        [this] { return m_deps.settings.resolvePath(m_deps.settings.text(keys::directoryQSLImages)); },
        ProgramLogPicker::filters(QStringLiteral("Bitmap images (*.bmp)")), stored(image, keys::qslDefaultQSLImage));
    list2->addWidget(captioned(QStringLiteral("Default QSL image"), image));

    {
        auto *mode = new QGroupBox(QStringLiteral("Backup settings"));
        mode->setObjectName(QStringLiteral("RadioGroup3"));
        auto *row = new QHBoxLayout(mode);
        auto *group = new QButtonGroup(mode);
        int id = 0;
        // The position in this list is the id that gets stored: choosing "New" saves 2. Reordering
        // the items or inserting one before the end would change the meaning of settings already
        // saved.
        for (const char *item : {"All", "Changed", "New", "New/changed"}) {
            auto *button = new QRadioButton(QString::fromLatin1(item));
            group->addButton(button, id++);
            row->addWidget(button);
        }
        connect(group, &QButtonGroup::idClicked, this,
                [this](int v) { m_deps.settings.setInteger(keys::backupsChangedFiles, v); });
        b.onFill([this, group] {
            // A stored number outside 0 to 3 has no button. The pointer is then null and the
            // selection is left as it was.
            if (QAbstractButton *button = group->button(m_deps.settings.integer(keys::backupsChangedFiles))) {
                const QSignalBlocker block(button);
                button->setChecked(true);
            }
        });
        // The mode group spans both file columns in the row below them. The stretch given to row 2
        // takes up the spare height, so the rows above stay together.
        fileGrid->addWidget(mode, 1, 0, 1, 2);
    }
    list->addStretch(1);
    list2->addStretch(1);
    fileGrid->setRowStretch(2, 1);

    auto *sounds = new QGroupBox(QStringLiteral("Sounds"));
    auto *soundList = new QVBoxLayout(sounds);
    struct SoundBox
    {
        const char *name;
        const char *caption;
        TextKey key;
    };
    const SoundBox soundBoxes[] = {
        {"Edit3", "Any FT8 received", keys::soundsAnyFT8Signal},
        {"Edit1", "Reply to CQ", keys::soundsCQReply},
        {"Edit8", "Look for CQ seen", keys::soundsLookForCQ},
        {"Edit9", "Comments not in log", keys::soundsCommentNotFound},
        {"Edit4", "Look for seen", keys::soundsLookFor},
        {"Edit19", "New grid seen", keys::soundsNewGridAlert},
        {"Edit27", "Grid alert seen", keys::soundsAlertGrid},
        {"Edit36", "New px seen", keys::soundsNewPx},
        {"EditNewDxcc", "New DXCC seen", keys::soundsNewDxcc},
    };
    // Each sound box follows the same path: typing goes through the binder, and picking goes
    // through the shared handler with this row's key.
    for (const SoundBox &sb : soundBoxes) {
        ClickEdit *box = b.edit(sb.name, sb.key);
        onPick(
            box, QStringLiteral("Select Sound file ?"),
            [this] { return m_deps.settings.programdirectory() + QStringLiteral("Sounds"); },
            ProgramLogPicker::filters(QStringLiteral("Sound files (*.mp3)")), stored(box, sb.key));
        soundList->addWidget(captioned(QString::fromLatin1(sb.caption), box));
    }
    soundList->addStretch(1);

    // The stretch factors 2 and 1 share out the width, giving the files about two thirds and the
    // sounds one third.
    columns->addWidget(files, 2);
    columns->addWidget(sounds, 1);
    return page;
}
