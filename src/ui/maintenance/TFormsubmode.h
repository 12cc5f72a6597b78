#pragma once
#include "maintenance/SubmodeChoice.h"
#include "support/HelpLocation.h"

#include <QDialog>
#include <functional>

class LogBook;
class LogMaintenance;
class Settings;
class QComboBox;

// "Select mode and submode?": picks a mode and a submode, keeps new pairs in
// the mode list and its file, and hands the pair to "Add submode".
class TFormsubmode : public QDialog
{
    Q_OBJECT
public:
    struct Deps
    {
        LogBook &log;                // its mode list
        LogMaintenance &maintenance; // the files folder of the mode list
        Settings &settings;
    };
    // `mainModeItems`: the main window's mode box, read each time the dialog shows.
    TFormsubmode(const Deps &deps, std::function<QStringList()> mainModeItems, QWidget *parent = nullptr);

    const SubmodeChoice &choice() const { return m_choice; }
    void done(int result) override;

signals:
    // F1: help on this window is wanted.
    void helpRequested(HelpTopic topic);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void takeMode();
    void takeSubmode();
    void refreshItems();

    Deps m_deps;
    std::function<QStringList()> m_mainModeItems;
    SubmodeChoice m_choice;
    QComboBox *m_mode = nullptr;    // ComboBoxmode
    QComboBox *m_submode = nullptr; // ComboBoxsubmode
};
