#pragma once
#include <QString>

// The names of QSL card image files. A received card is "DXCALL OWNCALL
// YYYY-MM-DD HHMM.ext", a sent one "OWNCALL DXCALL YYYY-MM-DD HHMM.ext"; every
// "/" of a call is written "-", so a name never leads out of its folder.
namespace qslnames {

// `datetime` is the log's date and time ("2024/05/17 1234"); the extension is
// appended as given (it may be empty).
QString Makeqslfilename(const QString &datetime, const QString &dxcall, const QString &mycall, const QString &extn,
                        bool sendrx);
// A card for a listener who heard the station's QSO with `dxcall`.
QString Makeswlqslfilename(const QString &datetime, const QString &dxcall, const QString &mycall,
                           const QString &swlcall, const QString &extn);

// The base name (no extension) of the received card of a log row.
QString receivedCardBase(const QString &date, const QString &time, const QString &call, const QString &stationCall);

// A card's name read back into the log's terms.
struct CardName
{
    enum class Shape {
        Complete,     // call, own call, date and time
        NoSecondWord, // "Incomplete file name"
        NoTime,       // "Incomplete file name (no time)"
    };
    Shape shape = Shape::NoSecondWord;
    QString call;    // "-" written back as "/"
    QString ownCall; // as written in the name
    QString date;    // "YYYY/MM/DD"
    QString time;    // "HHMM" or "HHMMSS"
};
CardName splitCardName(const QString &fileName);

// Just the DX call of a card, for showing it and finding it in the log. Names
// of the form "OWNCALL_DXCALL_..." (eQSL downloads) are understood too.
QString cardCall(const QString &fileName, const QString &stationCall);

} // namespace qslnames
