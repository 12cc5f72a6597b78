#pragma once
#include "station/ProgramChoice.h"

#include <QFont>
#include <QPointer>
#include <QWidget>
#include <functional>

class BandActivity;
class ClickEdit;
class Dialogs;
class FalseCalls;
class LinkOutbox;
class LinkProcessor;
class LogBook;
class PlatformOpener;
class ProgramSession;
class QslCardCreator;
class Settings;
class SettingsBinder;
class SoundModule;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

// The settings window: seven pages of controls, each bound to one setting or
// to one of the few values that live only while the program runs. Showing
// it fills the controls and changes nothing; only the operator's own changes
// act, at once, and "Save" writes them to the settings file.
class TFormSettings : public QWidget
{
    Q_OBJECT
public:
    struct Deps
    {
        Settings &settings;
        LogBook &log;
        LinkProcessor &link; // the contest switch, the radio port, the contest log
        LinkOutbox &outbox;  // messages to the cluster and radio programs
        BandActivity &band;  // report levels, frequency window, maritime marker
        ProgramChoice &program;
        FalseCalls &falseCalls;
        ProgramSession &session; // "Load"
        SoundModule &sounds;
        Dialogs &dialogs;
        PlatformOpener &opener;
        // "Save": the settings file written (the windows keep their layout first).
        std::function<bool()> saveSettings = {};
        // "Load": the settings file read and applied (the main window's load).
        std::function<void()> loadSettings = {};
        // The contest backup log, kept by the backups; until they are
        // connected, the window keeps it itself.
        std::function<QString()> contestBackupLog = {};
        std::function<void(const QString &)> setContestBackupLog = {};
        // The desktop's volume mixer; empty when there is none.
        std::function<QString()> findVolumeMixer = {};
    };
    explicit TFormSettings(const Deps &deps, QWidget *parent = nullptr);
    ~TFormSettings() override;

    enum Page { Controls, Files, Colours, BandActivityPage, Internet, Qsl, Directories, PageCount };
    int currentPage() const;

    // Fonts of the window's "Fonts" group; the ones stored in the settings go there too.
    enum class FontTarget { LogPage, GridList, CallsHeard, GridsHeard, BandActivity, SecondLog, TestAndDebug };

    // Runs the program's log picker of the "Files" page (the main window's
    // log commands use the same one).
    void pickProgramLog(ProgramChoice::Program program);
    // Fills the "Internet addresses" page from the Internet menu's entries.
    void SetupURLs();
    // Before the settings are written: the window's place and size are kept.
    void rememberGeometry();
    void setSaveSettings(std::function<bool()> save) { m_deps.saveSettings = std::move(save); }
    void setLoadSettings(std::function<void()> load) { m_deps.loadSettings = std::move(load); }
    // The seam of the contest backup log (the backups keep it).
    void setContestBackupLog(std::function<QString()> get, std::function<void(const QString &)> set)
    {
        m_deps.contestBackupLog = std::move(get);
        m_deps.setContestBackupLog = std::move(set);
    }
    // The QSL card whose comments and notice the QSL page sets.
    void setCardCreator(QslCardCreator *creator) { m_cardCreator = creator; }

public slots:
    // Selects page p (0 to 6) and shows the window.
    void OpenSettingsPanel(int p);

signals:
    // A font chosen in the "Fonts" group: the windows that show it take it.
    void fontChosen(TFormSettings::FontTarget target, const QFont &font);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QWidget *buildControlsPage();
    QWidget *buildFilesPage();
    QWidget *buildColoursPage();
    QWidget *buildActivityPage();
    QWidget *buildInternetPage();
    QWidget *buildQslPage();
    QWidget *buildDirectoriesPage();
    QWidget *buildBottomBar();
    void pageChanged(int page);
    void fillControls();
    // A box whose click opens a file dialog; `apply` gets the chosen path.
    void onPick(ClickEdit *box, const QString &title, std::function<QString()> startIn, const QString &filter,
                std::function<void(const QString &)> apply);
    void chooseFont(FontTarget target);
    void showColourValue(const QColor &colour);
    void paintPortBox(QLineEdit *box);
    void fillFalseCalls();
    void startVolumeMixer();
    void resetUrls();

    Deps m_deps;
    SettingsBinder *m_bind = nullptr;
    QTabWidget *m_tabs = nullptr;
    QPushButton *m_resetUrls = nullptr;
    bool m_geometryRestored = false;

    // Controls the window itself follows.
    QButtonGroup *m_program = nullptr; // RadioGroup2
    QCheckBox *m_contest = nullptr;    // CheckBox19
    QCheckBox *m_manualDx = nullptr;   // CheckBox6
    QGroupBox *m_colourValueGroup = nullptr;
    QLineEdit *m_colourValue = nullptr; // Edit26
    QComboBox *m_falseCalls = nullptr;  // ComboBoxFalseCalls
    QList<QLineEdit *> m_portBoxes;
    QList<QGroupBox *> m_urlGroups;
    QList<QLineEdit *> m_urlBoxes;
    QList<ClickEdit *> m_cardColourBoxes;
    QLineEdit *m_special = nullptr; // Edit48

    // Values of this run with no setting of their own.
    QString m_contestBackupLog;
    QFont m_activityFont;
    QFont m_debugFont;
    int m_lastColour = 0;
    QString m_noticeText;
    QslCardCreator *m_cardCreator = nullptr;
};
