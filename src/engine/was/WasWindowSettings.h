#pragma once
#include <QColor>
#include <QRect>
#include <QString>

// The WAS window's own settings file: the program's settings file with
// "-WAS.ini" in place of ".ini", section [WAS].
struct WasWindowSettings
{
    QRect geometry;   // x, y, width; an empty rect keeps the window's own
    QString band = QStringLiteral("20");
    QString gridFile, cardsFile; // written for the operator; the names follow the WAS call
    QColor needed, heard, worked, qsled, bandColour;
    bool stayOnTop = true;
    bool showGrid = false;
    int gridWidth = 340;

    WasWindowSettings();
    static QString pathFor(const QString &programSettingsFile);
    // A missing file keeps the defaults; false only when it cannot be read.
    bool load(const QString &path);
    bool save(const QString &path) const;
};
