#pragma once
#include "support/HelpLocation.h"

#include <QDialog>
#include <QStringList>
#include <functional>

class LogMaintenance;
class QCheckBox;
class QComboBox;

// The log filter window "Select filter?": chooses which records a save
// writes. Shown modally by "Extract part of a log".
class TFormFilter : public QDialog
{
    Q_OBJECT
public:
    // Items of the main window's "Show Band" and "Show Mode" boxes, read each time the window shows.
    struct Sources
    {
        std::function<QStringList()> bandItems = [] { return QStringList(); };
        std::function<QStringList()> modeItems = [] { return QStringList(); };
    };
    struct Deps
    {
        LogMaintenance &maintenance; // the filter and its acceptance
    };
    explicit TFormFilter(const Deps &deps, QWidget *parent = nullptr);
    TFormFilter(const Deps &deps, Sources sources, QWidget *parent = nullptr);

    void done(int result) override;

signals:
    // F1: help on this window is wanted.
    void helpRequested(HelpTopic topic);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void accepted();
    QCheckBox *check(const char *name, const QString &text);

    Deps m_deps;
    Sources m_sources;
    QCheckBox *m_band = nullptr;      // CheckBox1
    QCheckBox *m_mode = nullptr;      // CheckBox2
    QCheckBox *m_call = nullptr;      // CheckBox3
    QCheckBox *m_before = nullptr;    // CheckBox4
    QCheckBox *m_after = nullptr;     // CheckBox5
    QCheckBox *m_during = nullptr;    // CheckBox6
    QCheckBox *m_comments = nullptr;  // CheckBox7
    QCheckBox *m_prefix = nullptr;    // CheckBox8
    QCheckBox *m_sinceLast = nullptr; // CheckBox10
    QComboBox *m_bandBox = nullptr;
    QComboBox *m_modeBox = nullptr;
    QComboBox *m_callBox = nullptr;
    QComboBox *m_prefixBox = nullptr;
    QComboBox *m_dateBox = nullptr;
    QComboBox *m_lastDateBox = nullptr;
    QComboBox *m_commentsBox = nullptr;
};
