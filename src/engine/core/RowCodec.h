#pragma once
#include "LogTable.h"
#include "ModeList.h"
#include "QsoRecord.h"

class DebugSink;

// Copies a QSO into a row of a log-layout table and back. Fields without a
// column (operator, the record's own SIG and SIG info, unknown ADIF fields)
// travel in the row's hidden extras cell.
void putqsoinrow(LogTable &table, int row, const QsoRecord &qso, ModeList &modes);
void getqsofromrow(const LogTable &table, int row, QsoRecord &qso, const ModeList &modes, DebugSink *debug = nullptr);

// "<TAG:n>data" with n counted in characters.
void appendAdifField(std::string &out, std::string_view tag, std::string_view data);
