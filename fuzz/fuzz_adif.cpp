// Feeds arbitrary bytes to the log loader as the text of a log file, then
// takes every row back out as a QSO.
#include "logbook/LogBook.h"
#include "core/RowCodec.h"
#include "settings/Settings.h"
#include "support/Clock.h"
#include "support/DebugSink.h"
#include "support/Dialogs.h"

#include <QColor>
#include <cstddef>
#include <cstdint>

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
    book.readLogText(std::string_view(reinterpret_cast<const char *>(data), size), QColor(Qt::gray));
    QsoRecord qso;
    for (int row = 1; row <= book.logcount(); ++row)
        getqsofromrow(book.table(), row, qso, book.modelist, &debug);
    QsoRecord whole;
    parseadifline(std::string_view(reinterpret_cast<const char *>(data), size), whole, AdifReadOptions{});
    return 0;
}
