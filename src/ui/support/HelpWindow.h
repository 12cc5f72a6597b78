#pragma once
#include "support/HelpLocation.h"

#include <QPointer>
#include <QUrl>
#include <QWidget>

class Dialogs;
class PlatformOpener;
class QListWidget;
class QPushButton;
class QTextBrowser;
class Settings;

// The program's help page in a window of its own: Back and Forward through
// the topics visited and a contents list of the page's topics. Addresses
// outside the page go to the platform's browser.
class HelpWindow : public QWidget
{
    Q_OBJECT
public:
    struct Deps
    {
        const Settings &settings; // the error colour
        Dialogs &dialogs;         // a missing help file
        PlatformOpener &opener;   // addresses on the web
    };
    explicit HelpWindow(const Deps &deps, QWidget *parent = nullptr);

    // The page shown, helpFilePath() unless set.
    void setHelpFile(const QString &path) { m_helpFile = path; }
    QString helpFile() const { return m_helpFile; }

    // Shows the window raised, at the topic. A missing page is told as
    // "Not found" with the file's name, and the window stays as it was.
    void openHelp(HelpTopic topic);

    QTextBrowser *browser() const { return m_browser; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void openAnchor(const QString &anchor);
    void followLink(const QUrl &link);
    void onSourceChanged(const QUrl &source);
    void buildContents();

    Deps m_deps;
    QString m_helpFile;
    QUrl m_contentsOf;        // the page the contents list was built from
    QPointer<QWidget> m_over; // the modal window that asked for help while it was open
    QTextBrowser *m_browser = nullptr;
    QListWidget *m_contents = nullptr;
    QPushButton *m_back = nullptr;
    QPushButton *m_forward = nullptr;
};
