#pragma once
#include "LogFixture.h"
#include "logbook/LogSaver.h"

// A log book with its saver over a scratch folder.
struct SaveFixture : LogFixture
{
    LogSaver saver{book, settings, dialogs, debug};

    void addQso(const QString &call, const QString &band = QStringLiteral("20"))
    {
        add({{QsoField::call, call}, {QsoField::band, band}, {QsoField::mode, QStringLiteral("FT8")}});
    }
};

inline const QString kLogData = tavtest::dataFile(QStringLiteral("logs/"));
