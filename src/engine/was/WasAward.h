#pragma once
#include "WasStates.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class Clock;
class DebugSink;
class Dialogs;
class LogTable;
class Settings;

// The Worked All States award of one own call: a grid of the 50 states by
// band holding each state's mark, the list of events that set the marks
// (heard and worked with their time, confirmations with their card), and the
// files both live in. The WAS window shows one band of it at a time; the band
// activity window, the QSL card library and the station's status change it.
class WasAward : public QObject
{
    Q_OBJECT
public:
    WasAward(Settings &settings, Dialogs &dialogs, DebugSink &debug, const Clock &clock, QObject *parent = nullptr);

    static constexpr int kColumns = 15;
    static constexpr int kBandColumn0 = 2;

    // Row 0 the titles, rows 1..50 the states in table order.
    const QList<QStringList> &grid() const { return m_grid; }
    QString cell(int row, int column) const;
    // Row of a state code (1..50), or -1; column of a band title, or -1.
    int stateRow(QStringView code) const;
    int bandColumn(QStringView band) const;
    was::Mark mark(QStringView state, QStringView band) const;

    // The band shown, as the band box holds it.
    QString band() const { return m_band; }
    QStringList bandList() const { return m_bandList; }
    // The events, in the order they came.
    const QStringList &qsoData() const { return m_qsoData; }

    // The own call whose award is kept; its files follow it.
    QString wasCall() const { return m_wasCall; }
    QString filesFolder() const;
    QString gridFile() const;
    QString qsoDataFile() const;
    QString bandListFile() const;

    // Marks `wasstring`'s state (its first two letters) on the band shown.
    // Without `overrideit` (the band activity window) a mark is only raised.
    // False when the band has no column or the text is not a state.
    bool UpdateWAS(const QString &wasstring, int hwq, bool overrideit);
    bool UpdateWAS(const QString &wasstring, was::Hwq hwq, bool overrideit) { return UpdateWAS(wasstring, int(hwq), overrideit); }
    // "MD 20", "MD-20" or "MD,20": Maryland confirmed on 20 by `cardname`.
    bool UpdateWASQSO(const QString &wasstring, const QString &cardname, int hwq, bool overrideit);
    // The band shown becomes `bandstring` (added to the list when new).
    void UpdateWASBand(const QString &bandstring);
    // Records a confirmation unless the state and band have one already.
    bool AddQSOtoWASQSOdatalist(const QString &stqsled1, const QString &qsoWAS, const QString &qsoBand,
                                const QString &cardname);

    // Loads the grid from `wasFile`, or starts a new one and writes it there.
    bool CreateWASMyQSLfile(const QString &wasFile);
    // The files named after the WAS call: grid loaded (or made), events
    // loaded when their file exists.
    void NamemycallWASspecificfiles();
    void setWasCall(const QString &call);

    // Tools menu.
    bool saveGrid();
    bool reloadQsoData();
    // Written sorted; an empty list leaves the file alone.
    bool saveQsoData();
    void clearBand();
    bool createBlankGrid();
    void loadBandList();
    bool saveBandList() const;

    // Counts of the band shown: the status bar.
    struct Counts
    {
        int needed = 0, heard = 0, worked = 0, qsled = 0;
        int sum() const { return needed + heard + worked + qsled; }
    };
    Counts counts() const;
    QStringList statusTexts() const;
    // The weakest mark of a call area's states on the band shown.
    was::Mark areaMark(int area) const;

    // Tools › Fill from log: every state a log QSO holds becomes worked on
    // its band, confirmed when a QSL was received; no mark is lowered.
    // Returns the number of marks raised.
    int fillFromLog(const LogTable &log);

    // "Show QSO for": the event that first heard or worked the state.
    struct QsoLookup
    {
        enum class Kind { None, Heard, Worked } kind = Kind::None;
        QString date, time;
        int row = 0;       // the log row to show, 0 for none
        QString problem;   // "QSO not found at …" / "QSO not found on …"
    };
    QsoLookup findQso(const QString &state, const LogTable &log) const;
    // "Show QSL card for": the card of the state's confirmation on the band shown.
    QString cardFor(const QString &state) const;

signals:
    // Marks, band or files changed: redraw.
    void changed();

private:
    void newGrid();
    bool writeLines(const QString &path, const QStringList &lines) const;
    void appendEvent(const QString &state, const QString &kind);
    void error(const QString &caption, const QString &message) const;
    void note(const QString &text) const;
    QString fileFor(const QString &suffix) const;

    Settings &m_settings;
    Dialogs &m_dialogs;
    DebugSink &m_debug;
    const Clock &m_clock;
    QList<QStringList> m_grid;
    QStringList m_qsoData;
    QStringList m_bandList;
    QString m_band = QStringLiteral("20");
    QString m_wasCall;
};
