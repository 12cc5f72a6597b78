#pragma once
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// A sectioned settings text file held in memory as its lines. "[Name]" opens
// a section, "key=value" gives a key; every other line is kept as it is.
// Section and key names match without regard to letter case or surrounding
// blanks. A write replaces the key's line in place, or adds it after the last
// key of its section, or adds the section at the end of the file, so keys and
// sections nobody writes stay exactly where and as they were.
class IniFile
{
public:
    static constexpr int kMaxValueLength = 2047;

    // A missing file gives an empty text and is no error.
    bool load(const QString &path, QString *error = nullptr);
    // The whole text is written to a temporary file that then replaces the
    // old one, so a failed save leaves the old file as it was.
    bool save(const QString &path, QString *error = nullptr) const;

    void setText(const QString &text);
    QString text() const;
    QString lineEnding() const { return m_eol; }

    bool contains(QStringView section, QStringView key) const;
    // The value trimmed of surrounding blanks, not cut; nullopt when missing.
    std::optional<QString> value(QStringView section, QStringView key) const;
    QString readString(QStringView section, QStringView key, const QString &fallback) const;
    int readInteger(QStringView section, QStringView key, int fallback) const;
    bool readBool(QStringView section, QStringView key, bool fallback) const;

    void writeString(QStringView section, QStringView key, const QString &value);
    void writeInteger(QStringView section, QStringView key, int value);
    void writeBool(QStringView section, QStringView key, bool value);

    // Names as they stand in the file (trimmed), first occurrence only.
    QStringList sectionNames() const;
    QStringList keyNames(QStringView section) const;

    // Signed decimal, or hexadecimal after "0x" or "$" (32 bits, so
    // "$FF000005" is -16777211); nullopt for anything else.
    static std::optional<int> parseInteger(QStringView text);

private:
    struct Line
    {
        enum Kind : unsigned char { Other, Section, Key };
        QString text;
        QString name; // trimmed section or key name
        Kind kind = Other;
    };
    static Line parseLine(const QString &text);
    int findSection(QStringView section) const;
    int findKey(int sectionLine, QStringView key) const;

    std::vector<Line> m_lines;
    QString m_eol = QStringLiteral("\n");
    bool m_bom = false;
};
