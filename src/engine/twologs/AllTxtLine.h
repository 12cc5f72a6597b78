#pragma once
#include <string>
#include <string_view>

// One line of the station program's ALL.TXT: a decode ("Rx") or a
// transmission ("Tx"), fields separated by blanks:
//   231015_094530    14.074 Rx FT8    -12  0.2 1234 Q7ABC K1XYZ FN42
// JTDX writes its decodes and transmissions in a layout of its own, read
// into the same fields; its decodes name no dial frequency:
//   20231015_094530  -12  0.2 1234 ~  Q7ABC K1XYZ FN42          *
//   20231015_094545.012(0)  Transmitting 14.074 MHz  FT8:  K1XYZ Q7ABC R-10
// Texts are UTF-8; calls lose the angle brackets of a hashed call.
struct AllTxtLine
{
    std::string date;      // "2023/10/15"
    std::string time;      // "0945"
    std::string freq;      // dial frequency in MHz, as written; empty for a JTDX decode
    std::string direction; // "Rx" or "Tx"
    std::string mode;
    std::string report;
    std::string dt;
    std::string audio;
    std::string call1;     // the addressee
    std::string call2;     // the sender
    std::string rest;      // its first four characters when it holds a blank
};

namespace alltxt {

// Splits `line`, in either program's layout; 0 when every field was there,
// else the number (1..10) of the field of the station program's layout that
// could not be taken. Lines without a message after the two calls (free text,
// a compound call's short forms, band-change and debug lines) fail, and so do
// lines of any other layout.
int parseLine(std::string_view line, AllTxtLine &out);

// A message sent by `mycall` ("Tx", the station as its sender) that ends the
// exchange: RRR, RR73 or 73.
bool completesQso(const AllTxtLine &line, std::string_view mycall);

// A 4 or 6 character Maidenhead locator ("FN42", "FN42ab"); never "RR73".
bool isGrid(std::string_view text);

// A signal report: "+05", "-12" (not "R-12").
bool isReport(std::string_view text);

// Band without unit from a frequency text in MHz ("14.074" → "20", "432.1" →
// "70c", anything outside the table → "???"); false when it is no number.
bool bandFromFrequency(std::string_view freq, std::string &band);

// ADIF band with its unit ("20" → "20m", "70c" → "70cm"); empty for "???".
std::string adifBand(std::string_view band);

} // namespace alltxt
