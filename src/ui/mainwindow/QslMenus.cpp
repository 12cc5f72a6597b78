/*
 * Adds the QSL items to the log table's pop-up menu and, when a Tools menu is given, a rename
 * sub-menu there. The items work on the row selected at the moment they are triggered: selectedRow
 * turns a row outside the log into 0, which stands for no selection. Cards are not drawn here;
 * signals hand on the QSO or the card's base name. The two rename captions in the pop-up are
 * refreshed by prepare each time it opens.
 */
#include "QslMenus.h"
#include "LogPageView.h"
#include "cards/QslCardCreator.h"
#include "core/LogColumns.h"
#include "logbook/LogBook.h"
#include "maintenance/LogMaintenance.h"
#include "search/QslPopups.h"
#include "settings/Settings.h"
#include "support/Dialogs.h"

#include <QAction>
#include <QMenu>

using namespace logcols;

QslMenus::QslMenus(const Deps &deps, QMenu *logMenu, QMenu *tools, QObject *parent)
    : QObject(parent), m(deps), m_eqsl(deps.maintenance.context)
{
    setObjectName(QStringLiteral("QslMenus"));
    m_menus << logMenu;
    logMenu->addSeparator();
    add(logMenu, "CreateQSL1", QStringLiteral("Create QSL"), [this] { createQsl(false); });
    add(logMenu, "CreateSWLQSL1", QStringLiteral("Create SWL QSL"), [this] { createQsl(true); });
    add(logMenu, "ShowincomingQSL1", QStringLiteral("Show incoming QSL"), [this] { showIncoming(); });
    add(logMenu, "ShowoutgoingQSL1", QStringLiteral("Show outgoing QSL"), [this] { showOutgoing(); });
    add(logMenu, "RenameeQSLpng1", QStringLiteral("Rename eQSL (*.png)"),
        [this] { m_eqsl.renameEqsl(selectedRow(), QStringLiteral(".png")); });
    add(logMenu, "RenameeQSLjpg1", QStringLiteral("Rename eQSL (*.jpg)"),
        [this] { m_eqsl.renameEqsl(selectedRow(), QStringLiteral(".jpg")); });
    connect(logMenu, &QMenu::aboutToShow, this, &QslMenus::prepare);

    if (tools) {
        QMenu *rename = tools->addMenu(QStringLiteral("Rename eQSL to date callsign"));
        rename->setObjectName(QStringLiteral("RenameeQSLtodatecallsign1"));
        // Listed on its own because action() looks only at a menu's direct items and does not go
        // down into sub-menus.
        m_menus << rename;
        add(rename, "RenameeQSL1", QStringLiteral("Rename eQSL (*.png)"),
            [this] { m_eqsl.renameEqsl(selectedRow(), QStringLiteral(".png")); });
        add(rename, "Renameeqsljpg1", QStringLiteral("Rename eqsl (*.jpg)"),
            [this] { m_eqsl.renameEqsl(selectedRow(), QStringLiteral(".jpg")); });
    }
}

QAction *QslMenus::add(QMenu *menu, const char *name, const QString &caption, std::function<void()> run)
{
    QAction *a = menu->addAction(caption);
    a->setObjectName(QString::fromLatin1(name));
    connect(a, &QAction::triggered, this, [run] { run(); });
    return a;
}

// Gives the first item with that object name, or null. prepare uses the result without a test, so
// the names there must match those in the constructor.
QAction *QslMenus::action(const QString &objectName) const
{
    for (QMenu *menu : m_menus)
        for (QAction *a : menu->actions())
            if (a->objectName() == objectName)
                return a;
    return nullptr;
}

// Rows count from 1. With 50 QSOs logged, row 50 stays 50, while 51, 0 and negative rows become 0.
int QslMenus::selectedRow() const
{
    const int row = m.logPage->page().selectedrow();
    return row > 0 && row <= m.log.logcount() ? row : 0;
}

QString QslMenus::stationCall() const
{
    return m.settings.text(keys::stationMycall);
}

void QslMenus::prepare()
{
    const int row = selectedRow();
    const auto c = qslpopups::captions(m_eqsl.targetName(row, QStringLiteral(".png")),
                                       m_eqsl.targetName(row, QStringLiteral(".jpg")));
    action(QStringLiteral("RenameeQSLpng1"))->setText(c.renamePng);
    action(QStringLiteral("RenameeQSLjpg1"))->setText(c.renameJpg);
}

// The QSO is read from the table and sent out before the cell is marked. An SWL card leaves the
// sent column alone.
void QslMenus::createQsl(bool swl)
{
    const int row = selectedRow();
    if (row == 0) {
        m.maintenance.qsl.markqslcell(0, colqsltx, QString()); // says "No call selected"
        return;
    }
    emit createQslRequested(QslCardCreator::qsoOfRow(m.log.table(), row), swl);
    // A card made for the QSO is on its way.
    if (!swl)
        m.maintenance.qsl.markqslcell(row, colqsltx, QStringLiteral("P"));
}

void QslMenus::noQsl() const
{
    MaintenanceContext &c = m.maintenance.context;
    c.dialogs.userdialog(QStringLiteral("TAV Log error"), QStringLiteral("No QSL for that QSO"), false,
                         c.errorColour());
}

void QslMenus::showIncoming()
{
    const int row = selectedRow();
    // Row 0 is tested first, so the cell is read only for a row in the log. An empty received
    // column means there is no card to show.
    if (row == 0 || m.log.table().cell(row, colqslrx).isEmpty()) {
        noQsl();
        return;
    }
    emit incomingCardRequested(qslpopups::receivedCardBase(m.log.table(), row, stationCall()));
}

void QslMenus::showOutgoing()
{
    const int row = selectedRow();
    if (row == 0 || m.log.table().cell(row, colqsltx).isEmpty()) {
        noQsl();
        return;
    }
    emit outgoingCardRequested(qslpopups::sentCardBase(m.log.table(), row, stationCall()));
}
