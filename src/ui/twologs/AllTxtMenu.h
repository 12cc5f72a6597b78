#pragma once
#include <QObject>
#include <atomic>
#include <functional>

class AllTxtCommands;
class LogTable;
class QAction;
class QMenu;
class QProgressDialog;
class QWidget;

// The "ALL.txt utilities" menu of the two-log window: one entry a step, the
// long steps under a progress dialog whose Cancel stops them.
class AllTxtMenu : public QObject
{
    Q_OBJECT
public:
    struct Tables
    {
        std::function<LogTable &()> first;
        std::function<LogTable &()> second;
    };
    AllTxtMenu(QMenu *menu, AllTxtCommands &commands, Tables tables, QWidget *window);

    // Runs before each step: the window hands over its spin boxes' values
    // and shows the debugging window when asked to.
    std::function<void()> beforeStep = [] {};
    // Runs after each step, cancelled or not: the files it chose are kept.
    std::function<void()> afterStep = [] {};

private:
    QAction *add(QMenu *menu, const QString &caption, const char *objectName, std::function<void()> step);
    // Runs `step` with progress shown once it takes a while.
    void withProgress(const QString &label, const std::function<void()> &step);

    AllTxtCommands &m_commands;
    Tables m_tables;
    QWidget *m_window;
    std::atomic_bool m_cancel{false};
};
