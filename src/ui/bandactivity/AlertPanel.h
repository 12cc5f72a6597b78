#pragma once
#include <QColor>
#include <QWidget>

class BandActivity;
class Dialogs;
class PlatformOpener;
class Settings;
class StationInterface;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QMenu;

// The alert groups of the band activity window: any decode, new grid, grid
// alert and ignore list; the alert grid; the alert call with its list files.
class AlertPanel : public QWidget
{
    Q_OBJECT
public:
    struct Deps
    {
        BandActivity &band; // the alert lists and rules
        StationInterface &station; // the band and mode that pick the lists
        Settings &settings;
        Dialogs &dialogs;
        PlatformOpener &opener; // opens the list files
    };
    AlertPanel(const Deps &deps, QWidget *parent = nullptr);

    QComboBox *alertCallBox() const { return m_alertCall; }
    QComboBox *alertGridBox() const { return m_alertGrid; }
    QComboBox *ignoreBox() const { return m_ignore; }
    QMenu *alertCallMenu() const { return m_alertMenu; }

    // Boxes and captions from the settings (the window's show).
    void fromSettings();
    // The alert call box's list from the engine's list (after a band change).
    void showAlertList();
    // The alert call typed or copied in: stored, captions and colours follow.
    void setAlertCall(const QString &call);
    void setAlertGrid(const QString &grid);
    void addIgnoreCall(const QString &call);
    QString toAlertCaption() const;

signals:
    void alertCallChanged(const QString &toAlertCaption);
    void repaintRequested();
    // The alert call box's pop-up holds its own items; others may follow.
    void alertMenuFilled(QMenu *menu);

private:
    void alertCallTyped(const QString &text);
    void refreshAlertCallBox();
    void buildAlertMenu();
    QString bandListPath() const;
    bool askSure();
    QString filesFolder() const;
    QColor errorColour() const;

    Deps m_deps;
    QGroupBox *m_anyGroup = nullptr;   // "Any FT8 rx alerts"
    QCheckBox *m_anyRx = nullptr;      // CheckBox3
    QCheckBox *m_newGrid = nullptr;    // CheckBox5
    QCheckBox *m_newDxcc = nullptr;    // the "New DXCC" cue
    QCheckBox *m_gridAlert = nullptr;  // CheckBoxgridalert
    QCheckBox *m_ignoreOn = nullptr;   // CheckBoxignorecalls
    QComboBox *m_ignore = nullptr;     // ComboBoxignorecalls
    QComboBox *m_alertGrid = nullptr;  // ComboBoxgrid
    QComboBox *m_alertCall = nullptr;  // ComboBoxAlertcall
    QCheckBox *m_lookfor = nullptr;    // CheckBox1
    QCheckBox *m_lookforCq = nullptr;  // CheckBox2
    QCheckBox *m_cqReply = nullptr;    // CheckBox4
    QMenu *m_alertMenu = nullptr;
};
