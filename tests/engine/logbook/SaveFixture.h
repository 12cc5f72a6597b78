#pragma once
#include "ScriptedDialogs.h"
#include "logbook/LogBook.h"
#include "logbook/LogSaver.h"
#include "logging/QsoLogger.h"
#include "settings/Settings.h"
#include "support/Clock.h"
#include "support/DebugSink.h"

#include <QFile>
#include <QTemporaryDir>

// A log book with its saver over a scratch folder.
struct SaveFixture
{
    QTemporaryDir dir;
    ManualClock clock;
    ScriptedDialogs dialogs;
    DebugSink debug{clock};
    Settings settings{dialogs};
    LogBook book{settings, dialogs, debug};
    LogSaver saver{book, settings, dialogs, debug};
    QsoLogger logger{book, settings};

    SaveFixture()
    {
        settings.setProgramDirectory(dir.path());
        settings.setdefaults();
        book.keepResponsiveWhileLoading = false;
    }
    QString path(const QString &name) const { return dir.filePath(name); }
    LogBook::LoadOutcome load(const QString &file)
    {
        book.setCurrentlogfile(file);
        return book.LoadArray();
    }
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
    void addQso(const QString &call, const QString &band = QStringLiteral("20"))
    {
        book.currentqso.clear();
        book.currentqso.set(QsoField::call, call);
        book.currentqso.set(QsoField::band, band);
        book.currentqso.set(QsoField::mode, u"FT8");
        book.LoadArrayline();
    }
};

inline const QString kLogData = QStringLiteral(TAV_TEST_DATA) + "/logs/";
