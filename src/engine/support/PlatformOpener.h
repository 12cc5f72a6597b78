#pragma once
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QUrl>

// The platform's "open" action: the browser on an address, the text editor on
// a file, the help viewer on a page. Tests record the requests instead.
class PlatformOpener
{
public:
    virtual ~PlatformOpener() = default;
    virtual bool openUrl(const QUrl &url) = 0;
    // Starts another program with arguments (the log editor on a log file).
    virtual bool startProgram(const QString &program, const QStringList &arguments)
    {
        return QProcess::startDetached(program, arguments);
    }
};
