/*
 * Builds a file stem from a call, first replacing or dropping single characters, then looking at
 * runs of dots; the result is never empty.
 */
#include "SafeFileName.h"

QString safeFileStem(const QString &call)
{
    QString out;
    out.reserve(call.size());
    for (QChar c : call) {
        if (c == u'/' || c == u'\\' || c == u':')
            out += u'-';
        else if (c.unicode() >= 0x20 && c.unicode() != 0x7f)
            out += c;
    }
    for (qsizetype i = 0; i < out.size(); ++i) {
        if (out[i] != u'.')
            continue;
        qsizetype j = i;
        while (j < out.size() && out[j] == u'.')
            ++j;
        // One dot stays: "A.B" is kept, "A..B" becomes "A--B".
        if (j - i >= 2)
            for (qsizetype k = i; k < j; ++k)
                out[k] = u'-';
        i = j;
    }
    if (out.isEmpty() || out == u".")
        return QStringLiteral("-");
    return out;
}
