#pragma once
#include "LogFixture.h"
#include "logbook/LogSaver.h"
#include "maintenance/LogMaintenance.h"
#include "search/LogSearch.h"

// A log book with the maintenance commands over a scratch folder.
struct MaintenanceFixture : LogFixture
{
    LogTable results;
    LogSaver saver{book, settings, dialogs, debug};
    LogSearch search{book, results, settings, debug};
    LogMaintenance maintenance{book, saver, search, settings, dialogs, debug, clock};
    int editModeRequests = 0;

    MaintenanceFixture()
    {
        QObject::connect(&maintenance, &LogMaintenance::editModeRequested, [this] { ++editModeRequests; });
    }
    using LogFixture::add;
    // A record as a row: call, band, mode, date, time and any further fields.
    void add(const QString &call, const QString &band, const QString &mode, const QString &date = u"2024/03/15"_qs,
             const QString &time = u"1830"_qs, tavtest::Fields more = {})
    {
        QsoRecord q = tavtest::qso({{QsoField::call, call},
                                    {QsoField::band, band},
                                    {QsoField::mode, mode},
                                    {QsoField::qso_date, date},
                                    {QsoField::time_on, time}});
        for (const auto &[field, value] : more)
            q.set(field, value);
        add(q);
    }
};
