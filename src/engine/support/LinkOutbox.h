#pragma once
#include <QString>

// Where LAN link texts to the sibling programs go ("TAVLog," is put in front
// on the wire). The link layer's LinkSender is the real one; tests record.
class LinkOutbox
{
public:
    virtual ~LinkOutbox() = default;
    virtual void SendUDPMessage(const QString &port, const QString &text) = 0;
};
