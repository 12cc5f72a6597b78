#pragma once
#include "map/MapGrids.h"
#include "map/MapWindowSettings.h"

#include <QMainWindow>
#include <QTimer>

class BandActivity;
class Dialogs;
class LogBook;
class MainTimer;
class MapView;
class Settings;
class QAction;
class QGroupBox;
class QLabel;

// "DX map": one map picture stretched over the window. On a world map that
// spans the globe edge to edge the log's worked grid squares are drawn in
// their band's colour and the squares heard on the air are outlined.
class TFormMap : public QMainWindow
{
    Q_OBJECT
public:
    struct Deps
    {
        Settings &settings;
        Dialogs &dialogs;
        LogBook &log;
        BandActivity &band; // its grids heard list
        MainTimer &timer;
        QString worldMap = MapWindowSettings::kWorldMap;
    };
    explicit TFormMap(const Deps &deps, QWidget *parent = nullptr);

    // Map › Open: asks for a picture in the Maps folder and shows it.
    void openMap();
    // Shows `mapfile`'s picture (the world map while none is chosen); false
    // when it cannot be read, which is reported and leaves the old picture.
    bool loadMap();

    const MapWindowSettings &state() const { return m_state; }
    MapView *view() const { return m_view; }
    // Draws the worked and heard squares as they stand now.
    void refreshGrids();

    // The window's place and map, into its settings file (at program end).
    void rememberState();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildMenus();
    void applyOptions();
    void refreshWorked();
    void countSlice();
    void showWorked();
    void refreshHeard();
    void updateStatus();

    Deps m_deps;
    MapWindowSettings m_state;
    QString m_shownPicture;
    bool m_shownOnce = false;
    bool m_gridsPossible = false; // the shown map is equirectangular
    // The worked squares: counted whole after a load or an edit, row by row
    // for the QSOs appended since the last count.
    mapgrids::WorkedSquareCounter m_counter;
    bool m_recount = true;
    int m_appendedFrom = 0, m_appendedTo = 0; // log rows not counted yet; 0 for none
    bool m_shownWorked = false; // the view shows the counted squares
    int m_countedTo = 0;        // rows counted so far of a whole count
    QTimer m_countTimer;        // the next slice of a whole count
    int m_workedCount = 0, m_heardCount = 0;
    QString m_hovered;
    MapView *m_view = nullptr;
    QGroupBox *m_frame = nullptr;
    QLabel *m_status = nullptr;
    QAction *m_showWorked = nullptr, *m_showHeard = nullptr, *m_equirectangular = nullptr;
};
