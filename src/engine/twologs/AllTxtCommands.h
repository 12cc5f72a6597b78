#pragma once
#include "AllTxtTools.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QStringList>

class Clock;
class DebugSink;
class Dialogs;
class LogTable;
class Settings;

// The two-log window's "ALL.txt utilities" menu: the missing-QSO finder's
// steps with their questions and file choices, over the window's First and
// Second log tables. The window shows the debugging memo, the progress and
// the tables; what each step decides is here.
class AllTxtCommands : public QObject
{
    Q_OBJECT
public:
    AllTxtCommands(Settings &settings, Dialogs &dialogs, DebugSink &debug, const Clock &clock,
                   QObject *parent = nullptr);

    // The files the steps propose, kept in the window's own settings file.
    struct Files
    {
        QString allText = QStringLiteral("ALL.text ");
        QString extracted = QStringLiteral("ALL Q7XYZ 1968-05-01.txt");
        QString notLogged = QStringLiteral("QSOs not logged.adi");
    };
    Files files;
    int lookbacklines = 5;
    int toleranceMinutes = 30;
    // Where the dialogs start.
    QString logsFolder;
    QString filesFolder;
    // Progress and cancel of reading ALL.TXT, which can be a year of lines.
    AllTxtControl control;

    // 1: the station's own lines of ALL.TXT, saved to a file of their own.
    bool extractMyQsos();
    // 2: the QSOs the extracted lines complete become the Second log.
    bool importExtracted(LogTable &second);
    // 3: marks the Second log QSOs the First log holds.
    AllTxtTools::FindResult findNonLogged(LogTable &first, LogTable &second);
    // 4: the Second log QSOs not marked, saved as ADIF.
    bool extractNonLogged(const LogTable &second);
    // 5: asks the window to open the non-logged QSOs as its Second log.
    bool loadNonLogged();
    // 0: steps 1 to 5 in a row, each with its own dialogs; stops at the
    // first step the operator cancels or that fails.
    bool sequence(LogTable &first, LogTable &second);

    // The Second log path an import of `extracted` gives: its name with ".adi".
    static QString secondLogPathFor(const QString &extracted);

signals:
    // The station call was asked for and set.
    void stationCallChanged(const QString &call);
    // Step 2 filled the Second log: it is editable, changed, named `path`.
    void secondLogImported(const QString &path, int qsos);
    // Step 3 marked rows in both logs.
    void logsMatched();
    // Step 5: open `path` as the Second log.
    void openSecondLogRequested(const QString &path);

private:
    AllTxtTools::Station station() const;
    bool haveStationCall();
    // A save dialog that never replaces a file: an existing name is refused
    // and the dialog comes back. Empty when the operator gave up.
    QString chooseNewFile(const QString &caption, const QString &proposed, const QString &filter);
    bool write(const QString &path, const QString &text);
    void error(const QString &message);
    QString inFolder(const QString &folder, const QString &name) const;
    QString now() const;
    void memo(const QString &line);

    Settings &m_settings;
    Dialogs &m_dialogs;
    DebugSink &m_debug;
    const Clock &m_clock;
    AllTxtTools m_tools;
    QStringList m_extracted;
};
