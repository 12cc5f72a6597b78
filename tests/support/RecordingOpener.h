#pragma once
#include "support/PlatformOpener.h"
#include <QList>

// Remembers what the program asked the desktop to open.
class RecordingOpener : public PlatformOpener
{
public:
    QList<QUrl> opened;
    bool openUrl(const QUrl &url) override
    {
        opened << url;
        return true;
    }
};
