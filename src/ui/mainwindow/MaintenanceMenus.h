#pragma once
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class Dialogs;
class LogBook;
class LogMaintenance;
class LogSaver;
class MainTimer;
class PlatformOpener;
class ProgramChoice;
class Settings;
class QComboBox;
class QMenu;
class TForm1;
class QWidget;

// The main window's "Logs", "Tools" and "Internet" menus, and the sort on a
// click on a log table title. Windows are found by their object names.
class MaintenanceMenus : public QObject
{
    Q_OBJECT
public:
    struct Deps
    {
        LogBook &log;
        LogSaver &saver;
        LogMaintenance &maintenance;
        Settings &settings;
        MainTimer &timer;
        ProgramChoice &program;
        Dialogs &dialogs;
        PlatformOpener &opener;
    };
    MaintenanceMenus(const Deps &deps, TForm1 &main);

    using WindowLookup = std::function<QWidget *(const QString &objectName)>;
    void setWindowLookup(WindowLookup lookup) { m_windows = std::move(lookup); }

    // The two QSL mark sub-menus for the selected row; also used by the
    // search results table's pop-up menu. Their captions follow the
    // selected call each time `menu` opens.
    void fillQslMarkMenus(QMenu *menu);

    // The non-empty items of a box (the search panel's band or mode), read when called.
    static std::function<QStringList()> boxItems(const QComboBox *box);

    // Sorts the log by `column` as the "Sort by" items do (`fromTitle`: as a title click).
    void sortBy(int column, bool fromTitle);

signals:
    // Tools > "Settings": the settings window on its page p.
    void settingsRequested(int page);
    // Tools > "Stats": the main log counted; "Plot chart": charted; "Show chart": the last chart shown.
    void statisticsRequested();
    void chartRequested();
    void chartShowRequested();
    // Tools > "Certificates": the card library opens the awards folder.
    void certificatesRequested();

private:
    QMenu *addTopMenu(const QString &title, const char *name);
    void buildLogsMenu();
    void buildToolsMenu();
    void buildInternetMenu();
    void buildRecordsMenu(QMenu *records);
    QMenu *buildSortMenu(QMenu *parent);
    void buildEditMenu(QMenu *edit);
    void showWindow(const QString &objectName);
    void editFile(const QString &caption, const QString &folder, const QString &filter);
    void openInEditor(const QString &path);
    int selectedRow() const;
    QString selectedCell(int column) const;
    void afterLoad();

    Deps m_deps;
    TForm1 &m_main;
    WindowLookup m_windows = [](const QString &) { return nullptr; };
};
