/*
 * Keeps the texts of one QSO in an array indexed by QsoField and cuts each value to the width a
 * constant table gives for that field. Every setter ends in setUtf8(), so the cut is made in one
 * place. The times read with seconds lie beside the fields and are consulted only by timeToSave().
 */
#include "QsoRecord.h"
#include "Utf8.h"

namespace {
// Looked up by int(f), so the entries must stand in the order of QsoField: tx_pwr is 5 and finds
// {"TX_PWR", 6}.
constexpr QsoFieldInfo kFields[kQsoFieldCount] = {
    {"CALL", 20},          {"STATION_CALLSIGN", 20}, {"QSO_DATE", 10}, {"QSO_DATE_OFF", 10},
    {"TIME_ON", 6},        {"TX_PWR", 6},            {"TIME_OFF", 6},  {"BAND", 6},
    {"MODE", 10},          {"SUBMODE", 10},          {"RST_RCVD", 3},  {"RST_SENT", 3},
    {"GRIDSQUARE", 10},    {"MY_GRIDSQUARE", 10},    {"NAME", 0},      {"QTH", 0},
    {"IOTA", 0},           {"OPERATOR", 0},          {"COMMENT", 0},   {"FREQ", 10},
    {"QSL_RCVD", 1},       {"QSL_SENT", 1},          {"SAT_NAME", 0},  {"STATE", 0},
    {"SRX", 6},            {"STX", 6},               {"SIG", 6},       {"SIG_INFO", 10},
    {"MY_SIG", 6},         {"MY_SIG_INFO", 10},
};
} // namespace

const QsoFieldInfo &fieldInfo(QsoField f)
{
    return kFields[int(f)];
}

void QsoRecord::set(QsoField f, QStringView value)
{
    setUtf8(f, utf8::fromQString(value));
}

void QsoRecord::setUtf8(QsoField f, std::string_view value)
{
    const std::size_t width = std::size_t(kFields[int(f)].width);
    // A value of no more bytes than the width has no more characters either.
    m_values[std::size_t(f)].assign(width > 0 && value.size() > width ? utf8::prefix(value, width) : value);
}

void QsoRecord::clear()
{
    for (std::string &v : m_values)
        v.clear();
    extras.clear();
    timeOnRead.clear();
    timeOffRead.clear();
}

std::string_view QsoRecord::timeToSave(QsoField f) const
{
    const std::string &shown = (*this)[f];
    const std::string &read = f == QsoField::time_on ? timeOnRead : timeOffRead;
    // With "123456" read, a shown "1234" saves as "123456", but one edited to "1235" saves as
    // "1235".
    if (shown.size() == 4 && read.size() > 4 && std::string_view(read).substr(0, 4) == shown)
        return read;
    return shown;
}
