#pragma once
#include "ColumnPresets.h"
#include "core/AdifReader.h"

#include <QString>
#include <functional>
#include <optional>

class LogTable;
class ModeList;

// The two-log window's imports of files that are not the program's own logs:
// the station program's comma-separated "wsjtx.log", an eQSL download, a
// park-activation (WWFF) log, the link program's text log and a CSV table.
// Each replaces the rows of the table it is given and writes no file; the
// window's dialogs have chosen the file and the options before.
namespace twologimports {

// Progress and error lines ("### ...") for the test and debugging window.
using LineSink = std::function<void(const QString &line)>;

enum class Outcome {
    Done,
    FileMissing, // nothing changed
    Failed,      // the file could not be read; the table is emptied
};

struct Result
{
    Outcome outcome = Outcome::Done;
    int imported = 0;
    // The imported file's name with ".adi": where a save of the table
    // belongs, never the imported file itself. When that log exists
    // (`adiExists`) a save would replace it: the window asks for another
    // name and may propose `freeAdiPath`, the first numbered name free.
    QString adiPath;
    bool adiExists = false;
    QString freeAdiPath;
    // The optional columns the window shows for what was imported.
    std::optional<ColumnPreset> preset;
};

// "Import from wsjtx.log": one QSO a line, in one of two layouts told by
// the date: YYYY-MM-DD lines carry the QSO's end after its start, the older
// YYYY-Mon-DD lines only its start. A line whose frequency is no number
// writes "### Error in row N" and is left out.
Result importWsjtxLog(const QString &path, LogTable &second, const LineSink &sink);

struct EqslOptions
{
    bool fixDate = true;    // "eQSL fix date": "<QSO_DATE:8:D>" read as "<QSO_DATE:8>"
    bool importAll = false; // "eQSL import all": records without a QSL message too
    bool wwffOnly = true;   // "eQSL WWFF only": only messages that name WWFF
};

// "Import eQSL file": the records of the lines holding a QSL message, the
// message (trimmed) as their comment, as the options let them through.
Result importEqsl(const QString &path, LogTable &second, const EqslOptions &options, ModeList &modes,
                  const AdifReadOptions &adif);

// "WWFF Log import": a park logger's CSV export, the park in SIG and SIG info.
Result importWwff(const QString &path, LogTable &second);

// "Import ZuzUrur log": the link program's text log, into the Second log or
// the First log.
Result importLinkLog(const QString &path, LogTable &log);

// "Load from .csv file": a table saved as comma text, one row a line from
// the title row on; cells beyond the layout's columns are dropped.
Result importCsvGrid(const QString &path, LogTable &second);

} // namespace twologimports
