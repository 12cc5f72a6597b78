#pragma once
#include "core/QsoRecord.h"

#include <QString>
#include <string>

class Clock;
class LogSaver;

// The log filter: decides, record by record, which records a save writes.
// A record passes when any one of the chosen criteria holds.
class LogFilter
{
public:
    struct Criteria
    {
        bool band = false;        // CheckBox1
        QString bandText;
        bool mode = false;        // CheckBox2
        QString modeText;
        bool call = false;        // CheckBox3
        QString callText;
        bool before = false;      // CheckBox4
        bool after = false;       // CheckBox5
        bool during = false;      // CheckBox6
        QString dateText = QStringLiteral("2018/01/01");
        bool comments = false;    // CheckBox7
        QString commentsText;
        bool prefix = false;      // CheckBox8
        QString prefixText;
        bool sinceLast = false;   // CheckBox10
        bool any() const { return band || mode || call || before || after || during || comments || prefix || sinceLast; }
    };

    static constexpr int kFileNameWidth = 30;
    static constexpr int kSinceLastWidth = 10;

    // The saver consults the filter while it is active.
    explicit LogFilter(LogSaver &saver) : m_saver(saver) {}

    bool active() const { return m_active; }
    bool pass() const { return m_pass; }
    QString fileName() const { return m_fileName; }
    QString sinceLastDate() const { return m_sinceLast; }
    void setSinceLastDate(const QString &date) { m_sinceLast = date.left(kSinceLastWidth); }
    const Criteria &criteria() const { return m_criteria; }

    // Sets the pass flag for `qso` by the active criteria and returns it.
    bool filterlogentry(const QsoRecord &qso);

    // OK: the filter becomes active when any criterion is chosen; false when none was.
    bool accept(const Criteria &criteria, const Clock &clock);
    // Cancel: the filter is off.
    void switchOff();

    // The proposed file name for `criteria` on `utcDate` ("YYYY/MM/DD").
    static QString fileNameFor(const Criteria &criteria, const QString &sinceLast, const QString &utcDate);

private:
    // The criteria as UTF-8, made once per OK rather than once per record.
    struct Compiled
    {
        std::string band, mode, call, date, comments, prefix, sinceLast;
    };
    void install();

    LogSaver &m_saver;
    Criteria m_criteria;
    Compiled m_compiled;
    QString m_fileName;
    QString m_sinceLast = QStringLiteral("1948/05/15");
    bool m_active = false;
    bool m_pass = false;
};
