#pragma once
#include <QColor>
#include <QDate>
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "SettingsKeyNames.h"

class Dialogs;
class IniFile;
struct SettingKey;

// Every setting of the program, held in memory under its section and key, and
// the settings file they are read from and written to. Names are matched
// without regard to letter case or surrounding blanks, so
// text("Second log", "Auto search") and text("second LOG", " auto search")
// are the same setting. The keys, their types and defaults are listed in
// SettingsKeys.cpp.
class Settings : public QObject
{
    Q_OBJECT
public:
    // Upload dates are kept as text in this form.
    static constexpr const char *kDateFormat = "dd/MM/yyyy";
    static constexpr const char *kNoUploadDate = "01/01/1900";
    static constexpr int kInternetEntries = 16;

    // Starts with every setting at its default (path defaults relative to an
    // empty program folder until setProgramDirectory and setdefaults run).
    explicit Settings(Dialogs &dialogs, QObject *parent = nullptr);
    ~Settings() override;

    // The program's folder (with a trailing separator); built-in path defaults
    // are made from it by the next setdefaults(). The settings file is
    // <folder>/<programName>.ini.
    void setProgramDirectory(const QString &dir, const QString &programName = QStringLiteral("tavlog"));
    QString programdirectory() const { return m_programDirectory; }
    QString settingsfile() const { return m_settingsFile; }
    // A path from the settings: relative ones are taken from the program folder.
    QString resolvePath(const QString &path) const;

    // Every setting back to its built-in default; keys the program does not
    // know keep their values. The file is not touched.
    void setdefaults();
    // One setting back to its built-in default; an unknown key is left alone.
    void resetToDefault(QStringView section, QStringView key);

    // An unknown setting reads as empty / 0 / false. Setting it creates it;
    // it is then written to the settings file like any other.
    QString text(QStringView section, QStringView key) const;
    int integer(QStringView section, QStringView key) const;
    bool flag(QStringView section, QStringView key) const;
    // Texts are cut to the setting's capacity; on a numeric setting a text
    // that is not an integer is ignored.
    void setText(QStringView section, QStringView key, const QString &value);
    void setInteger(QStringView section, QStringView key, int value);
    void setFlag(QStringView section, QStringView key, bool value);
    // The same through the named keys of the key table (keys::...).
    QString text(TextKey k) const { return text(k.section, k.key); }
    bool flag(FlagKey k) const { return flag(k.section, k.key); }
    template <SettingType T>
        requires(T == SettingType::Integer || T == SettingType::Colour || T == SettingType::FontStyle
                 || T == SettingType::Geometry)
    int integer(TypedSettingKey<T> k) const
    {
        return integer(k.section, k.key);
    }
    // A colour setting as a colour (the file holds the number).
    QColor colour(ColourKey k) const;
    void setText(TextKey k, const QString &value) { setText(k.section, k.key, value); }
    void setFlag(FlagKey k, bool value) { setFlag(k.section, k.key, value); }
    template <SettingType T>
        requires(T == SettingType::Integer || T == SettingType::Colour || T == SettingType::FontStyle
                 || T == SettingType::Geometry)
    void setInteger(TypedSettingKey<T> k, int value)
    {
        setInteger(k.section, k.key, value);
    }

    // Called with a key that is read but neither in the key table nor set:
    // a misspelt name. Debug builds stop there and others warn, unless a
    // handler is installed (tests install one that records); returns the
    // handler it replaces.
    using UnknownKeyHandler = void (*)(QStringView section, QStringView key);
    static UnknownKeyHandler setUnknownKeyHandler(UnknownKeyHandler handler);

    // True for every built-in key and for keys set or read from the file.
    bool isKnown(QStringView section, QStringView key) const;
    // The built-in description of a key; nullptr for keys the program does not know.
    const SettingKey *keyInfo(QStringView section, QStringView key) const;

    // Upload dates ([Last log upload]); invalid when the text is no date.
    QDate date(QStringView section, QStringView key) const;
    void setDate(QStringView section, QStringView key, QDate value);
    QDate date(DateKey k) const { return date(k.section, k.key); }
    void setDate(DateKey k, QDate value) { setDate(k.section, k.key, value); }

    // [Internet] "URL0".."URL15": caption before the first comma, address after it;
    // without a comma the caption is empty and the whole text is the address.
    QString urlCaption(int entry) const;
    QString urlAddress(int entry) const;
    void setUrl(int entry, const QString &caption, const QString &address);

    // [SWL] "Message 1" follows the station grid: "Heard in " + [Station] "Mygrid".
    void setSwlHeardIn();

    // Reads the settings file into the settings (a missing file is no error);
    // false only when an existing file cannot be read.
    bool loadsettings();
    // Writes every key, then the card layout, in one go: either the whole new
    // file replaces the old one or the old one stays. False with a reason on failure.
    bool savesettings(QString *error = nullptr);
    // The card layout ([QSL] and [Backups] "Changed files") from or to any
    // settings-format file, such as an information template.
    void loadcardlayout(const QString &fileName);
    bool savecardlayout(const QString &fileName, QString *error = nullptr);

signals:
    // Names as the program spells them, without surrounding blanks.
    void changed(const QString &section, const QString &key);

private:
    struct Impl;
    struct Entry;
    Entry *find(QStringView section, QStringView key) const;
    // find() for a read: an unknown key goes to the unknown key handler.
    Entry *findToRead(QStringView section, QStringView key) const;
    Entry &findOrCreate(QStringView section, QStringView key);
    QString entryText(const Entry &e) const;
    void storeText(Entry &e, const QString &value);
    void storeNumber(Entry &e, int value);
    void notify(const Entry &e);
    QString expandDefault(const char *value) const;
    void readEntry(const IniFile &ini, Entry &e);
    void writeEntry(IniFile &ini, const Entry &e) const;
    void readCardLayout(const IniFile &ini);
    void writeCardLayout(IniFile &ini) const;
    Entry *urlEntry(int entry) const;

    Impl *d;
    Dialogs &m_dialogs;
    QString m_programDirectory;
    QString m_settingsFile;
};
