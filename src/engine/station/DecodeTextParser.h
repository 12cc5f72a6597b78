#pragma once
#include <QString>
#include <QStringView>

// Who called whom in one decoded message, found by the position of its first
// four words (no grammar). `currentgrid` is already filtered: reports, RR73,
// TU73, 6-character locators and tokens without a digit leave it empty.
struct ParsedDecode
{
    QString message; // the decode text trimmed
    QString word1, word2, word3, word4;
    QString tocall;      // "CQ", the addressee, or "H0UNDS"
    QString currentcall; // the sender; empty when implausible (except after CQ)
    QString currentgrid; // a 4-character grid, or empty
    bool isCq = false;
    // Multi-answer message of a DXpedition ("... RR73; ..."): attributed to F0X.
    bool multiAnswer = false;
    // A 4-character token reached the grid check; the band activity table
    // marks such a decode "+" even when the token was discarded.
    bool gridChecked = false;
};

class DecodeTextParser
{
public:
    static constexpr int kWordWidth = 20;
    static constexpr int kGridWidth = 6;

    static ParsedDecode parsemessage(const QString &decodetext);
    // More than 2 characters, a digit among the first 20, not RR73 or TU73.
    static bool isplausiblecall(QStringView text);
    // The grid check's first filter: a 4-character token with a digit that is
    // not a sign-off.
    static bool isplausiblegrid(QStringView text);
};
