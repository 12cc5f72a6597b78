// Comma-text files from disk: the band activity tables' CSV reader, a saved
// table loaded back into the window's table, the link program's text log and
// the two-log window's imports (wsjtx.log, an eQSL download, a CSV table).
// No crash, no hang, no read outside the bytes, whatever the quoting.
#include "Engine.h"
#include "FuzzApp.h"
#include "bandactivity/ActivityFiles.h"
#include "bandactivity/GridCsv.h"
#include "core/AdifReader.h"
#include "core/CsvText.h"
#include "core/LogTable.h"
#include "core/ModeList.h"
#include "link/LinkLogImport.h"
#include "support/Clock.h"
#include "support/Dialogs.h"
#include "support/PlatformOpener.h"
#include "twologs/TwoLogImports.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdint>

namespace {
class NullOpener : public PlatformOpener
{
public:
    bool openUrl(const QUrl &) override { return false; }
    bool startProgram(const QString &, const QStringList &) override { return false; }
};

// Silent, but names the fuzz input whenever a file is asked for.
class InputDialogs : public SilentDialogs
{
public:
    QString path;
    QString openFileName(const QString &, const QString &, const QString &) override { return path; }
};

struct Harness
{
    QTemporaryDir dir;
    ManualClock clock;
    InputDialogs dialogs;
    NullOpener opener;
    Engine engine{dir.path(), clock, dialogs, opener};
    ActivityFiles files{{engine.settings, engine.clock, engine.dialogs, engine.debug, engine.band}};
    LogTable imported;
    QString input = dir.filePath("input.csv");
    Harness()
    {
        dialogs.path = input;
        imported.setlogcolumns();
    }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Harness &h = fuzzHarness<Harness>("fuzz_csv");
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    (void)gridcsv::fromCommaText(QString::fromUtf8(bytes));
    {
        // A CSV log: the first line names the fields, the rest are records.
        const QString text = QString::fromUtf8(bytes);
        const qsizetype newline = text.indexOf(u'\n');
        const QStringList header = csvtext::headerNames(QStringView(text).left(newline < 0 ? text.size() : newline));
        const csvtext::Split values = csvtext::splitcsv(newline < 0 ? QStringView() : QStringView(text).mid(newline + 1));
        QsoRecord qso;
        (void)parseadifline(csvtext::csvtoadif(header, values.values), qso, AdifReadOptions{});
        (void)csvtext::csvdate(text);
        (void)csvtext::csvdatenumeric(text);
    }
    {
        QFile f(h.input);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(bytes);
    }
    h.files.loadActivity();
    h.files.loadRecentCalls();
    (void)importlinklog(h.imported, h.input, true);
    (void)importlinklog(h.imported, h.input, false);
    (void)twologimports::importWsjtxLog(h.input, h.imported, {});
    ModeList modes; // an unknown submode becomes a row: a fresh list each time
    const twologimports::EqslOptions everyRecord{true, true, false};
    (void)twologimports::importEqsl(h.input, h.imported, everyRecord, modes, AdifReadOptions{});
    (void)twologimports::importCsvGrid(h.input, h.imported);
    return 0;
}
