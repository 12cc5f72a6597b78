#pragma once
#include <QObject>
#include <functional>

class LinkCommands;
class LinkProcessor;
class QMenu;
class TForm1;

// The main window's "Link" menu: the commands that talk to the sibling
// programs or read their files.
class LinkMenu : public QObject
{
    Q_OBJECT
public:
    struct Deps
    {
        LinkProcessor &link; // the entry panel's call
        LinkCommands &linkCommands;
    };
    LinkMenu(const Deps &deps, TForm1 &main);

private:
    Deps m_deps;
    TForm1 &m_main;
};
