#pragma once
#include "maintenance/DataElements.h"
#include "support/HelpLocation.h"

#include <QWidget>

class LogBook;
class QCheckBox;
class QComboBox;
class QGroupBox;

// "Global data adjust": changes band, mode, power, own call, grid or IOTA in
// every record of the table it was last handed, and moves satellite names and
// park references out of the comments. Lives for the whole run; closing hides it.
class TFormdataelements : public QWidget
{
    Q_OBJECT
public:
    struct Deps
    {
        Settings &settings;
        Dialogs &dialogs;
        LogBook &log; // its current QSO fills the boxes
    };
    // `bandItems`: the bands the band boxes offer.
    explicit TFormdataelements(Deps deps, const QStringList &bandItems = {}, QWidget *parent = nullptr);

    // The next "Adjust" works on `target`; the window shows when hidden.
    void Adjustrecords(AdjustTarget target);
    // "Adjust": the rows adjusted, -1 when nothing was done.
    int adjust();
    // The options and texts as the boxes hold them now.
    DataAdjustment adjustment() const;
    void rememberGeometry();

signals:
    void helpRequested(HelpTopic topic);

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void syncGroups();
    void remembers(QComboBox *box);

    Deps m;
    DataElementAdjuster m_adjuster;
    bool m_placed = false;
    QCheckBox *m_band = nullptr, *m_power = nullptr, *m_mode = nullptr, *m_call = nullptr, *m_iota = nullptr,
              *m_mygrid = nullptr, *m_sat = nullptr, *m_park = nullptr;
    QGroupBox *m_bandGroup = nullptr, *m_powerGroup = nullptr, *m_modeGroup = nullptr, *m_callGroup = nullptr,
              *m_iotaGroup = nullptr, *m_mygridGroup = nullptr;
    QComboBox *m_bandCurrent = nullptr, *m_bandNew = nullptr, *m_powerCurrent = nullptr, *m_powerNew = nullptr,
              *m_modeCurrent = nullptr, *m_modeNew = nullptr, *m_submode = nullptr, *m_callBox = nullptr,
              *m_iotaBox = nullptr, *m_mygridBox = nullptr, *m_satBox = nullptr;
};
