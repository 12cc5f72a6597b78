#pragma once
#include <QColor>
#include <QObject>
#include <QString>
#include <array>

// The last status each sibling reported, shown by the four one-letter boxes
// of the "ZuzUrur status" panel: "C" cluster, "L" this log, "K" link, "R" radio.
class LinkStatus : public QObject
{
    Q_OBJECT
public:
    enum Box { Cluster, Log, Link, Radio, BoxCount };
    enum Status { Unknown = -1, Off = 0, Other = 1, On = 2, Connected = 3, Disconnected = 4 };

    explicit LinkStatus(QObject *parent = nullptr);

    // The box of a sender's id ("VOZErurove", "TAVLog", "TAVLink", "TAVRadio");
    // BoxCount for senders without a box.
    static Box boxOf(const QString &sender);
    static QString letter(Box box);
    static QString hint(Box box);
    static QString objectName(Box box);
    // Colours of the boxes: red, yellow, lime, and for the cluster aqua, fuchsia.
    static QColor colourOf(Box box, int status);

    // Remembers a sender's status; senders without a box are ignored.
    void setlinkstatus(const QString &sender, int status);
    int status(Box box) const { return m_status[box]; }
    QColor colour(Box box) const { return m_colour[box]; }

signals:
    void statusChanged(LinkStatus::Box box, int status, const QColor &colour);

private:
    std::array<int, BoxCount> m_status;
    std::array<QColor, BoxCount> m_colour;
};
