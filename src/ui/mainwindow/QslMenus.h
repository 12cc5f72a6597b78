#pragma once
#include "cards/QslQso.h"
#include "cards/QslRename.h"

#include <QObject>
#include <QString>

class LogBook;
class LogMaintenance;
class LogPageView;
class QAction;
class QMenu;
class Settings;

// The QSL items of the log table's pop-up menu (and the eQSL rename in
// "Tools"): cards are made, shown and renamed for the selected row.
class QslMenus : public QObject
{
    Q_OBJECT
public:
    struct Deps
    {
        LogBook &log;
        Settings &settings;
        LogMaintenance &maintenance;
        LogPageView *logPage;
    };
    // Adds the items to `logMenu`, and the eQSL rename sub-menu to `tools` when given.
    QslMenus(const Deps &deps, QMenu *logMenu, QMenu *tools, QObject *parent = nullptr);

    QAction *action(const QString &objectName) const;
    // The captions for the selected row, as when the pop-up opens.
    void prepare();

    EqslRename &eqsl() { return m_eqsl; }

signals:
    // "Create QSL" and "Create SWL QSL".
    void createQslRequested(const QslQso &qso, bool swl);
    // The base names (no extension) of the row's received and sent cards.
    void incomingCardRequested(const QString &baseName);
    void outgoingCardRequested(const QString &baseName);

private:
    int selectedRow() const;
    QString stationCall() const;
    QAction *add(QMenu *menu, const char *name, const QString &caption, std::function<void()> run);
    void createQsl(bool swl);
    void showIncoming();
    void showOutgoing();
    void noQsl() const;

    Deps m;
    EqslRename m_eqsl;
    QList<QMenu *> m_menus;
};
