#pragma once
#include <QObject>
#include <Qt>

class CallHighlighter;
class Dialogs;
class QAction;
class Settings;
class StationTalkBack;
class TFormUDP;
class QMenu;

// What the band activity window says to the station programs: a
// double-click on a decode answers it (Reply), the "Station program" menu
// halts transmitting and switches and clears the call highlights, and the
// alert call box's pop-up sends the operator's free texts.
class TalkBackControls : public QObject
{
    Q_OBJECT
public:
    struct Deps
    {
        StationTalkBack &talkBack;
        CallHighlighter &highlighter;
        Settings &settings;
        Dialogs &dialogs;
    };
    TalkBackControls(TFormUDP &window, const Deps &deps);

    // The station program that sent the row's decode answers it, as if the
    // operator had double-clicked it there with `keys` held. False (and the
    // reason shown) when it cannot.
    bool replyToRow(int row, Qt::KeyboardModifiers keys);
    bool haltTx(bool autoTxOnly);
    bool sendFreeText(const QString &text);
    // The operator's free texts, as [UDP] "Free texts" keeps them.
    QStringList freeTexts() const;

    // The free text items at the end of the alert call box's pop-up.
    void addFreeTextItems(QMenu *menu);

private:
    void buildMenu();
    void editFreeTexts();
    bool report(bool ok, const QString &message);

    TFormUDP &m_window;
    Deps m_deps;
};
