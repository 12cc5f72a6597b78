#pragma once
#include "bandactivity/FilterTicks.h"

#include <QGroupBox>
#include <QMap>

class BandActivity;
class Dialogs;
class Settings;
class QCheckBox;
class QSpinBox;

// The scroll buttons of the band activity table, in their order.
enum class ScrollCommand : int { FirstPage, PageUp, UpOne, DownOne, PageDown, LastPage };

// "Display scrolling and filter": the six buttons that move the band activity
// table and the display filter boxes with their tick rules.
class FilterGroup : public QGroupBox
{
    Q_OBJECT
public:
    struct Deps
    {
        BandActivity &band; // its display filter
        Settings &settings;
        Dialogs &dialogs;
    };
    FilterGroup(const Deps &deps, QWidget *parent = nullptr);

    QCheckBox *box(filterticks::Box b) const { return m_boxes.value(int(b)); }
    // "To " + own call and "To " + alert call.
    void setCaptions(const QString &mycall, const QString &toAlertCaption);

signals:
    void scrollRequested(ScrollCommand command);
    void filterChanged();

private:
    void clicked(filterticks::Box b, bool ticked);
    void show(const filterticks::Boxes &boxes);

    Deps m_deps;
    filterticks::Boxes m_state;
    QMap<int, QCheckBox *> m_boxes;
    QSpinBox *m_db = nullptr; // SpinEdit1
};
