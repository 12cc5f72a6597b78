/*
 * Adds the Backups and Restore submenus and a direct restore action to the main window's Tools
 * menu. All the wiring is done in the constructor; afterwards the object, a child of the main
 * window, just relays menu clicks to Backups, the busy state to the cursor and the page request to
 * its signal. The Tools menu must exist by then, since it is looked up once.
 */
#include "BackupMenus.h"
#include "TForm1.h"
#include "backup/Backups.h"

#include <QAction>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>

namespace {
// The settings window's page that holds the copy mode.
constexpr int kCopyModePage = 1;

// The caller puts the menu title in front, so equal captions get different names: Log gives
// BackupsLog1 and RestoreLog1, and "All of above" gives BackupsAllofabove1.
QString objectNameFor(const QString &caption)
{
    QString name = caption;
    name.remove(u' ');
    return name + u'1';
}
} // namespace

BackupMenus::BackupMenus(Backups &backups, TForm1 &main) : QObject(&main), m_backups(backups)
{
    setObjectName(QStringLiteral("BackupMenus"));
    // Connected before the early return below, so the wait cursor works even without a Tools menu.
    // Override cursors are stacked, so true and false have to come in pairs.
    connect(&m_backups, &Backups::busyChanged, this, [](bool busy) {
        if (busy)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QGuiApplication::restoreOverrideCursor();
    });

    auto *tools = main.menuBar()->findChild<QMenu *>(QStringLiteral("Tools1"));
    if (!tools)
        return;
    // After the log commands, before the windows that Tools opens.
    QAction *before = nullptr;
    // Without a separator, before stays null and the insert calls append at the end of the menu.
    for (QAction *a : tools->actions())
        if (a->isSeparator()) {
            before = a;
            break;
        }

    auto *backupMenu = new QMenu(QStringLiteral("Backups"), tools);
    backupMenu->setObjectName(QStringLiteral("Backups1"));
    auto *restoreMenu = new QMenu(QStringLiteral("Restore"), tools);
    restoreMenu->setObjectName(QStringLiteral("Restore1"));
    // The slot parameter is auto because each lambda passed in has a type of its own.
    auto add = [this](QMenu *menu, const QString &caption, auto slot) {
        QAction *a = menu->addAction(caption);
        a->setObjectName(objectNameFor(menu->title() + caption));
        connect(a, &QAction::triggered, this, slot);
    };

    add(backupMenu, QStringLiteral("Log"), [this] { m_backups.backupLogCommand(); });
    for (Backups::Folder folder : Backups::folders())
        add(backupMenu, QString::fromLatin1(Backups::pair(folder).caption),
            [this, folder] { m_backups.backupFolderCommand(folder); });
    add(backupMenu, QStringLiteral("All of above"), [this] { m_backups.backupAll(); });
    add(backupMenu, QStringLiteral("Set which files"), [this] { emit settingsPageRequested(kCopyModePage); });

    add(restoreMenu, QStringLiteral("Log"), [this] { m_backups.restorelog(); });
    for (Backups::Folder folder : {Backups::Folder::QslRx, Backups::Folder::QslTx})
        add(restoreMenu, QString::fromLatin1(Backups::pair(folder).caption),
            [this, folder] { m_backups.restoreFolderCommand(folder); });

    // Inserting each entry before the same action keeps them in call order: Backups, Restore, then
    // the direct restore.
    tools->insertMenu(before, backupMenu);
    tools->insertMenu(before, restoreMenu);
    QAction *restoreLog = new QAction(QStringLiteral("Restore log from backup"), tools);
    restoreLog->setObjectName(QStringLiteral("Restorelogfrombackup1"));
    connect(restoreLog, &QAction::triggered, this, [this] { m_backups.restorelog(); });
    tools->insertAction(before, restoreLog);
}
