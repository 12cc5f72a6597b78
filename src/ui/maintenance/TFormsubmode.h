#pragma once
#include "maintenance/SubmodeChoice.h"

#include <QDialog>
#include <functional>

class Engine;
class QComboBox;

// "Select mode and submode?": picks a mode and a submode, keeps new pairs in
// the mode list and its file, and hands the pair to "Add submode".
class TFormsubmode : public QDialog
{
    Q_OBJECT
public:
    // `mainModeItems`: the main window's mode box, read each time the dialog shows.
    TFormsubmode(Engine &engine, std::function<QStringList()> mainModeItems, QWidget *parent = nullptr);

    const SubmodeChoice &choice() const { return m_choice; }
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void takeMode();
    void takeSubmode();
    void refreshItems();

    Engine &m_engine;
    std::function<QStringList()> m_mainModeItems;
    SubmodeChoice m_choice;
    QComboBox *m_mode = nullptr;    // ComboBoxmode
    QComboBox *m_submode = nullptr; // ComboBoxsubmode
};
