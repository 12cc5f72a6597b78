#pragma once
#include "ScriptedDialogs.h"
#include "logbook/LogBook.h"
#include "logbook/LogSaver.h"
#include "maintenance/LogMaintenance.h"
#include "search/LogSearch.h"
#include "settings/Settings.h"
#include "support/Clock.h"
#include "support/DebugSink.h"

#include <QFile>
#include <QTemporaryDir>

// A log book with the maintenance commands over a scratch folder.
struct MaintenanceFixture
{
    QTemporaryDir dir;
    ManualClock clock;
    ScriptedDialogs dialogs;
    DebugSink debug{clock};
    Settings settings{dialogs};
    LogBook book{settings, dialogs, debug};
    LogTable results;
    LogSaver saver{book, settings, dialogs, debug};
    LogSearch search{book, results, settings, debug};
    LogMaintenance maintenance{book, saver, search, settings, dialogs, debug, clock};
    int editModeRequests = 0;

    MaintenanceFixture()
    {
        settings.setProgramDirectory(dir.path());
        settings.setdefaults();
        book.keepResponsiveWhileLoading = false;
        QObject::connect(&maintenance, &LogMaintenance::editModeRequested, [this] { ++editModeRequests; });
    }
    QString path(const QString &name) const { return dir.filePath(name); }
    QString write(const QString &name, const QByteArray &bytes) const
    {
        QFile f(path(name));
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return path(name);
    }
    static QByteArray read(const QString &file)
    {
        QFile f(file);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }
    // A record as a row: call, band, mode, date, time and any further fields.
    void add(const QString &call, const QString &band, const QString &mode, const QString &date = u"2024/03/15"_qs,
             const QString &time = u"1830"_qs, std::initializer_list<std::pair<QsoField, QString>> more = {})
    {
        book.currentqso.clear();
        book.currentqso.set(QsoField::call, call);
        book.currentqso.set(QsoField::band, band);
        book.currentqso.set(QsoField::mode, mode);
        book.currentqso.set(QsoField::qso_date, date);
        book.currentqso.set(QsoField::time_on, time);
        for (const auto &[field, value] : more)
            book.currentqso.set(field, value);
        book.LoadArrayline();
    }
    QStringList column(int col) const
    {
        QStringList out;
        for (int r = 1; r <= book.logcount(); ++r)
            out << book.table().cell(r, col);
        return out;
    }
};
