/*
 * Maps sender ids to four boxes and keeps a status number and a colour for each. setlinkstatus
 * finds the box with boxOf, stores the number, gets the colour from colourOf and announces both
 * through statusChanged.
 */
#include "LinkStatus.h"

LinkStatus::LinkStatus(QObject *parent) : QObject(parent)
{
    m_status.fill(Unknown);
    m_colour.fill(QColor(Qt::red));
    // The log itself is running.
    m_colour[Log] = QColor(0x00, 0xff, 0x00);
}

LinkStatus::Box LinkStatus::boxOf(const QString &sender)
{
    // The comparison respects case, so "tavlink" has no box.
    if (sender == QLatin1String("VOZErurove"))
        return Cluster;
    if (sender == QLatin1String("TAVLog"))
        return Log;
    if (sender == QLatin1String("TAVLink"))
        return Link;
    if (sender == QLatin1String("TAVRadio"))
        return Radio;
    return BoxCount;
}

QString LinkStatus::letter(Box box)
{
    // The entries follow the order of the enum Box, as do those of the arrays in hint and
    // objectName.
    static const char *letters[BoxCount] = {"C", "L", "K", "R"};
    return box < BoxCount ? QString::fromLatin1(letters[box]) : QString();
}

QString LinkStatus::hint(Box box)
{
    static const char *hints[BoxCount] = {"TAV Cluster active", "TAV Log active", "TAV Link active", ""};
    return box < BoxCount ? QString::fromLatin1(hints[box]) : QString();
}

QString LinkStatus::objectName(Box box)
{
    static const char *names[BoxCount] = {"Edittavcluster", "Edittavlog", "Edittavlink", "Edittavradio"};
    return box < BoxCount ? QString::fromLatin1(names[box]) : QString();
}

QColor LinkStatus::colourOf(Box box, int status)
{
    switch (status) {
    case Off:
        return QColor(Qt::red);
    case Other:
        return QColor(Qt::yellow);
    case On:
        return QColor(0x00, 0xff, 0x00); // lime
    case Connected:
        // Only the cluster box has colours for 3 and 4; the other boxes get an invalid colour.
        if (box == Cluster)
            return QColor(Qt::cyan); // aqua
        break;
    case Disconnected:
        if (box == Cluster)
            return QColor(Qt::magenta); // fuchsia
        break;
    default:
        break;
    }
    return {};
}

void LinkStatus::setlinkstatus(const QString &sender, int status)
{
    const Box box = boxOf(sender);
    if (box == BoxCount)
        return;
    m_status[box] = status;
    // A status without a colour keeps the old one: Radio reporting 3 after 2 has status 3 and
    // stays lime.
    const QColor c = colourOf(box, status);
    if (c.isValid())
        m_colour[box] = c;
    emit statusChanged(box, status, m_colour[box]);
}
