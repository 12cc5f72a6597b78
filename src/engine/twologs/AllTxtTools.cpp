/*
 * Rebuilds QSOs from a station program's text log and compares them with a log table.
 * extractMyQsos() filters ALL.TXT down to the station's lines. importExtracted() parses such lines
 * and, at a transmission that ends an exchange, calls lookback(), which searches the lines before
 * it and leaves reports and grid in m_lookback for the table row. findNonLogged() then marks the
 * rows that both tables hold, and nonLoggedAdif() turns rows without the mark into ADIF text.
 * readLines() and writeFile() carry text between the steps.
 */
#include "AllTxtTools.h"
#include "core/LogColumns.h"
#include "core/LogTable.h"
#include "core/RowCodec.h"
#include "core/TextHelpers.h"
#include "core/Utf8.h"
#include "support/Clock.h"
#include "support/DebugSink.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <cstdio>
#include <string>
#include <unordered_map>

using namespace logcols;

namespace {
// Reads of ALL.TXT go this far at a time; progress and the cancel flag are
// looked at between them.
constexpr qint64 kBlockBytes = qint64(4) << 20;
constexpr int kRowsPerCheck = 2048;
// Lines further back than this from the completing line belong to another
// QSO, however few lines lie between.
constexpr int kQsoMinutes = 15;

std::string_view trimmedView(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// HHMM of a time cell in minutes of the day; -1 when there is none.
int minutesOf(std::string_view t)
{
    t = trimmedView(t);
    // Characters after the fourth are ignored: "0945" and "094530" both give 585, while "09:45"
    // gives -1.
    if (t.size() < 4)
        return -1;
    for (int i = 0; i < 4; ++i)
        if (t[std::size_t(i)] < '0' || t[std::size_t(i)] > '9')
            return -1;
    return ((t[0] - '0') * 10 + (t[1] - '0')) * 60 + (t[2] - '0') * 10 + (t[3] - '0');
}

// Minutes since 2000 of a line's "YYYY/MM/DD" date and HHMM time, for telling
// how far apart two lines are.
qint64 lineMinutes(const AllTxtLine &l)
{
    int y = 0, m = 0, d = 0;
    if (l.date.size() != 10 || std::sscanf(l.date.c_str(), "%4d/%2d/%2d", &y, &m, &d) != 3)
        return 0;
    // January and February count as the last months of the year before, which puts the leap day at
    // the end of the year. So 2024/02/29 is day 365 of 2023 and 2024/03/01 is day 0 of 2024, and
    // the two come out one day apart.
    y -= m <= 2;
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;
    const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    // Whole days are counted so that a QSO across midnight stays together: 23:55 and 00:05 the
    // next day are 10 minutes apart.
    const qint64 days = qint64(era) * 146097 + yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return days * 1440 + std::max(0, minutesOf(l.time));
}

bool isRReport(std::string_view rest) { return rest.size() > 1 && rest[0] == 'R' && alltxt::isReport(rest.substr(1)); }

// Bytes that are not valid UTF-8 are read as Latin-1, so a lone degree sign (B0) in a decode
// survives. `scratch` is the caller's buffer, reused from line to line.
QString lineText(std::string_view bytes, std::string &scratch)
{
    if (utf8::isValid(bytes))
        return utf8::toQString(bytes);
    scratch = utf8::fromLatin1(bytes);
    return utf8::toQString(scratch);
}
} // namespace

AllTxtTools::AllTxtTools(const Clock &clock, LineSink sink) : m_clock(clock), m_sink(std::move(sink)) {}

// The returned function keeps a reference to `debug`, which must therefore outlive it and a tools
// object built with it.
AllTxtTools::LineSink AllTxtTools::debugSinkLines(DebugSink &debug)
{
    return [&debug](const QString &text) { debug.Debugdisplay(DebugKind::Always, QStringLiteral("2logs"), text); };
}

QString AllTxtTools::extractedFileName(const QString &call, const Clock &clock)
{
    QString name = call;
    // A slash would be read as a folder: "Q7XYZ/P" gives "ALL Q7XYZ-P 1968-05-01.txt" on that
    // date.
    name.replace(u'/', u'-');
    return QStringLiteral("ALL ") + name + u' ' + utcdate(clock, u'-') + QStringLiteral(".txt");
}

QString AllTxtTools::now() const { return utcdate(m_clock, u'/') + u' ' + utctime(m_clock); }

// Reads the file in blocks and cuts them into lines by hand, so that memory need not hold the
// whole file. A cancel or a read error returns early with the lines and counts gathered so far.
AllTxtTools::ExtractResult AllTxtTools::extractMyQsos(const QString &allTxtPath, const Station &station,
                                                     const Control &control)
{
    ExtractResult r;
    QFile file(allTxtPath);
    if (!QFileInfo(allTxtPath).isFile()) {
        r.outcome = Outcome::FileMissing;
        return r;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        r.outcome = Outcome::ReadError;
        return r;
    }
    const std::string call = utf8::fromQString(station.call);
    const std::string grid = utf8::fromQString(station.grid);
    // Text goes both to the result and to line(), so the saved file carries the "###" lines as
    // well; importExtracted() skips them.
    auto out = [&](const QString &text) {
        r.lines << text;
        line(text);
    };
    out(QStringLiteral("### Extract QSos from ALL.txt started at  ") + now());

    const qint64 total = file.size();
    qint64 done = 0;
    std::string carry;
    std::string scratch;
    AllTxtLine fields;
    QByteArray block;
    auto handle = [&](std::string_view l) {
        if (!l.empty() && l.back() == '\r')
            l.remove_suffix(1);
        ++r.rowsRead;
        // A byte search comes before the costlier conversion and parsing. It also finds the call
        // inside a longer one; completesQso() below compares whole calls.
        if (call.empty() || l.find(call) == std::string_view::npos)
            return;
        // CQ calls and messages that give the station's own grid carry no report. An empty grid
        // has to be tested first, because find() of an empty text succeeds at 0 and would drop the
        // line.
        if (l.find("CQ") != std::string_view::npos || (!grid.empty() && l.find(grid) != std::string_view::npos))
            return;
        ++r.mycallsFound;
        const QString text = lineText(l, scratch);
        out(text);
        if (alltxt::parseLine(utf8::fromQString(text), fields) == 0 && alltxt::completesQso(fields, call))
            ++r.qsosLogged;
    };
    bool failed = false;
    while (!file.atEnd()) {
        if (control.cancelled()) {
            r.outcome = Outcome::Cancelled;
            return r;
        }
        block = file.read(kBlockBytes);
        if (block.isEmpty() && file.error() != QFileDevice::NoError) {
            failed = true;
            break;
        }
        done += block.size();
        std::string_view rest(block.constData(), std::size_t(block.size()));
        // `carry` holds the start of a line cut by the end of the block before. With "RR" at the
        // end of one block and "73" and a newline in the next, the two are joined and handled
        // once. A block without a newline is added whole and reading goes on.
        if (!carry.empty()) {
            const std::size_t nl = rest.find('\n');
            if (nl == std::string_view::npos) {
                carry.append(rest);
                continue;
            }
            carry.append(rest.substr(0, nl));
            handle(carry);
            carry.clear();
            rest.remove_prefix(nl + 1);
        }
        for (;;) {
            const std::size_t nl = rest.find('\n');
            if (nl == std::string_view::npos)
                break;
            handle(rest.substr(0, nl));
            rest.remove_prefix(nl + 1);
        }
        // Copied, because `rest` points into `block`, which the next read replaces.
        carry.assign(rest);
        if (control.progress)
            control.progress(done, total);
    }
    // The last line may lack its newline. After a read error this also counts the broken line, so
    // rowsRead tells where reading stopped.
    if (!carry.empty())
        handle(carry);
    if (failed) {
        r.outcome = Outcome::ReadError;
        return r;
    }
    out(QStringLiteral("### Extract QSos from ALL.txt ended at  ") + now());
    out(QString());
    out(QStringLiteral("### ") + QString::number(r.rowsRead) + QStringLiteral(" rows read"));
    out(QStringLiteral("### ") + QString::number(r.mycallsFound) + QStringLiteral(" mycalls found"));
    out(QStringLiteral("### ") + QString::number(r.qsosLogged) + QStringLiteral(" QSOs logged"));
    return r;
}

// Walks from the newest line to the oldest, so the latest report wins. For "K1XYZ Q7ABC RR73" it
// may meet "Q7ABC K1XYZ R-10" (rx -10), "K1XYZ Q7ABC -12" (tx -12) and "Q7ABC K1XYZ FN42" (grid),
// and end after 3 lines. `done` must be the last entry of `history`.
void AllTxtTools::lookback(const std::vector<AllTxtLine> &history, const AllTxtLine &done, std::string_view mycall,
                           int lookbacklines)
{
    std::string rx, tx, grid;
    // Once the other station sent a plain report, or the station an
    // R-report, the station was the one calling: the other's grid was in
    // its CQ, which is not among the station's lines.
    bool gridCannotCome = false;
    int examined = 0;
    const std::string &other = done.call1;
    const qint64 end = lineMinutes(done);
    // Starts at the entry before `done`. The index is signed, so a history of one entry starts at
    // -1 and skips the loop.
    for (qsizetype i = qsizetype(history.size()) - 2; i >= 0 && examined < lookbacklines; --i) {
        if (!rx.empty() && !tx.empty() && (!grid.empty() || gridCannotCome))
            break;
        const AllTxtLine &l = history[std::size_t(i)];
        if (end - lineMinutes(l) > kQsoMinutes)
            break;
        // Lines of other exchanges use up the count too: with a lookback of 5, five lines with
        // other stations end the search.
        ++examined;
        // Only the exchange with the same station counts.
        if (l.direction == "Rx" && l.call1 == mycall && l.call2 == other) {
            if (alltxt::isReport(l.rest)) {
                if (rx.empty())
                    rx = l.rest;
                gridCannotCome = true;
            } else if (isRReport(l.rest)) {
                if (rx.empty())
                    rx = l.rest.substr(1);
            } else if (grid.empty() && alltxt::isGrid(l.rest)) {
                grid = l.rest;
            }
        } else if (l.direction == "Tx" && l.call2 == mycall && l.call1 == other) {
            if (alltxt::isReport(l.rest)) {
                if (tx.empty())
                    tx = l.rest;
            } else if (isRReport(l.rest)) {
                if (tx.empty())
                    tx = l.rest.substr(1);
                gridCannotCome = true;
            } else if (alltxt::completesQso(l, mycall)) {
                // The end of an earlier QSO with this station, unless it is
                // the same end sent again a cycle or two before.
                if (l.rest != done.rest || end - lineMinutes(l) > 2)
                    break;
            }
        }
    }
    // importExtracted() reads this right after the call; a value that was not found is an empty
    // text.
    m_lookback = {utf8::toQString(rx), utf8::toQString(tx), utf8::toQString(grid), examined};
    QString progress = QStringLiteral("### QSO lookback count of ");
    progress += QString::number(examined);
    progress += QStringLiteral(" lines for ");
    progress += utf8::toQString(other);
    progress += QStringLiteral(" RX ");
    progress += m_lookback.rx;
    progress += QStringLiteral(" TX ");
    progress += m_lookback.tx;
    progress += QStringLiteral(" Grid ");
    progress += grid.empty() ? QStringLiteral(" not found") : m_lookback.grid;
    line(progress);
    line(QString());
}

// Fills the Second log with one row for each completing transmission, from that line and from what
// lookback() found. An end sent twice gives two rows. Returns the number of completing lines.
int AllTxtTools::importExtracted(const QStringList &lines, LogTable &second, const Station &station,
                                 int lookbacklines)
{
    second.beginBulk();
    second.setlogcolumns();
    second.cleargrid();
    line(QStringLiteral("### Copy extracted QSOs to Second long started at  ") + now());
    const std::string call = utf8::fromQString(station.call);
    const std::string grid = utf8::fromQString(station.grid);
    const std::string power = utf8::fromQString(station.power);
    std::vector<AllTxtLine> history;
    int qsos = 0;
    for (const QString &text : lines) {
        line(text);
        if (text.isEmpty() || text.contains(QLatin1String("###")))
            continue;
        AllTxtLine fields;
        const int failed = alltxt::parseLine(utf8::fromQString(text), fields);
        // A line that does not parse stays out of `history` and so uses none of the lookback
        // count.
        if (failed != 0) {
            line(QStringLiteral("### Error in data element ") + QString::number(failed));
            continue;
        }
        history.push_back(std::move(fields));
        const AllTxtLine &done = history.back();
        if (!alltxt::completesQso(done, call))
            continue;
        lookback(history, done, call, lookbacklines);

        ++qsos;
        // Row 0 holds no QSO: the first one goes to row 1, which needs a table of 2 rows.
        second.setRowCount(qsos + 1);
        LogTable::RowCells cells{};
        cells[coldate] = done.date;
        cells[coltime] = done.time;
        std::string band;
        if (!alltxt::bandFromFrequency(done.freq, band)) {
            // The row keeps what was filled before the frequency.
            line(QStringLiteral("### Error in Frequency ") + utf8::toQString(done.freq));
            second.setRow(qsos, cells);
            continue;
        }
        const std::string rx = utf8::fromQString(m_lookback.rx);
        const std::string tx = utf8::fromQString(m_lookback.tx);
        const std::string qsoGrid = utf8::fromQString(m_lookback.grid);
        cells[colband] = band;
        cells[colcall] = done.call1;
        cells[colrx] = rx;
        cells[coltx] = tx;
        cells[colgrid] = qsoGrid;
        cells[colmode] = done.mode;
        cells[colfreq] = done.freq;
        cells[colpower] = power;
        cells[colmycall] = call;
        cells[colmygrid] = grid;
        second.setRow(qsos, cells);
    }
    second.endBulk();
    line(QStringLiteral("### Copy extracted QSOs to Second long ended at  ") + now());
    return qsos;
}

// Looks for a First log row with the same date and call and a time within the tolerance; band and
// mode are not compared. The first fitting row wins and is not used up, so two Second log rows
// made from a repeated RR73 can match the same one.
AllTxtTools::FindResult AllTxtTools::findNonLogged(LogTable &first, LogTable &second, int toleranceMinutes,
                                                   const Control &control, const QString &matchmark)
{
    FindResult r;
    line(QStringLiteral("### Find non logged QSOs in Secondlog started at  ") + now());
    const std::string mark = utf8::fromQString(matchmark);

    // The First log rows that take part (those above its first "D" row) by
    // date and call, in row order: each Second log row then looks only at
    // the rows a walk from the top would have stopped at.
    std::unordered_map<std::string, std::vector<int>> byDateCall;
    byDateCall.reserve(std::size_t(first.rowCount()));
    std::string key;
    for (int row = 1; row < first.rowCount(); ++row) {
        if (first.cellUtf8(row, coldb) == "D")
            break;
        key.assign(first.cellUtf8(row, coldate));
        key += '\x1f';
        key.append(first.cellUtf8(row, colcall));
        byDateCall[key].push_back(row);
    }

    const int rows = second.rowCount();
    for (int row = 1; row < rows; ++row) {
        // With 2048 rows between looks, a shorter log gets just the final progress call. A cancel
        // leaves the marks already set in both tables.
        if (row % kRowsPerCheck == 0) {
            if (control.cancelled()) {
                r.outcome = Outcome::Cancelled;
                return r;
            }
            if (control.progress)
                control.progress(row, rows - 1);
        }
        const std::string_view date = second.cellUtf8(row, coldate);
        const std::string_view call = second.cellUtf8(row, colcall);
        const std::string_view time = second.cellUtf8(row, coltime);
        if (date.empty() && call.empty() && time.empty())
            continue;
        ++r.entriesRead;
        key.assign(date);
        key += '\x1f';
        key.append(call);
        // 0 can stand for no match, because the rows compared start at 1.
        int matched = 0;
        if (const auto it = byDateCall.find(key); it != byDateCall.end()) {
            const int secondTime = minutesOf(time);
            for (int candidate : it->second) {
                const int firstTime = minutesOf(first.cellUtf8(candidate, coltime));
                if (firstTime < 0 || secondTime < 0)
                    break;
                // Both bounds are exclusive: with a tolerance of 30, a First log time of 10:00
                // (600) takes 571 to 629, which is 09:31 to 10:29.
                if (firstTime - toleranceMinutes < secondTime && secondTime < firstTime + toleranceMinutes) {
                    matched = candidate;
                    break;
                }
            }
        }
        if (matched > 0) {
            first.setCellUtf8(matched, coldb, mark);
            second.setCellUtf8(row, coldb, "F");
            ++r.found;
        } else {
            second.setCellUtf8(row, colcomments, {});
            ++r.notInLog;
        }
    }
    if (control.progress)
        control.progress(rows - 1, rows - 1);
    line(QStringLiteral("### Find non logged QSOs in Secondlog ended at  ") + now());
    line(QStringLiteral("### ") + QString::number(r.entriesRead) + QStringLiteral(" Entries read"));
    line(QStringLiteral("### ") + QString::number(r.notInLog) + QStringLiteral(" QSOs not in log"));
    line(QStringLiteral("### ") + QString::number(r.found) + QStringLiteral(" 73 or RRR or RR73 found"));
    return r;
}

// Chooses rows by the coldb column, where findNonLogged() leaves its marks, so the comparison has
// to be run before this.
QString AllTxtTools::nonLoggedAdif(const LogTable &second, const QString &allTxtName, const QString &matchmark)
{
    // ADIF takes a text that does not begin with "<" to have a header, which runs up to <EOH>.
    QString text = QStringLiteral("Export from TAV log v  ") + QStringLiteral(TAV_VERSION) + u'\n';
    text += QStringLiteral("QSO's in ") + allTxtName + QStringLiteral("  not in log\n");
    text += QStringLiteral("<EOH>\n");
    line(QStringLiteral("### Extract non logged QSOs to file started at  ") + now());
    const std::string mark = utf8::fromQString(matchmark);
    std::string record;
    auto field = [&record](std::string_view tag, std::string_view value) {
        if (value.empty())
            return;
        appendAdifField(record, tag, value);
        record += ' ';
    };
    for (int row = 1; row < second.rowCount(); ++row) {
        if (second.cellUtf8(row, coldb) == mark)
            continue;
        if (second.cellUtf8(row, coldate).empty() && second.cellUtf8(row, colcall).empty()
            && second.cellUtf8(row, coltime).empty())
            continue;
        record.clear();
        std::string date(second.cellUtf8(row, coldate));
        // ADIF dates have no separators: "2023/10/15" becomes "20231015".
        std::erase(date, '/');
        field("CALL", second.cellUtf8(row, colcall));
        field("QSO_DATE", date);
        field("TIME_ON", second.cellUtf8(row, coltime));
        field("MODE", second.cellUtf8(row, colmode));
        field("BAND", alltxt::adifBand(second.cellUtf8(row, colband)));
        field("FREQ", second.cellUtf8(row, colfreq));
        field("RST_RCVD", second.cellUtf8(row, colrx));
        field("RST_SENT", second.cellUtf8(row, coltx));
        field("GRIDSQUARE", second.cellUtf8(row, colgrid));
        field("TX_PWR", second.cellUtf8(row, colpower));
        field("STATION_CALLSIGN", second.cellUtf8(row, colmycall));
        field("MY_GRIDSQUARE", second.cellUtf8(row, colmygrid));
        record += "<EOR>";
        const QString adif = utf8::toQString(record);
        line(adif);
        text += adif;
        text += u'\n';
    }
    line(QStringLiteral("### Extract non logged QSOs to file ended at  ") + now());
    return text;
}

bool AllTxtTools::readLines(const QString &path, QStringList &lines, QString *error)
{
    lines.clear();
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = path + QStringLiteral(" File does not exist");
        return false;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        if (error)
            *error = file.errorString();
        return false;
    }
    std::string_view rest(bytes.constData(), std::size_t(bytes.size()));
    std::string scratch;
    while (!rest.empty()) {
        const std::size_t nl = rest.find('\n');
        // Without a further newline `nl` is npos, and substr() takes all that is left. A newline
        // at the very end of the file adds no empty line.
        std::string_view l = rest.substr(0, nl);
        rest.remove_prefix(nl == std::string_view::npos ? rest.size() : nl + 1);
        if (!l.empty() && l.back() == '\r')
            l.remove_suffix(1);
        lines << lineText(l, scratch);
    }
    return true;
}

bool AllTxtTools::writeFile(const QString &path, const QString &text, bool overwrite, QString *error)
{
    if (!overwrite && QFileInfo::exists(path)) {
        if (error)
            *error = path + QStringLiteral(" File exists");
        return false;
    }
    // QSaveFile writes to a temporary file and puts it in place at commit(), so a failed open or a
    // short write leaves a file already at `path` as it was.
    QSaveFile file(path);
    const QByteArray bytes = text.toUtf8();
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        if (error)
            *error = path + QStringLiteral(": ") + file.errorString();
        return false;
    }
    return true;
}

// The last line gets its newline too, so readLines() gives back as many lines as went in, even
// when the last is empty.
QString AllTxtTools::joinLines(const QStringList &lines)
{
    QString text;
    for (const QString &l : lines) {
        text += l;
        text += u'\n';
    }
    return text;
}
