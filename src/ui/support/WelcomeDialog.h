#pragma once
#include <QDialog>

class Dialogs;
class LogBook;
class ProgramChoice;
class QComboBox;
class QLabel;
class QLineEdit;
class Settings;
class UdpListener;

// "Welcome": shown on a first start beside the getting-started help. Asks for
// the station's call, grid and power, offers the station programs' logs it
// finds, and says how to point WSJT-X at this program. OK stores the answers
// where the settings window keeps them; Cancel changes nothing.
class WelcomeDialog : public QDialog
{
    Q_OBJECT
public:
    struct Deps
    {
        Settings &settings;
        ProgramChoice &program;
        LogBook &log;
        Dialogs &dialogs;            // "Browse"
        const UdpListener &listener; // the port named in the set-up text
    };
    explicit WelcomeDialog(const Deps &deps, QWidget *parent = nullptr);

    // Where the station programs' data folders are looked for; the user's home unless set.
    void setHomeFolder(const QString &home) { m_home = home; }

    // Fills the dialog from the settings and the logs found now, and shows it
    // without waiting for the answer.
    void start();

    void accept() override;

signals:
    // A chosen log became the current log and was loaded.
    void logLoaded();

private:
    void browse();
    // Selects the log, adding it to the list first when it is not there.
    void chooseLog(const QString &path, int program, const QString &caption);
    void refuse(const QString &why);

    Deps m_deps;
    QString m_home;
    QLineEdit *m_call = nullptr;
    QLineEdit *m_grid = nullptr;
    QLineEdit *m_power = nullptr;
    QComboBox *m_logs = nullptr;
    QLabel *m_logNote = nullptr;
    QLabel *m_udp = nullptr;
    QLabel *m_error = nullptr;
};
