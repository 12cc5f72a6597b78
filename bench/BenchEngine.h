#pragma once
#include "Engine.h"
#include "station/DatagramRecording.h"
#include "support/Clock.h"
#include "support/Dialogs.h"
#include "support/PlatformOpener.h"

#include <QTemporaryDir>
#include <cstdio>

// The whole engine on a scratch program folder, station Q7ABC, with nobody
// to answer its questions and no desktop to open anything on.
struct BenchEngine
{
    struct NoOpener : PlatformOpener
    {
        bool openUrl(const QUrl &) override { return true; }
    };

    QTemporaryDir dir;
    SilentDialogs dialogs;
    NoOpener opener;
    Engine engine;

    explicit BenchEngine(Clock &clock) : engine(dir.path(), clock, dialogs, opener)
    {
        engine.settings.setText(u"Station", u"Mycall", QStringLiteral("Q7ABC"));
        engine.debug.setKeepRecent(false); // as the program runs
    }
};

// The datagrams of a recording made by tavbandgen; false (and a line on
// stderr) when the file cannot be read.
inline bool readDatagrams(const QString &path, QList<QByteArray> &datagrams)
{
    QString error;
    if (DatagramRecording::read(path, datagrams, &error))
        return true;
    std::fprintf(stderr, "tavbench: %s: %s\n", qPrintable(path), qPrintable(error));
    return false;
}
