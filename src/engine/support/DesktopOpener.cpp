/*
 * Opens an address through Qt's desktop services and returns their result.
 */
#include "DesktopOpener.h"
#include <QDesktopServices>

bool DesktopOpener::openUrl(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}
