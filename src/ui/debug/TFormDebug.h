#pragma once
#include "debug/DebugConsole.h"

#include <QHash>
#include <QWidget>

class Clock;
class DebugSink;
class Dialogs;
class LinkProcessor;
class Settings;
class QCheckBox;
class QLabel;
class QMenu;
class QPlainTextEdit;

// "TAVLog: test and debugging": the diagnostic lines of the whole program as
// its filters let them through, a few live values, and test commands.
class TFormDebug : public QWidget
{
    Q_OBJECT
public:
    struct Deps
    {
        DebugSink &debug;
        Settings &settings;
        Dialogs &dialogs;
        const Clock &clock;
        LinkProcessor &link; // the radio port and "Hello" to the siblings
    };
    explicit TFormDebug(const Deps &deps, QWidget *parent = nullptr);

    // The memo keeps this many lines; older ones go as new ones come.
    static constexpr int kMaxLines = 20000;

    DebugConsole &console() { return m_console; }
    QPlainTextEdit *memo() const { return m_memo; }
    QCheckBox *box(DebugFilter::Box b) const { return m_boxes.value(b); }
    QCheckBox *debugBox() const { return m_debugBox; }
    QLabel *valueLabel(const QString &tavLabel) const { return m_labels.value(tavLabel); }
    QMenu *memoMenu() const { return m_memoMenu; }

    void showdebugline(const QString &id, const QString &msg) { m_console.showdebugline(id, msg); }
    void Addtomemo(const QString &line2add) { m_console.Addtomemo(line2add); }
    void setlabelcaption(const QString &tavLabel, const QString &tavcaption);
    void setMemoFont(const QFont &font);

    // The memo's pop-up commands.
    void findText();
    void saveToFile();
    void findSelectionInLog();

signals:
    // "Debug/test" clicked: the main window shows or hides its test panel and menu.
    void debugModeSwitched(bool on);
    void settingsRequested();
    // The memo's selected text, for the main window's call box and search.
    void findInLogRequested(const QString &text);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QWidget *buildFilters();
    QWidget *buildLabels();
    void buildMenus();
    void syncBoxes();

    Deps m_deps;
    DebugConsole m_console;
    QPlainTextEdit *m_memo;
    QMenu *m_memoMenu = nullptr;
    QCheckBox *m_debugBox = nullptr;
    QCheckBox *m_defaultDrawing = nullptr;
    QHash<int, QCheckBox *> m_boxes;
    QHash<QString, QLabel *> m_labels;
    qsizetype m_findFrom = 0; // where "Find text" goes on
};
