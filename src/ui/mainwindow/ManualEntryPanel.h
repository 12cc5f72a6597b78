#pragma once
#include <QGroupBox>

#include "logging/EntryPanel.h"

class CallIndex;
class LinkProcessor;
class LogSearch;
class LogSearchPanel;
class ManualEntry;
class QComboBox;
class Settings;
class SuperCheckPartial;
class SuperCheckPopup;
class QLineEdit;
class QMenu;
class QToolButton;

// The manual entry panel of the main window ("Manual log entry"): one box per
// field of a QSO typed by hand. The boxes show the engine's entry texts and
// write back into them; the rules are ManualEntry's.
class ManualEntryPanel : public QGroupBox
{
    Q_OBJECT
public:
    struct Deps
    {
        LogSearch &search;
        LinkProcessor &link; // the sibling's call and comments for the entry
        const Settings &settings; // the error colour
        const SuperCheckPartial &superCheck; // the calls offered as a call is typed
        const CallIndex &callIndex;          // which of them the log holds
    };
    ManualEntryPanel(const Deps &deps, ManualEntry &rules, LogSearchPanel &search, QWidget *parent = nullptr);

    QComboBox *callBox() const { return m_call; }
    SuperCheckPopup *superCheckPopup() const { return m_superCheck; }
    QComboBox *commentsBox() const { return m_comments; }
    QMenu *commentsMenu() const { return m_commentsMenu; }

    // The boxes show the entry texts again.
    void showEntry();
    // The boxes' texts become the entry texts; band, mode and power changes
    // are told to the siblings.
    void readEntry();
    // The call box's choose step: the call search box gets the call and the
    // call search runs.
    void chooseCall();

signals:
    // The call box asks for its pop-up menu (the call boxes share one).
    void callMenuRequested(const QPoint &globalPos);

private:
    QComboBox *combo(const char *name, const QStringList &items, bool upper);
    QLineEdit *edit(const char *name, bool upper);
    void addField(const QString &caption, QWidget *w, const QString &hint = {});
    void onChosen(QComboBox *box);
    void logIt();
    // The boxes an incomplete entry left empty show the error colour until
    // they are filled.
    void markMissing(const MissingEntry &missing);

    Deps m_deps;
    ManualEntry &m_rules;
    LogSearchPanel &m_search;
    QComboBox *m_call = nullptr;     // ComboBoxcall
    QComboBox *m_band = nullptr;     // ComboBox4
    QComboBox *m_rx = nullptr;       // ComboBoxRX
    QComboBox *m_tx = nullptr;       // ComboBoxTX
    QComboBox *m_mode = nullptr;     // ComboBoxMode
    QLineEdit *m_power = nullptr;    // Editpower
    QComboBox *m_grid = nullptr;     // ComboBoxgrid
    QLineEdit *m_name = nullptr;     // Editname
    QComboBox *m_comments = nullptr; // comboboxcomments
    QComboBox *m_iota = nullptr;     // ComboBox6
    QComboBox *m_qslR = nullptr;     // ComboBoxQR
    QComboBox *m_qslS = nullptr;     // ComboBoxQS
    QMenu *m_commentsMenu = nullptr;
    SuperCheckPopup *m_superCheck = nullptr; // under the call box
    bool m_showing = false;
};
