#pragma once
#include <QString>
#include <array>
#include <string>
#include <string_view>

// The fields of one QSO, named after their ADIF tags.
enum class QsoField : int {
    call, station_callsign, qso_date, qso_date_off, time_on, tx_pwr, time_off, band, mode, submode,
    rst_rcvd, rst_sent, gridsquare, my_gridsquare, name, qth, iota, operator_, comment, freq,
    qsl_rcvd, qsl_sent, sat_name, state, srx, stx, sig, sig_info, my_sig, my_sig_info,
    Count
};
constexpr int kQsoFieldCount = int(QsoField::Count);

struct QsoFieldInfo
{
    const char *adifTag; // upper case, as in files
    int width;           // maximum characters; 0 = unbounded
};
const QsoFieldInfo &fieldInfo(QsoField f);

// One QSO held as UTF-8 texts of bounded width. Values longer than their
// field's width are cut silently when stored. `extras` holds, as ADIF text,
// every field of the record that has no place of its own (DXCC, CQZ, ...), so
// that nothing a file holds is lost on its way through the program.
class QsoRecord
{
public:
    const std::string &operator[](QsoField f) const { return m_values[std::size_t(f)]; }
    QString get(QsoField f) const { return QString::fromUtf8(m_values[std::size_t(f)]); }

    void set(QsoField f, QStringView value);
    void setUtf8(QsoField f, std::string_view value);
    // In-place change that keeps (or shortens) the value; the caller keeps it within the width.
    std::string &edit(QsoField f) { return m_values[std::size_t(f)]; }

    std::string extras;
    // The HHMMSS times a file gave while seconds are ignored: the record
    // holds HHMM, and a save writes these back while that is still their
    // HHMM, so reading and saving a log never cuts its seconds.
    std::string timeOnRead, timeOffRead;

    // Empties every field and the extras.
    void clear();

    // The time to write for time_on/time_off: the one read when the record
    // still shows its first four digits, else the record's own.
    std::string_view timeToSave(QsoField f) const;

private:
    std::array<std::string, kQsoFieldCount> m_values;
};
