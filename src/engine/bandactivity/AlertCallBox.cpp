/*
 * Derives the alert call's stored form, and the captions, colour and visibility that go with it,
 * from the typed text and the two tick boxes.
 */
#include "AlertCallBox.h"

AlertCallBox AlertCallBox::fromTyped(const QString &typed, bool lookfor, bool lookforCq)
{
    AlertCallBox b;
    b.call = typed.trimmed().toUpper().left(20);
    b.cqBoxVisible = !b.call.contains(u'*');
    b.errorColour = b.call.isEmpty() || (!lookfor && !lookforCq);
    b.toAlertCaption = b.call.isEmpty() ? QStringLiteral("To alert call") : QStringLiteral("To ") + b.call;
    b.lookforCaption = b.call.isEmpty() ? QStringLiteral("alert call") : b.call;
    b.cqCaption = QStringLiteral("CQ from ") + b.call;
    return b;
}
