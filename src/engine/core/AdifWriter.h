#pragma once
#include "QsoRecord.h"
#include "support/Version.h"

#include <string>
#include <string_view>
#include <vector>

// The ADIF text the program writes for one QSO. Tag spellings and their order
// are part of the file format that other programs read back.
namespace adifwriter {
// First line of every log file the program writes.
inline constexpr std::string_view kHeaderLine = "Export from " TAV_CAPTION;
inline constexpr std::string_view kEndOfHeader = "<EOH>";
inline constexpr std::string_view kLineEnd = "\r\n";
// The ADIF version the records follow.
inline constexpr std::string_view kAdifVersion = "3.1.4";

// The lines of every log file the program writes, up to and with "<EOH>":
// the header line, "Created on " + `createdOn` when given (a file begun by
// an append or as a new log), the ADIF version and program id.
std::vector<std::string> headerLines(std::string_view createdOn = {});
} // namespace adifwriter

struct AdifWriteOptions
{
    // [SIG activation] "Active": the record's own MY_SIG and MY_SIG_INFO
    // stand among the fixed fields rather than with the kept extras.
    bool sigActive = false;
};

// " <tag:len>value" with the tag in lower case and len in characters; empty
// when the value is empty.
std::string adiffield(std::string_view tag, std::string_view value);

// The record as one line of ADIF text ending in " <EOR>"; empty when no field
// produced a piece. Fields without a column of their own (the record's
// extras) follow the fixed fields, so nothing read from a file is lost.
std::string makeadifline(const QsoRecord &qso, const AdifWriteOptions &options);
