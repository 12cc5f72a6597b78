#pragma once
#include <QColor>
#include <QString>
#include <functional>

class Clock;
class DebugSink;
class Dialogs;
class LogBook;
class LogSaver;
class Settings;

// What the log maintenance commands work on, handed to each in one piece.
struct MaintenanceContext
{
    LogBook &log;
    LogSaver &saver;
    Settings &settings;
    Dialogs &dialogs;
    DebugSink &debug;
    const Clock &clock;
    // The main window's edit mode switched on ("Save changes" enabled).
    std::function<void()> editModeOn = [] {};
    std::function<void(bool)> busy = [](bool) {};

    QColor errorColour() const;
    QColor windowColour() const;
    // The folder the log file dialogs start in.
    QString logsFolder() const;
    QString filesFolder() const;
};
