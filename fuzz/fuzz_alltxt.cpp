// The station program's ALL.TXT from disk: every line split into its fields,
// the station's lines picked out, its QSOs rebuilt with the lookback, compared
// with a small First log and written as ADIF. No crash, no hang, no read
// outside the bytes, whatever the line holds.
#include "FuzzApp.h"
#include "core/LogColumns.h"
#include "core/LogTable.h"
#include "support/Clock.h"
#include "twologs/AllTxtTools.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <string_view>

namespace {
struct Harness
{
    QTemporaryDir dir;
    ManualClock clock;
    AllTxtTools tools{clock, {}};
    LogTable first;
    QString input = dir.filePath("ALL.TXT");
    Harness()
    {
        first.setRowCount(4);
        for (int row = 1; row < 4; ++row) {
            first.setCell(row, logcols::coldate, QStringLiteral("2023/10/15"));
            first.setCell(row, logcols::coltime, row == 2 ? QString() : QStringLiteral("0946"));
            first.setCell(row, logcols::colcall, QStringLiteral("K1XYZ"));
        }
        first.setCell(3, logcols::coldb, QStringLiteral("D"));
    }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Harness &h = fuzzHarness<Harness>("fuzz_alltxt");
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    std::string_view rest = bytes;
    AllTxtLine line;
    while (!rest.empty()) {
        const std::size_t nl = rest.find('\n');
        if (alltxt::parseLine(rest.substr(0, nl), line) == 0) {
            (void)alltxt::completesQso(line, "Q7ABC");
            std::string band;
            if (alltxt::bandFromFrequency(line.freq, band))
                (void)alltxt::adifBand(band);
            (void)alltxt::isGrid(line.rest);
        }
        rest.remove_prefix(nl == std::string_view::npos ? rest.size() : nl + 1);
    }
    {
        QFile f(h.input);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(bytes.data(), qint64(bytes.size()));
    }
    const AllTxtTools::Station station{QStringLiteral("Q7ABC"), QStringLiteral("QF22"), QStringLiteral("100")};
    const AllTxtTools::ExtractResult x = h.tools.extractMyQsos(h.input, station);
    QStringList lines;
    (void)AllTxtTools::readLines(h.input, lines);
    lines += x.lines;
    LogTable second;
    h.tools.importExtracted(lines, second, station, 5);
    h.tools.findNonLogged(h.first, second, 30);
    (void)h.tools.nonLoggedAdif(second, h.input);
    return 0;
}
