#pragma once
#include <QString>
#include <string_view>

class Clock;

// Small pure operations on the texts of a QSO that the whole program shares.

// Band without unit for a frequency in MHz ("20", "70c"); empty outside every band.
QString bandfromfreq(double mhz);

// Prefix of a call: letters then digits ("Q7ABC" → "Q7", "9V1ABC" → "9V1",
// "VK5/Q7ABC" → "VK5"), at most 10 characters. With `starIsWild` a "*" counts
// as a letter or digit (a wildcard from a search pattern).
QString determineprefix(QStringView call, bool starIsWild = false);
// The same on UTF-8 text; the result is a part of `call`.
std::string_view determineprefixUtf8(std::string_view call, bool starIsWild = false);

// Text before the first "/", else before the first "-", else the whole call.
QString beforeseparator(QStringView call);

bool hasdigit(QStringView text);  // a digit among the first 20 characters
bool alldigits(QStringView text); // every character a digit (true when empty)

// "*" in the pattern matches any one character; with `partial` the pattern
// may be shorter than the call.
bool wildmatch(QStringView pattern, QStringView call, bool partial);

QString utctime(const Clock &clock);              // HH:MM:SS
// "HH:MM:SS" of a time of day given in seconds (wrapped at 24 hours); cheap enough for every decode.
QString hhmmss(qint64 seconds);
QString utchhmm(const Clock &clock);              // HHMM
QString utcdate(const Clock &clock, QChar sep);   // YYYY<sep>MM<sep>DD

// Returns after `ms` milliseconds, handling pending events all the while.
void waitms(int ms);

// ADIF band text ("20M", "70cM") from a band held without unit, and back.
QString bandToAdif(QStringView band);
QString bandFromAdif(QStringView adifBand);
