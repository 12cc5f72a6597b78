#pragma once
#include "twologs/TwoLogs.h"

#include <QObject>

class AllTxtCommands;
class AllTxtMenu;
class Dialogs;
class QAction;
class Settings;
class TForm2logs;

// The two-log window's commands that fill a log from files that are not the
// program's logs: the ALL.txt utilities and the imports of wsjtx.log, eQSL,
// WWFF, link-program and CSV files. Each asks for its file, lets the engine
// read it, and names the log by an ".adi" file that is not there yet.
class TwoLogImportMenus : public QObject
{
    Q_OBJECT
public:
    struct Deps
    {
        TForm2logs *window;
        TwoLogs &logs;
        AllTxtCommands &allTxt;
        Settings &settings;
        Dialogs &dialogs;
    };
    explicit TwoLogImportMenus(Deps deps);

    void importWsjtxLog();
    void importEqsl();
    void importWwff();
    void importLinkLog(LogSide side);
    void importCsv();

    QAction *eqslFixDate = nullptr;
    QAction *eqslImportAll = nullptr;
    QAction *eqslWwffOnly = nullptr;

private:
    // The file the operator picks, starting at `proposed` in the Logs
    // folder; empty when cancelled or (after `missing` is shown) not there.
    QString choose(const QString &caption, const QString &proposed, const QString &filter, const QString &missing);
    void error(const QString &message) const;
    void beforeAllTxtStep();
    void afterAllTxtStep();

    Deps m;
    AllTxtMenu *m_allTxtMenu = nullptr;
};
