#pragma once
#include <QGroupBox>

class LogBook;
class LogSearch;
class QColor;
class QComboBox;
struct SearchBoxes;
class QLabel;
class QToolButton;
struct SearchReport;

// The log search boxes of the main window: call (the auto log check), grid,
// band, mode, comments and IOTA, with the outcome texts under them.
class LogSearchPanel : public QGroupBox
{
    Q_OBJECT
public:
    struct Deps
    {
        LogBook &log; // its modes for "Show Mode"
        LogSearch &search;
    };
    LogSearchPanel(const Deps &deps, QWidget *parent = nullptr);

    QComboBox *callBox() const { return m_call; }
    QComboBox *gridBox() const { return m_grid; }
    QComboBox *bandBox() const { return m_band; }
    QComboBox *modeBox() const { return m_mode; }
    QComboBox *commentsBox() const { return m_comments; }
    QComboBox *iotaBox() const { return m_iota; }
    void setCallText(const QString &call);
    // The call and grid that a sibling program put in the boxes, the call in
    // the colour of what the log knows of it.
    void showBoxes(const SearchBoxes &boxes);
    QString callText() const;
    // The station program works no grid: the grid box is emptied and painted.
    void clearGrid(const QColor &colour);
    // After a load: the last record's call and grid, each box in its found colour.
    void showLastRecord(const QString &call, const QString &grid, const QColor &callColour, const QColor &gridColour);

    // Runs the call check with the call box's text.
    void runCallCheck();
    // A clicked cell started it: the page stays where it is.
    void runCallCheckFromClick();
    // The call check with "Prefix" forced on or off for one run.
    void runCallCheckForced(bool prefix);
    void runBandSearch(bool fromCellClick = false);
    void runModeSearch(bool fromCellClick = false);
    void runGridSearch(bool fromCellClick = false);
    void runCommentSearch(bool fromCellClick = false);
    void runIotaSearch(bool fromCellClick = false);
    // Shows a search outcome: texts, the box colour, the page.
    void showReport(const SearchReport &report);

    // Clearing commands.
    void clearCall();
    void clearGrid();
    void clearCallList();
    void clearGridList();
    void clearAll(); // "Clr"

signals:
    // A search ended; the page shows its highlights (and the last page when asked).
    void searched(const SearchReport &report);
    void resultsClearRequested();

private:
    QComboBox *box(const char *name, const QString &label, int width);
    static void remember(QComboBox *box, const QString &text);

    Deps m_deps;
    QComboBox *m_call = nullptr;     // ComboBox1
    QComboBox *m_grid = nullptr;     // ComboBox2grid
    QComboBox *m_band = nullptr;     // ComboBox2 ("Show Band")
    QComboBox *m_mode = nullptr;     // ComboBox5 ("Show Mode")
    QComboBox *m_comments = nullptr; // ComboBox3 ("Show Comments")
    QComboBox *m_iota = nullptr;     // ComboBoxiota ("Show IOTA")
    QLabel *m_count = nullptr;       // Label2
    QLabel *m_heading = nullptr;     // Label7
    QLabel *m_entity = nullptr;      // the call's DXCC entity
};
