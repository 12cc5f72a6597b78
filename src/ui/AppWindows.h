#pragma once
#include "bandactivity/TFormUDP.h"

#include <QObject>
#include <memory>

class Engine;
class WindowDialogs;
class TForm1;
class TFormUserdialog;
class TFormconfirm;
class TAboutBox;
class TFormSettings;
class TFormsecondlog;
class TForm2logs;
class TFormLogStats;
class TFormchart;
class HelpWindow;
class WelcomeDialog;
class QWidget;

// Every window of the program, created once in the program's order with the
// main window first, and alive until the process ends.
class AppWindows : public QObject
{
    Q_OBJECT
public:
    // `dialogs` gets the dialog windows attached; tests pass none and script the engine's dialogs.
    // `multicastGroup`: a group given on the command line, over the settings' one (null: none given).
    AppWindows(Engine &engine, WindowDialogs *dialogs, quint16 udpPort, QObject *parent = nullptr,
               const QString &multicastGroup = QString());
    ~AppWindows() override;

    TForm1 *main() const { return m_main; }
    TFormUserdialog *userDialog() const { return m_userDialog; }
    TFormconfirm *confirm() const { return m_confirm; }
    TFormSettings *settings() const { return m_settings; }
    HelpWindow *help() const { return m_help; }
    WelcomeDialog *welcome() const { return m_welcome; }
    TFormsecondlog *secondLog() const { return m_secondLog; }
    TForm2logs *twoLogs() const { return m_twoLogs; }
    TFormLogStats *statistics() const { return m_stats; }
    TFormchart *chart() const { return m_chart; }
    class TFormqsl *qslCreator() const { return m_qsl; }
    class TFormEmail *email() const { return m_email; }
    class TFormdataelements *dataElements() const { return m_dataElements; }
    QWidget *window(const QString &objectName) const;

    // What the band activity window is given of the engine (also for tests
    // that show that window alone).
    static TFormUDP::Deps bandWindowDeps(Engine &engine);

    void show();
    void shutdownWithoutQuestions();

private:
    void wireSearchMenus(TFormUDP *band);
    void wireSecondLog();
    void wireStatistics();
    void wireWas(TFormUDP *band);
    void wireIndexCards(TFormUDP *band);
    void wireQslCreator();
    void wireQslCards(class TFormDebug *debug);
    void wireTwoLogs();
    void wireDataElements();
    void wireSettingsWindow(TFormUDP *band, class TFormDebug *debug);
    void wireHelp(class TFormsubmode *submode, class TFormFilter *filter, class TFormcombinedparametersearch *combined);

    Engine &m_engine;
    WindowDialogs *m_dialogs;
    TForm1 *m_main = nullptr;
    TFormUserdialog *m_userDialog = nullptr;
    TFormconfirm *m_confirm = nullptr;
    TAboutBox *m_about = nullptr;
    TFormSettings *m_settings = nullptr;
    HelpWindow *m_help = nullptr;
    WelcomeDialog *m_welcome = nullptr;
    TFormsecondlog *m_secondLog = nullptr;
    TFormLogStats *m_stats = nullptr;
    TFormchart *m_chart = nullptr;
    class TFormWAS *m_was = nullptr;
    class TFormIndexCArds *m_indexCards = nullptr;
    class TFormqsl *m_qsl = nullptr;
    class TFormEmail *m_email = nullptr;
    class TFormqslCArds *m_qslCards = nullptr;
    class TFormdataelements *m_dataElements = nullptr;
    TForm2logs *m_twoLogs = nullptr;
    quint16 m_udpPort = 0;
    QString m_multicastGroup;
    std::vector<QWidget *> m_windows; // in creation order, the main window first
};
