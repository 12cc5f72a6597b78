/*
 * Puts the "Link" menu on the main window's menu bar and ties its entries to LinkCommands. The
 * constructor does all the building; afterwards the object stays as the receiver of the
 * connections, owned by the main window. Clicks go out to LinkCommands, and its linkLogImported
 * signal comes back to bring the main window up to date.
 */
#include "LinkMenu.h"
#include "link/LinkCommands.h"
#include "link/LinkProcessor.h"
#include "mainwindow/LogPageView.h"
#include "logging/ManualEntry.h"
#include "mainwindow/TForm1.h"

#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

LinkMenu::LinkMenu(const Deps &deps, TForm1 &main) : QObject(&main), m_deps(deps), m_main(main)
{
    QMenuBar *bar = main.menuBar();
    auto *menu = new QMenu(QStringLiteral("Link"), bar);
    menu->setObjectName(QStringLiteral("Link1"));
    // Before "Help", which stays the last menu.
    QAction *help = nullptr;
    // text() returns a copy, so removing the "&" leaves the action's own caption alone. "&Help"
    // and "Help" both match; with no match the menu goes last.
    for (QAction *a : bar->actions())
        if (a->text().remove(u'&') == u"Help")
            help = a;
    help ? bar->insertMenu(help, menu) : bar->addMenu(menu);

    // The lambdas use this object long after the constructor ends, so LinkCommands must outlive
    // the menu.
    LinkCommands &link = deps.linkCommands;
    auto add = [menu, this](const QString &caption, const char *name, auto slot) {
        QAction *a = menu->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, slot);
    };
    add(QStringLiteral("Copy log entry call to Link Quick QSO"), "CopylogentrycalltoLinkQuickQSO1", [this, &link] {
        link.copyCallToLink(m_deps.link.entry.call);
    });
    add(QStringLiteral("Send DX alert"), "SendDXalert1", [this, &link] {
        link.sendDxAlertForRow(m_main.logPage()->page().selectedrow());
    });
    menu->addSeparator();
    add(QStringLiteral("ZuzUrur log file"), "ZuzUrurlogfile1", [&link] { link.loadLinkLogFile(); });
    add(QStringLiteral("Load TAVEdit"), "LoadTAVEdit1", [&link] { link.loadTavEdit(); });
    add(QStringLiteral("Edit log (TAVEdit)"), "EditlogTAVEdit1", [&link] { link.editLogWithTavEdit(); });

    connect(&link, &LinkCommands::linkLogImported, this, [this] {
        m_main.refreshCounters();
        m_main.Synclablelog();
        m_main.showLastPage();
        m_main.enableSaveChanges();
    });
}
