#pragma once
#include "mainwindow/LogPage.h"

#include <QObject>

class LogTableModel;
class QGroupBox;
class QTableView;
class Settings;

// Binds a log-layout table view to the page model: row colours and text
// alignment, the selected row, the top row, and the "QSO selection" buttons.
class LogPageView : public QObject
{
    Q_OBJECT
public:
    LogPageView(QTableView *view, LogTableModel *model, Settings &settings, QObject *parent = nullptr);

    LogPage &page() { return m_page; }
    // The group with the six page buttons.
    QGroupBox *createSelectionButtons(QWidget *parent);
    // Colours or line settings changed.
    void SyncColours();
    void showLastPage();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QVariant decorate(int tableRow, int column, int role) const;
    void applyPage(int toprow, int selectedrow);
    void measureVisibleRows();

    QTableView *m_view;
    LogTableModel *m_model;
    Settings &m_settings;
    LogPage m_page;
    bool m_applying = false;
};
