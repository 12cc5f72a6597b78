#pragma once
#include <QString>

class LogTable;

// The QSL items of the log table's pop-up menu: what they take from the
// selected row and their captions, rebuilt each time the menu opens.
namespace qslpopups {

// The name, without extension, of the card sent for the row: the creator
// saves it so in the sent cards' folder.
QString sentCardBase(const LogTable &table, int row, const QString &stationCall);
// The received card of the row, as the card library looks it up.
QString receivedCardBase(const LogTable &table, int row, const QString &stationCall);

struct Captions
{
    QString renamePng; // "Rename eQSL card to \"<name>.png\""
    QString renameJpg;
};
// `pngTarget`/`jpgTarget`: the names the row's eQSL image would get; empty
// without a row, when the items keep their plain captions.
Captions captions(const QString &pngTarget, const QString &jpgTarget);

} // namespace qslpopups
