#pragma once
#include "support/HelpLocation.h"
#include "twologs/ColumnPresets.h"
#include "twologs/TwoLogs.h"

#include <QMainWindow>

class PlatformOpener;
class QAction;
class QCheckBox;
class QComboBox;
class QMenu;
class QSpinBox;
class QSplitter;
class Settings;
class TwoLogPane;

// The two-log window: the First log above, the Second log below, compared,
// merged and saved by the TwoLogs engine object.
class TForm2logs : public QMainWindow
{
    Q_OBJECT
public:
    struct Deps
    {
        TwoLogs &logs;
        Settings &settings;
        PlatformOpener &opener;
    };
    explicit TForm2logs(Deps deps, QWidget *parent = nullptr);

    TwoLogPane *firstPane() const { return m_firstPane; }
    TwoLogPane *secondPane() const { return m_secondPane; }
    // Where the import and ALL.txt commands go.
    QMenu *allTxtMenu() const;
    QMenu *importMenu() const;
    QMenu *firstLogPopup() const { return m_firstLogPopup; }
    int lookbackLines() const;
    bool showInternals() const;
    // The column set an import shows: widths back to their defaults, the
    // preset's columns shown, the others hidden (in both tables).
    void applyPreset(ColumnPreset preset);

signals:
    void helpRequested(HelpTopic topic);
    // First log › "Import from ZuzUrur log": the import tools answer it.
    void importFirstLogLinkRequested();
    // Records › "Adjust data elements" of either log: the adjustment window takes that table.
    void dataElementsRequested(LogSide side);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildControls(QWidget *central);
    void buildFirstLogMenu();
    void buildSecondLogMenu();
    void buildToolsMenu();
    void buildColumnsMenu();
    void buildSecondLogPopup();
    void buildFirstLogPopup();
    void firstShow();
    void applyStoredSettings();
    void keepSettings();
    void showColumns(const QList<int> &columns, bool shown);
    void setStayOnTop(bool on);
    void findInFirstLog();
    void editFile(LogSide side);
    TwoLogPane *pane(LogSide side) const;

    Deps m;
    TwoLogPane *m_firstPane = nullptr;
    TwoLogPane *m_secondPane = nullptr;
    QSplitter *m_splitter = nullptr;
    QCheckBox *m_moveInSync = nullptr;
    QCheckBox *m_showComparedQso = nullptr;
    QCheckBox *m_showInternals = nullptr;
    QSpinBox *m_lookbackLines = nullptr;
    QSpinBox *m_allTxtTolerance = nullptr;
    QComboBox *m_findInFirstLog = nullptr;
    QAction *m_autoOpenLogs = nullptr;
    QAction *m_stayOnTop = nullptr;
    QAction *m_qsoEndTime = nullptr;
    QMenu *m_columnsMenu = nullptr;
    QMenu *m_secondLogPopup = nullptr;
    QMenu *m_firstLogPopup = nullptr;
    bool m_shown = false;
};
