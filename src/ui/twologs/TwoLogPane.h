#pragma once
#include "twologs/TwoLogs.h"

#include <QGroupBox>

class LogPageView;
class LogTableModel;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QTableView;
class Settings;

// One log of the two-log window: its group (captioned with the log's path),
// the "QSOs: " count, the table with rows coloured by their marks, the
// buttons the window adds and the six navigation buttons.
class TwoLogPane : public QGroupBox
{
    Q_OBJECT
public:
    TwoLogPane(TwoLogs &logs, LogSide side, Settings &settings, QWidget *parent = nullptr);

    QTableView *view() const { return m_view; }
    LogTableModel *model() const { return m_model; }
    LogPageView *pageView() const { return m_page; }
    // The row of buttons above the table, for the window's own buttons.
    QHBoxLayout *buttonRow() const { return m_buttons; }
    QPushButton *addButton(const QString &caption, const char *objectName);
    QPushButton *openButton() const { return m_open; }
    QPushButton *saveChangesButton() const { return m_saveChanges; }

    enum class Move { FirstPage, PageUp, UpOne, DownOne, PageDown, LastPage };
    void move(Move move);
    // Caption, count, save button and edit mode from the engine.
    void refresh();
    void showRow(int row);
    void repaintRows();

signals:
    void moved(Move move);

private:
    QVariant decorate(int tableRow, int column, int role) const;

    TwoLogs &m_logs;
    LogSide m_side;
    Settings &m_settings;
    LogTableModel *m_model = nullptr;
    QTableView *m_view = nullptr;
    LogPageView *m_page = nullptr;
    QLabel *m_count = nullptr;
    QHBoxLayout *m_buttons = nullptr;
    QPushButton *m_open = nullptr;
    QPushButton *m_saveChanges = nullptr;
};
