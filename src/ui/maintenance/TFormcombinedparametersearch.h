#pragma once
#include "support/HelpLocation.h"

#include <QColor>
#include <QWidget>

class Dialogs;
class LogBook;
class LogMaintenance;
class Settings;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QLineEdit;

// "Combined Find (AND)": lists in the search results table the records for
// which every chosen criterion holds.
class TFormcombinedparametersearch : public QWidget
{
    Q_OBJECT
public:
    struct Deps
    {
        LogBook &log;
        LogMaintenance &maintenance; // runs the search
        Settings &settings;
        Dialogs &dialogs;
    };
    explicit TFormcombinedparametersearch(const Deps &deps, QWidget *parent = nullptr);

    // Shows the window; with "Autoprompt" the boxes take the given texts and
    // the prefix of the call.
    void showloaded(const QString &Fcall, const QString &Fband, const QString &Fmode, const QString &FSig);
    // The main window whose centre places the window when it opens.
    void setAnchor(QWidget *mainWindow) { m_anchor = mainWindow; }

    void find();
    void clearAll();

signals:
    // F1: help on this window is wanted.
    void helpRequested(HelpTopic topic);
    void searched();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Criterion
    {
        QCheckBox *find;
        QComboBox *box;
    };
    Criterion add(const QString &group, const char *checkName, const char *boxName, const QStringList &items,
                  bool upper);
    QLineEdit *dateField(const char *name, const QString &hint, int width);
    void dateEdited(QLineEdit *field, QLineEdit *next, int length);
    void syncDateFind();

    QColor errorColour() const;

    Deps m_deps;
    QWidget *m_anchor = nullptr;
    Criterion m_call{}, m_prefix{}, m_text{}, m_band{}, m_mode{}, m_sig{}, m_qsl{};
    QCheckBox *m_dateFind = nullptr; // CheckBox7
    QLineEdit *m_year = nullptr;     // Edit1
    QLineEdit *m_month = nullptr;    // Edit2
    QLineEdit *m_day = nullptr;      // Edit3
    QCheckBox *m_autoprompt = nullptr;
    QGridLayout *m_grid = nullptr;
    int m_rows = 0;
};
