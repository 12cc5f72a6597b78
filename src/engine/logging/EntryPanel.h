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

// The call and grid search boxes of the main window.
struct SearchBoxes
{
    QString call; // ComboBox1
    QString grid; // ComboBox2grid
    QColor callColour;
};
