#include "DecodeTextParser.h"
#include "core/TextHelpers.h"

namespace {

const QString kFoxMarker = QStringLiteral("RR73;");

// Takes the word before the first blank off `rest`; the whole rest when there
// is no blank, which also ends the splitting.
bool takeWord(QString &rest, QString &word)
{
    const qsizetype blank = rest.indexOf(u' ');
    if (blank < 0) {
        word = rest.left(DecodeTextParser::kWordWidth);
        rest.clear();
        return false;
    }
    word = rest.left(qMin<qsizetype>(blank, DecodeTextParser::kWordWidth));
    rest = rest.mid(blank + 1).trimmed();
    return true;
}

} // namespace

bool DecodeTextParser::isplausiblecall(QStringView text)
{
    return text.size() > 2 && hasdigit(text) && text != u"RR73" && text != u"TU73";
}

bool DecodeTextParser::isplausiblegrid(QStringView text)
{
    return text.size() == 4 && hasdigit(text) && text != u"RR73" && text != u"TU73";
}

ParsedDecode DecodeTextParser::parsemessage(const QString &decodetext)
{
    ParsedDecode p;
    p.message = decodetext.trimmed();
    const bool marker = p.message.contains(kFoxMarker);

    // A message without any blank lands in word2 and leaves word1 empty.
    QString rest = p.message;
    const qsizetype firstBlank = rest.indexOf(u' ');
    if (firstBlank >= 0) {
        p.word1 = rest.left(qMin<qsizetype>(firstBlank, kWordWidth));
        rest = rest.mid(firstBlank + 1).trimmed();
    }
    if (takeWord(rest, p.word2) && takeWord(rest, p.word3)) {
        const qsizetype blank = rest.indexOf(u' ');
        p.word4 = rest.left(qMin<qsizetype>(blank < 0 ? rest.size() : blank, kWordWidth));
    }

    p.isCq = p.word1 == u"CQ";
    if (!p.isCq) {
        if (p.word3.isEmpty()) {
            p.tocall = p.word1;
            p.currentcall = p.word2;
        } else if (marker) {
            p.multiAnswer = true;
            p.tocall = QStringLiteral("H0UNDS");
            p.currentcall = QStringLiteral("F0X");
        } else {
            p.tocall = p.word1;
            p.currentcall = p.word2;
            p.currentgrid = p.word3.left(kGridWidth);
        }
        if (!isplausiblecall(p.currentcall))
            p.currentcall.clear();
        // A hashed addressee <PJ4/K1ABC> comes out bare; <...> is no call at all.
        if (const qsizetype i = p.tocall.indexOf(u'>'); i >= 0)
            p.tocall.remove(i, 1);
        if (const qsizetype i = p.tocall.indexOf(u'<'); i >= 0)
            p.tocall.remove(i, 1);
        if (p.tocall == u"...")
            p.tocall.clear();
    } else {
        p.tocall = QStringLiteral("CQ");
        // CQ DX K1ABC FN42 / CQ POTA K1ABC FN42: the sender is the third word.
        if (!p.word4.isEmpty()) {
            p.currentcall = p.word3;
            p.currentgrid = p.word4.left(kGridWidth);
        } else {
            p.currentcall = p.word2;
            p.currentgrid = p.word3.left(kGridWidth);
        }
    }

    if (p.currentgrid.contains(u'-') || p.currentgrid.contains(u'+')) {
        p.currentgrid.clear();
    } else if (p.currentgrid.size() == 4) {
        p.gridChecked = true;
        if (!isplausiblegrid(p.currentgrid))
            p.currentgrid.clear();
    } else {
        p.currentgrid.clear();
    }
    return p;
}
