// Feeds arbitrary bytes to the log loader as the text of a log file, then
// takes every row back out as a QSO. The same bytes read in small blocks, as
// a file is read, must give the same rows.
#include "logbook/LogBook.h"
#include "core/RowCodec.h"
#include "core/TextBlocks.h"
#include "settings/Settings.h"
#include "support/Clock.h"
#include "support/DebugSink.h"
#include "support/Dialogs.h"

#include <QColor>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static SystemClock clock;
    static SilentDialogs dialogs;
    static DebugSink debug(clock);
    static Settings settings(dialogs);
    static bool ready = false;
    if (!ready) {
        settings.setProgramDirectory(QStringLiteral("/nonexistent"));
        settings.setdefaults();
        ready = true;
    }
    LogBook book(settings, dialogs, debug);
    book.keepResponsiveWhileLoading = false;
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    const LogBook::LoadOutcome outcome = book.readLogText(text, QColor(Qt::gray));
    LogBook blocked(settings, dialogs, debug);
    blocked.keepResponsiveWhileLoading = false;
    BlockedText blocks(text, 1 + size % 61);
    if (blocked.readLogText(blocks, QColor(Qt::gray)) != outcome || blocked.table().rowCount() != book.table().rowCount())
        std::abort();
    for (int row = 0; row < book.table().rowCount(); ++row)
        if (blocked.table().rawRow(row) != book.table().rawRow(row))
            std::abort();
    QsoRecord qso;
    for (int row = 1; row <= book.logcount(); ++row)
        getqsofromrow(book.table(), row, qso, book.modelist, &debug);
    QsoRecord whole;
    parseadifline(std::string_view(reinterpret_cast<const char *>(data), size), whole, AdifReadOptions{});
    return 0;
}
