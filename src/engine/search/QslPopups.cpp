/*
 * Builds card base names and rename captions purely from the arguments, keeping no state between
 * calls.
 */
#include "QslPopups.h"
#include "cards/QslFileNames.h"
#include "core/LogColumns.h"
#include "core/LogTable.h"

using namespace logcols;

namespace qslpopups {

QString sentCardBase(const LogTable &t, int row, const QString &stationCall)
{
    // Date and time go in as one string parted by a blank, while receivedCardBase passes them
    // separately; keep each form with its own builder.
    return qslnames::Makeqslfilename(t.cell(row, coldate) + u' ' + t.cell(row, coltime),
                                     t.cell(row, colcall).trimmed(), stationCall, QString(), true);
}

QString receivedCardBase(const LogTable &t, int row, const QString &stationCall)
{
    return qslnames::receivedCardBase(t.cell(row, coldate), t.cell(row, coltime), t.cell(row, colcall).trimmed(),
                                      stationCall);
}

Captions captions(const QString &pngTarget, const QString &jpgTarget)
{
    auto caption = [](const QString &target, const char *plain) {
        // A target "a.png" is put between quotes after the fixed text.
        return target.isEmpty() ? QString::fromLatin1(plain)
                                : QStringLiteral("Rename eQSL card to \"") + target + u'"';
    };
    return {caption(pngTarget, "Rename eQSL (*.png)"), caption(jpgTarget, "Rename eQSL (*.jpg)")};
}

} // namespace qslpopups
