#pragma once
#include "QsoRecord.h"

#include <QString>
#include <optional>
#include <string>
#include <string_view>

// Turns the text of one ADIF record into a QSO.
struct AdifReadOptions
{
    bool ignoreSeconds = true; // keep HHMM of a HHMMSS time
};

struct AdifParseResult
{
    bool ok = true;            // false: a field's length could not be read
    bool endOfRecord = false;  // the text holds "<EOR>"
    bool movedFromComment = false; // IOTA/FREQ/STATE were taken out of the comment
    std::string badTag;        // the field that could not be read
};

// Fills `qso` from `adifline` (UTF-8). Fields of the known tags go to their
// places (the first occurrence of each); every other field, and repeats, go to
// `qso.extras` unchanged.
AdifParseResult parseadifline(std::string_view adifline, QsoRecord &qso, const AdifReadOptions &options);

// Reads the record at the start of `text`, up to and including its "<EOR>"
// (or the end of the text); `consumed` is the length of the record read.
AdifParseResult parseadifrecord(std::string_view text, std::size_t &consumed, QsoRecord &qso,
                                const AdifReadOptions &options);

// The data of the first field named `tag` ("CALL", any letter case in the
// text); nullopt when there is none. `bad` is set when a length is unreadable.
std::optional<std::string> getadiffield(std::string_view adifline, std::string_view tag, bool *bad = nullptr);

// "20240315" → "2024/03/15" (slashes inserted before the 7th, then the 5th character).
std::string adifDateToLog(std::string_view date);
