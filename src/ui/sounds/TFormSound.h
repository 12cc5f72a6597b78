#pragma once
#include <QDialog>

class QCheckBox;
class QLabel;
class QTableWidget;
class SoundModule;

// "Sounds Menu": the sound table with the master switch; a cue can be tried
// from here. Hidden in normal use; the module plays without it.
class TFormSound : public QDialog
{
    Q_OBJECT
public:
    explicit TFormSound(SoundModule &sounds, QWidget *parent = nullptr);

    QCheckBox *onBox() const { return m_on; }
    QTableWidget *tableView() const { return m_table; }
    // Fills the table from the module (file names and whether they exist).
    void refresh();
    // Tries the selected entry, as its "Play" button does.
    void playSelected();

protected:
    void showEvent(QShowEvent *event) override;

private:
    SoundModule &m_sounds;
    QCheckBox *m_on;
    QTableWidget *m_table;
    QLabel *m_folder;
};
