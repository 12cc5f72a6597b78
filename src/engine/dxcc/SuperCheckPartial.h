#pragma once
#include <QString>
#include <QStringList>
#include <QStringView>

#include <string>
#include <string_view>

// The calls of a super check partial file (MASTER.SCP: one active contest
// call a line, '#' starts a comment line), offered as the operator types a
// call: every call that contains the typed text.
//
// Order of the answer: the calls that begin with the text first, then those
// that hold it further in; each group in alphabetical order, each call once.
// The file's order does not count: the published files are sorted but for a
// few calls added at the end.
class SuperCheckPartial
{
public:
    // Fewer typed characters than this find nothing: two would match
    // thousands of calls.
    static constexpr int kMinTyped = 3;
    static constexpr int kDefaultMax = 20;
    // The file comes from outside: longer lines are no calls, and a file
    // past these sizes is read only that far.
    static constexpr int kMaxCallLength = 16;
    static constexpr int kMaxCalls = 1'000'000;
    static constexpr qint64 kMaxFileBytes = 16 * 1024 * 1024;

    // The calls of the file, in place of any held before. A missing or
    // unreadable file leaves the list empty (false). Lines are upper-cased;
    // blank lines, comments and lines that are not made of letters, digits
    // and '/' are left out. size() counts the calls kept.
    bool load(const QString &path);
    void clear();
    int size() const { return m_count; }

    // At most `max` calls that contain `typed` (upper or lower case), in the
    // order above; nothing for fewer than kMinTyped characters.
    QStringList matches(QStringView typed, int max = kDefaultMax) const;

    // The file to load: the program folder's MASTER.SCP (the operator puts a
    // newer one there), else the one of Debian's hamradio-files package, else
    // none (empty).
    static QString chooseFile(const QString &programFolder);
    static QString packagedFile();

private:
    // Every call, upper case, in the file's order, each behind a '\n' and
    // the last one followed by one: "\nAA1A\nAA1B\n". One block of text is
    // scanned far faster than 85,000 separate strings (well under a
    // millisecond for the whole list).
    std::string m_calls;
    int m_count = 0;
};
