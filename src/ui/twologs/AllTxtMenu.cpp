/*
 * Fills a menu with the ALL.txt steps and runs the chosen one between the beforeStep and afterStep
 * hooks. Steps started through withProgress() get a progress dialog: the commands report through
 * control.progress and watch control.cancel, which the dialog's Cancel button sets.
 */
#include "AllTxtMenu.h"
#include "twologs/AllTxtCommands.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QProgressDialog>

namespace {
// Progress values run 0..kSteps whatever the file's size.
constexpr int kSteps = 1000;
} // namespace

// The tables come as functions that are called when a step runs, so a step works on the tables as
// they are then.
AllTxtMenu::AllTxtMenu(QMenu *menu, AllTxtCommands &commands, Tables tables, QWidget *window)
    : QObject(menu), m_commands(commands), m_tables(std::move(tables)), m_window(window)
{
    add(menu, QStringLiteral("1 Extract my QSOs from ALL.txt"), "extractMyQsosAction", [this] {
        withProgress(QStringLiteral("Reading ALL.txt"), [this] { m_commands.extractMyQsos(); });
    });
    add(menu, QStringLiteral("2 Import extracted QSOs to Second log"), "importExtractedAction",
        [this] { m_commands.importExtracted(m_tables.second()); });
    add(menu, QStringLiteral("3 Find non-logged QSOs in Second log"), "findNonLoggedAction", [this] {
        withProgress(QStringLiteral("Looking for the QSOs in the First log"),
                     [this] { m_commands.findNonLogged(m_tables.first(), m_tables.second()); });
    });
    add(menu, QStringLiteral("4 Extract non-logged QSOs to file"), "extractNonLoggedAction",
        [this] { m_commands.extractNonLogged(m_tables.second()); });
    add(menu, QStringLiteral("5 Load non-logged QSO file into Second log"), "loadNonLoggedAction",
        [this] { m_commands.loadNonLogged(); });
    add(menu, QStringLiteral("0 Sequence 1-5"), "allTxtSequenceAction", [this] {
        withProgress(QStringLiteral("Finding non-logged QSOs"),
                     [this] { m_commands.sequence(m_tables.first(), m_tables.second()); });
    });
}

QAction *AllTxtMenu::add(QMenu *menu, const QString &caption, const char *objectName, std::function<void()> step)
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(objectName));
    // The hooks are read when the entry is triggered, so the window can set them after building
    // the menu.
    connect(action, &QAction::triggered, this, [this, step = std::move(step)] {
        beforeStep();
        step();
        afterStep();
    });
    return action;
}

void AllTxtMenu::withProgress(const QString &label, const std::function<void()> &step)
{
    QProgressDialog progress(label, QStringLiteral("Cancel"), 0, kSteps, m_window);
    progress.setObjectName(QStringLiteral("allTxtProgress"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(400);
    // The flag outlives each run, so a Cancel from the last one must be cleared first.
    m_cancel = false;
    connect(&progress, &QProgressDialog::canceled, this, [this] { m_cancel = true; });
    m_commands.control.cancel = &m_cancel;
    m_commands.control.progress = [&progress](qint64 done, qint64 total) {
        // Setting the value lets a modal dialog handle its Cancel button.
        progress.setValue(total > 0 ? int(done * kSteps / total) : 0);
        // Lets the window repaint and Cancel arrive while the step is busy; network sockets are
        // left waiting meanwhile.
        QApplication::processEvents(QEventLoop::ExcludeSocketNotifiers);
    };
    step();
    // The progress function refers to the local dialog, which is destroyed on return, so it must
    // not stay in control.
    m_commands.control = {};
}
