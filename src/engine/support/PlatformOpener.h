#pragma once
#include <QString>
#include <QUrl>

// The platform's "open" action: the browser on an address, the text editor on
// a file, the help viewer on a page. Tests record the requests instead.
class PlatformOpener
{
public:
    virtual ~PlatformOpener() = default;
    virtual bool openUrl(const QUrl &url) = 0;
};
