/*
 * Builds the file names of QSL cards from log values and reads such names back. The builders join
 * calls, date and time with single spaces, turn each "/" into "-" and only then add the extension,
 * which is kept as given. The readers cut the name at its first "." and undo the dashes, except in
 * the own call, which splitCardName leaves as written.
 */
#include "QslFileNames.h"

namespace qslnames {

namespace {
QString dashed(QString text)
{
    text.replace(u'/', u'-');
    return text;
}

// The name up to its first ".", where the extension starts.
QString stem(const QString &fileName)
{
    const qsizetype dot = fileName.indexOf(u'.');
    return dot < 0 ? fileName : fileName.left(dot);
}
} // namespace

QString Makeqslfilename(const QString &datetime, const QString &dxcall, const QString &mycall, const QString &extn,
                        bool sendrx)
{
    const QString joined = sendrx ? mycall + u' ' + dxcall + u' ' + datetime : dxcall + u' ' + mycall + u' ' + datetime;
    return dashed(joined) + extn;
}

QString Makeswlqslfilename(const QString &datetime, const QString &dxcall, const QString &mycall,
                           const QString &swlcall, const QString &extn)
{
    return dashed(mycall + u' ' + dxcall + u' ' + swlcall + u' ' + datetime) + extn;
}

QString receivedCardBase(const QString &date, const QString &time, const QString &call, const QString &stationCall)
{
    return Makeqslfilename(date + u' ' + time, call, stationCall, QString(), false);
}

CardName splitCardName(const QString &fileName)
{
    // For "DXCALL-P OWNCALL 2024-05-17 1234.png" this gives call "DXCALL/P", date "2024/05/17" and
    // time "1234". A missing word returns early, and shape tells how far the name got.
    CardName out;
    const QString name = stem(fileName);
    const qsizetype first = name.indexOf(u' ');
    out.call = (first < 0 ? name : name.left(first));
    out.call.replace(u'-', u'/');
    if (first < 0)
        return out;
    const qsizetype second = name.indexOf(u' ', first + 1);
    if (second < 0)
        return out;
    out.ownCall = name.mid(first + 1, second - first - 1);
    const qsizetype third = name.indexOf(u' ', second + 1);
    out.shape = CardName::Shape::NoTime;
    if (third < 0) {
        out.date = name.mid(second + 1).replace(u'-', u'/');
        return out;
    }
    out.date = name.mid(second + 1, third - second - 1).replace(u'-', u'/');
    out.time = name.mid(third + 1);
    out.shape = CardName::Shape::Complete;
    return out;
}

QString cardCall(const QString &fileName, const QString &stationCall)
{
    QString name = stem(fileName);
    // The own call must go first, or the cut at the first "_" would keep it instead of the DX
    // call: "OWNCALL_DXCALL-P_2024.png" ends as "DXCALL/P".
    if (!stationCall.isEmpty())
        name.remove(dashed(stationCall) + u'_', Qt::CaseInsensitive);
    const qsizetype underscore = name.indexOf(u'_');
    if (underscore >= 0)
        name.truncate(underscore);
    const qsizetype space = name.indexOf(u' ');
    if (space >= 0)
        name.truncate(space);
    return name.replace(u'-', u'/');
}

} // namespace qslnames
