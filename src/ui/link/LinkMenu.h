#pragma once
#include <QObject>
#include <functional>

class Engine;
class QMenu;
class TForm1;

// The main window's "Link" menu: the commands that talk to the sibling
// programs or read their files.
class LinkMenu : public QObject
{
    Q_OBJECT
public:
    LinkMenu(Engine &engine, TForm1 &main);

private:
    Engine &m_engine;
    TForm1 &m_main;
};
