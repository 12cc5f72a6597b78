#pragma once
#include <QString>

// What the alert call box and its neighbours show for a typed alert call.
struct AlertCallBox
{
    QString call;           // stored as [Activity] "Alert call": trimmed, upper case, at most 20
    bool cqBoxVisible;      // "CQ from" makes no sense for a pattern with "*"
    bool errorColour;       // empty, or neither "alert call" nor "CQ from" ticked
    QString toAlertCaption; // the "To alert call" filter box
    QString lookforCaption; // CheckBox1
    QString cqCaption;      // CheckBox2

    static AlertCallBox fromTyped(const QString &typed, bool lookfor, bool lookforCq);
};
