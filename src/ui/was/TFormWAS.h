#pragma once
#include "was/WasWindowSettings.h"

#include <QMainWindow>
#include <QMap>

class DebugSink;
class Dialogs;
class LogBook;
class PlatformOpener;
class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QTableWidget;
class QToolButton;
class Settings;
class WasAward;

// The Worked All States window: the fifty states of one band as boxes in
// their call areas, coloured by their marks, with the award grid beside them.
class TFormWAS : public QMainWindow
{
    Q_OBJECT
public:
    struct Deps
    {
        WasAward &award;
        Settings &settings;
        Dialogs &dialogs;
        PlatformOpener &opener;
        LogBook &mainLog;
    };
    explicit TFormWAS(Deps deps, QWidget *parent = nullptr);

    // The station's dial moved: the band follows while the window is shown
    // and "Auto band change" is on.
    void followStationBand(const QString &band);
    bool autoBandChange() const;
    // The QSL card library's own call, offered by "Use MyQSLcall".
    void setMyQslCall(const QString &call) { m_myQslCall = call; }

    QToolButton *stateBox(const QString &state) const { return m_stateBoxes.value(state); }
    QString selectedState() const { return m_selected; }
    // Runs a command of the state pop-up on the selected state.
    void stateCommand(int hwq);
    // "Show QSO for" and "Show QSL card for" the selected state.
    void showQso();
    void showQslCard();

signals:
    // "Show QSO for": the main window selects and centres this log row.
    void showLogRowRequested(int row);
    // "Show QSL card for": the card library shows this card.
    void showCardRequested(const QString &cardName);
    // Closed after writing its files: they may be backed up now.
    void closedWithFiles(const QStringList &files);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildMenus();
    QWidget *buildStates();
    QWidget *buildSide();
    void redraw();
    void redrawGrid();
    void paint(QWidget *w, const QColor &colour);
    QColor markColour(int mark) const;
    void selectState(const QString &state);
    void statePopup(const QString &state, const QPoint &globalPos);
    void chooseColour(QColor &colour);
    void applyBandChoice(const QString &band);
    void setAutoBandChange(bool on);
    void useCall(const QString &call);
    void setGridShown(bool shown);
    void fillFromLog();

    Deps m_deps;
    WasWindowSettings m_window;
    QMap<QString, QToolButton *> m_stateBoxes;
    QList<QGroupBox *> m_areaBoxes;
    QComboBox *m_bandBox = nullptr;
    QMap<int, QToolButton *> m_colourButtons; // by mark
    QLineEdit *m_wasCallBox = nullptr;
    QTableWidget *m_grid = nullptr;
    QList<QLabel *> m_status;
    QAction *m_autoBand = nullptr;
    QAction *m_stayOnTop = nullptr;
    QAction *m_showGrid = nullptr;
    QAction *m_useMycall = nullptr;
    QAction *m_useQslCall = nullptr;
    QString m_selected;
    QString m_myQslCall;
    bool m_shownOnce = false;
};
