/*
 * Decides which records a save writes and proposes a name for the file that takes them. Accepting
 * a set of criteria turns them into UTF-8 once, builds the name and hands the saver a callback
 * that tests one record at a time. Switching off, or accepting nothing, empties the saver's filter
 * again.
 */
#include "LogFilter.h"
#include "logbook/LogSaver.h"
#include "core/TextHelpers.h"
#include "core/Utf8.h"

namespace {
std::string u8(const QString &s)
{
    return utf8::fromQString(s);
}
} // namespace

bool LogFilter::filterlogentry(const QsoRecord &qso)
{
    const Criteria &c = m_criteria;
    const Compiled &k = m_compiled;
    const std::string &date = qso[QsoField::qso_date];
    bool pass = false;
    // In this order; the first test that holds decides.
    pass = pass || (c.band && qso[QsoField::band] == k.band);
    pass = pass || (c.mode && qso[QsoField::mode] == k.mode);
    pass = pass || (c.call && qso[QsoField::call] == k.call);
    // Dates compare as plain text, which gives calendar order because the year leads and months
    // and days are zero-padded. The day itself passes both "before" and "after".
    pass = pass || (c.before && date <= k.date);
    pass = pass || (c.after && date >= k.date);
    pass = pass || (c.during && date == k.date);
    pass = pass || (c.comments && qso[QsoField::comment].find(k.comments) != std::string::npos);
    pass = pass || (c.prefix && qso[QsoField::call].starts_with(k.prefix));
    // Strictly later: with 2024/03/05 stored, records of that day fail this test and those of
    // 2024/03/06 pass.
    pass = pass || (c.sinceLast && date > k.sinceLast);
    m_pass = pass;
    return pass;
}

bool LogFilter::accept(const Criteria &criteria, const Clock &clock)
{
    m_criteria = criteria;
    m_active = criteria.any();
    if (!m_active) {
        m_saver.logFilter = {};
        return false;
    }
    // The values must stand in the order of the fields of Compiled. Band, mode and call lose outer
    // spaces; a space typed in the comment or prefix text counts in the match.
    m_compiled = {u8(criteria.bandText.trimmed()), u8(criteria.modeText.trimmed()), u8(criteria.callText.trimmed()),
                  u8(criteria.dateText), u8(criteria.commentsText), u8(criteria.prefixText), u8(m_sinceLast)};
    m_fileName = fileNameFor(criteria, m_sinceLast, utcdate(clock, u'/'));
    install();
    return true;
}

void LogFilter::switchOff()
{
    m_active = false;
    m_saver.logFilter = {};
}

void LogFilter::install()
{
    // The callback holds a pointer to this object, so the filter must stay alive and in place for
    // as long as the saver may call it.
    m_saver.logFilter.accepts = [this](const QsoRecord &qso) { return filterlogentry(qso); };
    m_saver.logFilter.fileName = m_fileName;
}

QString LogFilter::fileNameFor(const Criteria &c, const QString &sinceLast, const QString &utcDate)
{
    const QString date = QString(utcDate).replace(u'/', u'-');
    QString name;
    // The first chosen criterion names the file, in the same order as the tests on a record. Band
    // "20" on 2024/03/05 gives "2024-03-05 20M .adi".
    if (c.band)
        name = date + u' ' + c.bandText.trimmed() + QStringLiteral("M ");
    else if (c.mode)
        name = date + u' ' + c.modeText.trimmed();
    else if (c.call)
        name = date + u' ' + c.callText.trimmed();
    else if (c.before)
        name = QStringLiteral("Before ") + c.dateText;
    else if (c.after)
        name = QStringLiteral("After ") + c.dateText;
    else if (c.during)
        name = c.dateText;
    else if (c.comments)
        name = date + u' ' + c.commentsText;
    else if (c.prefix)
        name = date + u' ' + c.prefixText;
    else if (c.sinceLast)
        name = QStringLiteral("After ") + sinceLast;
    name.replace(u'/', u'-');
    // A comment may hold characters no file name can; they become "-" too.
    for (QChar &ch : name)
        if (ch == u'\\' || ch == u':' || ch == u'*' || ch == u'?' || ch == u'"' || ch == u'<' || ch == u'>' ||
            ch == u'|' || ch.unicode() < 0x20)
            ch = u'-';
    return (name + QStringLiteral(".adi")).left(kFileNameWidth);
}
