#pragma once
#include <QGroupBox>

class Engine;
class QComboBox;
class QLabel;
struct SearchReport;

// The log search boxes of the main window: call (the auto log check), grid,
// band and mode, with the outcome texts under them.
class LogSearchPanel : public QGroupBox
{
    Q_OBJECT
public:
    LogSearchPanel(Engine &engine, QWidget *parent = nullptr);

    QComboBox *callBox() const { return m_call; }
    void setCallText(const QString &call);
    // Runs the call check with the call box's text.
    void runCallCheck();

signals:
    // A search ended; the page shows its highlights (and the last page when asked).
    void searched(const SearchReport &report);

private:
    void show(const SearchReport &report);
    QComboBox *box(const char *name, const QString &label, int width);

    Engine &m_engine;
    QComboBox *m_call = nullptr;  // ComboBox1
    QComboBox *m_grid = nullptr;  // ComboBox2grid
    QComboBox *m_band = nullptr;  // ComboBox2 ("Show Band")
    QComboBox *m_mode = nullptr;  // ComboBox5 ("Show Mode")
    QLabel *m_count = nullptr;    // Label2
    QLabel *m_heading = nullptr;  // Label7
};
