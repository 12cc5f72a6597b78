#pragma once
#include "cabrillo/CabrilloLog.h"
#include "support/HelpLocation.h"

#include <QDialog>

class Dialogs;
class LogBook;
class LogSaver;
class Settings;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;

// "Cabrillo Version 2.0": the station and contest data of a contest log,
// kept in "Cabrillo.ini" and "soapbox.txt"; OK writes the header as a new
// file, "Export log" the whole log.
class TFormCabrillo : public QDialog
{
    Q_OBJECT
public:
    struct Deps
    {
        Settings &settings;
        Dialogs &dialogs;
        LogBook &log;
        LogSaver &saver; // its log filter picks the QSOs exported
    };
    explicit TFormCabrillo(const Deps &deps, QWidget *parent = nullptr);

    // The fields as they stand, and back into the boxes.
    cabrillo::Header header() const;
    void setHeader(const cabrillo::Header &h);

    void LoadCabrilloheader();
    // OK: stores the fields and writes the header file; the window closes
    // unless the save dialog was cancelled.
    void writeHeaderFile();
    // "Export log": the header, every QSO of the log (or the filter's
    // choice) and the end line, as a new file; the window stays open.
    void exportLog();

signals:
    void helpRequested(HelpTopic topic);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    bool storeFields(cabrillo::Header &h);
    // The file chosen in the save dialog, ".log" added; empty when cancelled.
    QString chooseFile(const cabrillo::Header &h);
    void reportFailure(const QString &path, const cabrillo::WriteResult &r);
    void applyLogFormat();
    void updateEncodingNote(bool written = false);

    Deps m_deps;
    cabrillo::HeaderStore m_store;
    QLineEdit *m_name = nullptr, *m_address = nullptr, *m_fileName = nullptr, *m_mycall = nullptr,
              *m_section = nullptr, *m_score = nullptr, *m_club = nullptr, *m_sent = nullptr, *m_operators = nullptr;
    QComboBox *m_contest = nullptr, *m_category = nullptr, *m_band = nullptr, *m_power = nullptr, *m_mode = nullptr,
              *m_overlay = nullptr;
    QGroupBox *m_sentGroup = nullptr;
    QSpinBox *m_logFormat = nullptr;
    QPlainTextEdit *m_soapbox = nullptr;
    QLabel *m_encoding = nullptr;
};
