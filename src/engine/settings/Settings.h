#pragma once
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

class Dialogs;

// Every setting of the program, held in memory under its section and key, and
// the settings file they are read from and written to. Names are matched
// without regard to letter case or surrounding blanks, so
// text("Second log", "Auto search") and text("second LOG", " auto search")
// are the same setting.
class Settings : public QObject
{
    Q_OBJECT
public:
    explicit Settings(Dialogs &dialogs, QObject *parent = nullptr);
    ~Settings() override;

    // The program's folder (with a trailing separator); built-in path defaults
    // are made from it. The settings file is <folder>/<programName>.ini.
    void setProgramDirectory(const QString &dir, const QString &programName = QStringLiteral("tavlog"));
    QString programdirectory() const { return m_programDirectory; }
    QString settingsfile() const { return m_settingsFile; }

    // Every setting back to its built-in default.
    void setdefaults();

    QString text(QStringView section, QStringView key) const;
    int integer(QStringView section, QStringView key) const;
    bool flag(QStringView section, QStringView key) const;
    void setText(QStringView section, QStringView key, const QString &value);
    void setInteger(QStringView section, QStringView key, int value);
    void setFlag(QStringView section, QStringView key, bool value);
    bool isKnown(QStringView section, QStringView key) const;

    // Reads the settings file into the settings (a missing file is no error).
    bool loadsettings();
    // Writes every key, then the card layout; false with a reason on failure.
    bool savesettings(QString *error = nullptr);
    void loadcardlayout(const QString &fileName);
    bool savecardlayout(const QString &fileName, QString *error = nullptr);

signals:
    void changed(const QString &section, const QString &key);

private:
    struct Impl;
    Impl *d;
    Dialogs &m_dialogs;
    QString m_programDirectory;
    QString m_settingsFile;
};
