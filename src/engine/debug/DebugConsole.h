#pragma once
#include "DebugFilter.h"

#include <QDateTime>
#include <QObject>
#include <QString>

class Clock;
class DebugSink;
class Settings;
struct DebugLine;

// The test and debugging window's rules: which offered lines are shown, in
// what form, and the debug mode switch ([Station] "Debug"). The window shows
// what lineAdded carries.
class DebugConsole : public QObject
{
    Q_OBJECT
public:
    DebugConsole(DebugSink &sink, Settings &settings, const Clock &clock, QObject *parent = nullptr);
    ~DebugConsole() override;

    DebugFilter filter;
    // The radio program's port, which no setting names.
    QString radioPort = QStringLiteral("8888");

    bool debugMode() const;
    void setDebugMode(bool on);

    // Offers a line through the engine's sink, as every producer does.
    void Debugdisplay(DebugKind mtype, const QString &msource, const QString &linestring);
    void showdebugline(const QString &id, const QString &msg);
    void Addtomemo(const QString &line2add);

    // id cut or padded to 12, ": ", time, " ", the text up to its first line break.
    static QString formatLine(const QString &id, const QString &time, const QString &msg);

signals:
    void lineAdded(const QString &line);

private:
    void offer(const DebugLine &line);
    DebugFilter::Ports ports() const;

    DebugSink &m_sink;
    Settings &m_settings;
    const Clock &m_clock;
};
