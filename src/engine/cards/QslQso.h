#pragma once
#include <QString>

// The cells of one log row that a QSL card is made from.
struct QslQso
{
    QString mycall;
    QString hiscall;
    QString date; // "YYYY/MM/DD"
    QString time; // "HHMM" or "HHMMSS"
    QString band;
    QString mode;
    QString report; // the report sent
    QString power;
    QString mygrid;
};
