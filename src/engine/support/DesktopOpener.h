#pragma once
#include "PlatformOpener.h"

// Hands addresses and files to the desktop (xdg-open and friends).
class DesktopOpener final : public PlatformOpener
{
public:
    bool openUrl(const QUrl &url) override;
};
