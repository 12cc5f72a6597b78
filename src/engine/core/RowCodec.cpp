/*
 * Turns a QsoRecord into the cells of a table row and back. Fields with a column are copied one to
 * one, while mode and submode pass through ModeList when a submode is set. What has no column is
 * packed into the extras cell in a fixed order: the times read with seconds, the fields of
 * kExtraFields, then the record's own extras. Reading takes that cell apart in the same order, so
 * both directions must change together.
 */
#include "RowCodec.h"
#include "AdifScanner.h"
#include "Utf8.h"

#include <QByteArray>

using namespace logcols;

namespace {
// Both directions walk this list: a field added here is written to the extras cell and also picked
// out of it again.
constexpr QsoField kExtraFields[] = {QsoField::operator_, QsoField::my_sig, QsoField::my_sig_info};
// The times read with their seconds lead the extras cell as
// "\x01HHMMSS,HHMMSS\x01": a cell made from a file's fields always starts
// with "<", and fifteen bytes a row are what a million-QSO log can spare.
constexpr char kTimesMark = '\x01';

// Strips blanks and tabs at both ends; a text of nothing else becomes empty.
std::string trimmed(std::string_view s)
{
    std::size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t'))
        ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t'))
        --e;
    return std::string(s.substr(b, e - b));
}
} // namespace

// The length counts characters, not bytes: "Zoë" is four bytes in UTF-8 but is written as
// <NAME:3>Zoë.
void appendAdifField(std::string &out, std::string_view tag, std::string_view data)
{
    out.push_back('<');
    out.append(tag);
    out.push_back(':');
    out.append(std::to_string(utf8::charCount(data)));
    out.push_back('>');
    out.append(data);
}

void putqsoinrow(LogTable &table, int row, const QsoRecord &qso, ModeList &modes)
{
    table.setRowCount(row + 1);
    // The cells are views, not copies. The strings made below (modeCell, submodeCell, extras) must
    // therefore live until setRow() at the end, which is why they are declared at function level.
    LogTable::RowCells cells{};
    auto put = [&cells](int col, std::string_view v) { cells[std::size_t(col)] = v; };
    put(coldate, qso[QsoField::qso_date]);
    put(coltime, qso[QsoField::time_on]);
    put(colband, qso[QsoField::band]);
    put(colcall, qso[QsoField::call]);
    put(colrx, qso[QsoField::rst_rcvd]);
    put(coltx, qso[QsoField::rst_sent]);

    std::string modeCell, submodeCell;
    // Without a submode the mode is stored as it stands and the submode cell stays empty, which is
    // how getqsofromrow() knows not to ask ModeList.
    if (qso[QsoField::submode].empty()) {
        put(colmode, qso[QsoField::mode]);
    } else {
        const ModeList::Cells mc = modes.setmodecells(qso.get(QsoField::mode), qso.get(QsoField::submode));
        modeCell = utf8::fromQString(mc.modeCell);
        submodeCell = utf8::fromQString(mc.submodeCell);
        put(colmode, modeCell);
        put(colsubmode, submodeCell);
    }
    put(colpower, qso[QsoField::tx_pwr]);
    put(colgrid, qso[QsoField::gridsquare]);
    put(colname, qso[QsoField::name]);
    put(colqth, qso[QsoField::qth]);
    put(colcomments, qso[QsoField::comment]);
    put(colqsltx, qso[QsoField::qsl_sent]);
    put(colqslrx, qso[QsoField::qsl_rcvd]);
    put(colfreq, qso[QsoField::freq]);
    put(coliota, qso[QsoField::iota]);
    put(colmycall, qso[QsoField::station_callsign]);
    put(colsatname, qso[QsoField::sat_name]);
    put(colmygrid, qso[QsoField::my_gridsquare]);
    put(colcrx, qso[QsoField::srx]);
    put(colctx, qso[QsoField::stx]);
    put(colstate, qso[QsoField::state]);
    put(colsig, qso[QsoField::sig]);
    put(colsiginfo, qso[QsoField::sig_info]);
    put(coldateoff, qso[QsoField::qso_date_off]);
    put(coltimeoff, qso[QsoField::time_off]);

    std::string extras;
    // One known time is enough to write the block; the comma stays, so with only the start time
    // read it is "\x01123456,\x01" and the reader can tell which time is missing.
    if (!qso.timeOnRead.empty() || !qso.timeOffRead.empty()) {
        extras += kTimesMark;
        extras += qso.timeOnRead;
        extras += ',';
        extras += qso.timeOffRead;
        extras += kTimesMark;
    }
    // These go before the record's own extras: the reader gives the first OPERATOR it meets to the
    // field and leaves a second one in the extras.
    for (QsoField f : kExtraFields)
        if (!qso[f].empty())
            appendAdifField(extras, fieldInfo(f).adifTag, qso[f]);
    extras.append(qso.extras);
    cells[LogTable::kExtrasCell] = extras;
    table.setRow(row, cells);
}

void getqsofromrow(const LogTable &table, int row, QsoRecord &qso, const ModeList &modes, DebugSink *debug)
{
    // Needed before anything is read: extras is appended to below, and a kExtraFields field is
    // filled only while it is empty.
    qso.clear();
    const LogTable::RowCells cells = table.rowCells(row);
    auto cell = [&cells](int col) { return cells[std::size_t(col)]; };
    qso.setUtf8(QsoField::qso_date, cell(coldate));
    qso.setUtf8(QsoField::time_on, cell(coltime));
    qso.setUtf8(QsoField::band, cell(colband));
    qso.setUtf8(QsoField::call, cell(colcall));
    qso.setUtf8(QsoField::rst_rcvd, cell(colrx));
    qso.setUtf8(QsoField::rst_sent, cell(coltx));
    // A submode cell of nothing but blanks counts as none, so the mode cell is taken unchanged.
    if (cell(colsubmode).find_first_not_of(' ') == std::string_view::npos) {
        qso.setUtf8(QsoField::mode, cell(colmode));
    } else {
        const ModeList::ModePair mp =
            modes.getmodecells(utf8::toQString(cell(colmode)), utf8::toQString(cell(colsubmode)), debug,
                               utf8::toQString(cell(coldate)), utf8::toQString(cell(coltime)));
        qso.set(QsoField::mode, mp.mode);
        qso.set(QsoField::submode, mp.submode);
    }
    qso.setUtf8(QsoField::tx_pwr, cell(colpower));
    qso.setUtf8(QsoField::gridsquare, trimmed(cell(colgrid)));
    qso.setUtf8(QsoField::name, cell(colname));
    qso.setUtf8(QsoField::comment, trimmed(cell(colcomments)));
    qso.setUtf8(QsoField::qsl_sent, cell(colqsltx));
    qso.setUtf8(QsoField::qsl_rcvd, cell(colqslrx));
    qso.setUtf8(QsoField::freq, cell(colfreq));
    qso.setUtf8(QsoField::iota, trimmed(cell(coliota)));
    qso.setUtf8(QsoField::station_callsign, cell(colmycall));
    qso.setUtf8(QsoField::sat_name, cell(colsatname));
    qso.setUtf8(QsoField::my_gridsquare, cell(colmygrid));
    qso.setUtf8(QsoField::srx, cell(colcrx));
    qso.setUtf8(QsoField::stx, cell(colctx));
    qso.setUtf8(QsoField::state, cell(colstate));
    qso.setUtf8(QsoField::sig, cell(colsig));
    qso.setUtf8(QsoField::sig_info, cell(colsiginfo));
    qso.setUtf8(QsoField::qso_date_off, trimmed(cell(coldateoff)));
    qso.setUtf8(QsoField::time_off, trimmed(cell(coltimeoff)));
    qso.setUtf8(QsoField::qth, trimmed(cell(colqth)));

    // Operator, own SIG and unknown fields come back out of the extras cell.
    std::string_view extras = cell(LogTable::kExtrasCell);
    // For "\x01123456,123510\x01<..." the closing mark is at 14, so times is the 13 characters
    // between the marks and the comma at 6 parts them.
    if (!extras.empty() && extras.front() == kTimesMark) {
        const std::size_t end = extras.find(kTimesMark, 1);
        // Without a closing mark the whole rest of the cell is taken as times, and nothing is left
        // for the scanner.
        const std::string_view times = extras.substr(1, end == std::string_view::npos ? end : end - 1);
        const std::size_t comma = times.find(',');
        qso.timeOnRead = std::string(times.substr(0, comma));
        qso.timeOffRead = comma == std::string_view::npos ? std::string() : std::string(times.substr(comma + 1));
        // The scanner below must see only ADIF text, and the offsets computed from extras.data()
        // count from this new start.
        extras.remove_prefix(end == std::string_view::npos ? extras.size() : end + 1);
    }
    adif::Scanner scanner(extras);
    adif::Field field;
    while (true) {
        const adif::Scan s = scanner.next(field);
        if (s == adif::Scan::End)
            break;
        bool taken = false;
        if (s == adif::Scan::Field) {
            for (QsoField f : kExtraFields) {
                // The check for empty makes the first occurrence win. A repeated tag is not taken,
                // so it falls through to the extras instead of overwriting the value.
                if (utf8::equalsIgnoreCase(field.name, fieldInfo(f).adifTag) && qso[f].empty()) {
                    qso.setUtf8(f, field.data);
                    taken = true;
                    break;
                }
            }
        }
        if (!taken) {
            // Everything else is kept as written, up to the next field.
            const std::size_t start = std::size_t(field.raw.data() - extras.data());
            std::size_t stop = start + field.raw.size();
            // The length of such a field cannot be used to find its end, so the text up to the
            // next "<", or to the end of the cell, is kept with it. The scanner is moved to the
            // same place so that it goes on exactly where the copy stopped.
            if (s == adif::Scan::BadLength) {
                stop = extras.find('<', scanner.position());
                if (stop == std::string_view::npos)
                    stop = extras.size();
                scanner.setPosition(stop);
            }
            qso.extras.append(extras.substr(start, stop - start));
        }
    }
}
