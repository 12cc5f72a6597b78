/*
 * Passes band and mode edits to the station and keeps the two search flags in the settings,
 * holding no copy of either, so each getter reads the current value. Setters drop a value that
 * changes nothing, then store, then signal. Changes reported by the station go out through the
 * same signals as edits made here.
 */
#include "ActivityBoxes.h"
#include "settings/Settings.h"
#include "station/StationInterface.h"

ActivityBoxes::ActivityBoxes(StationInterface &station, Settings &settings, QObject *parent)
    : QObject(parent), m_station(station), m_settings(settings)
{
    // A Status on another band or with a mode moves the boxes too.
    connect(&station, &StationInterface::bandChanged, this, &ActivityBoxes::bandChanged);
    connect(&station, &StationInterface::modeSet, this,
            [this](const QString &mode, const QString &, const QString &) { emit modeChanged(mode); });
}

QString ActivityBoxes::band() const { return m_station.state().bandbox; }
QString ActivityBoxes::mode() const { return m_station.state().modebox; }

void ActivityBoxes::setBand(const QString &band)
{
    // Cleaned before comparing, so " 20m " over "20m" counts as no change and sends nothing.
    const QString b = band.trimmed().left(6);
    if (b == this->band())
        return;
    m_station.setBandBox(b);
    emit bandChanged(b);
}

void ActivityBoxes::setMode(const QString &mode)
{
    const QString m = mode.trimmed().left(20);
    if (m == this->mode())
        return;
    m_station.setModeBox(m);
    emit modeChanged(m);
}

bool ActivityBoxes::byBand() const { return m_settings.flag(keys::searchByBand); }
bool ActivityBoxes::byMode() const { return m_settings.flag(keys::searchByMode); }

void ActivityBoxes::setByBand(bool on)
{
    // Switching on goes ahead even if the flag is already set while the other is set too, so a
    // stored pair of ticks is brought back to one.
    if (on == byBand() && (!on || !byMode()))
        return;
    m_settings.setFlag(keys::searchByBand, on);
    if (on)
        m_settings.setFlag(keys::searchByMode, false);
    emit searchFlagsChanged(byBand(), byMode());
}

void ActivityBoxes::setByMode(bool on)
{
    if (on == byMode() && (!on || !byBand()))
        return;
    m_settings.setFlag(keys::searchByMode, on);
    if (on)
        m_settings.setFlag(keys::searchByBand, false);
    emit searchFlagsChanged(byBand(), byMode());
}
