#pragma once
#include <QColor>
#include <QString>

// The texts of the main window's manual entry panel. The window keeps these
// in step with its boxes; link messages fill them and the engine logs from them.
struct EntryPanel
{
    QString call;     // ComboBoxcall
    QString band;     // ComboBox4
    QString rx;       // ComboBoxRX
    QString tx;       // ComboBoxTX
    QString mode;     // ComboBoxMode
    QString power;    // Editpower
    QString grid;     // ComboBoxgrid
    QString name;     // Editname
    QString comments; // comboboxcomments
    QString iota;     // ComboBox6
    QString qslR;     // ComboBoxQR
    QString qslS;     // ComboBoxQS
};

// The boxes that must hold text before an entry is logged ("Entry
// incomplete" otherwise); the window marks the empty ones.
struct MissingEntry
{
    bool call = false, band = false, mode = false, power = false;
    bool any() const { return call || band || mode || power; }
};
inline MissingEntry missingForLog(const EntryPanel &e)
{
    return {e.call.isEmpty(), e.band.isEmpty(), e.mode.isEmpty(), e.power.isEmpty()};
}

// The call and grid search boxes of the main window.
struct SearchBoxes
{
    QString call; // ComboBox1
    QString grid; // ComboBox2grid
    QColor callColour;
};
