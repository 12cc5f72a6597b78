#pragma once
#include <QObject>
#include <QString>

class Settings;
class StationInterface;

// The band and mode the windows show and the log search's "by band" /
// "by mode" flags. The band activity window and its twins in the main window
// follow this one object, so they stay equal without calling each other.
class ActivityBoxes : public QObject
{
    Q_OBJECT
public:
    ActivityBoxes(StationInterface &station, Settings &settings, QObject *parent = nullptr);

    QString band() const;
    QString mode() const;
    // Typed or chosen in a band or mode box.
    void setBand(const QString &band);
    void setMode(const QString &mode);

    bool byBand() const;
    bool byMode() const;
    // Ticking one unticks the other.
    void setByBand(bool on);
    void setByMode(bool on);

signals:
    void bandChanged(const QString &band);
    void modeChanged(const QString &mode);
    void searchFlagsChanged(bool byBand, bool byMode);

private:
    StationInterface &m_station;
    Settings &m_settings;
};
