#pragma once
#include <span>

// The kind of value a setting holds. All but Text and Date are stored as
// signed decimal integers; a Flag is written "1" or "0".
enum class SettingType : unsigned char { Integer, Flag, Text, Colour, FontStyle, Date, Geometry };

enum class SettingAccess : unsigned char {
    ReadWrite,
    ReadOnly, // read from the file, never written
    WriteOnly // written, never read
};

// Settings whose reading follows a rule of its own.
enum class SettingRule : unsigned char {
    None,
    InternetEntry,  // "caption,address"; an empty value leaves the entry alone
    UploadDate,     // empty means 01/01/1900; a bad date keeps the old one
    SecondLogBlock, // the counted second-log width block
    ColumnIndex,    // a log table column index, put back to its fixed value after reading
    CopyMode        // only the backup copy modes 0 to 3 are taken
};

// One key of the settings file. Names are spelled exactly as the program
// writes them (leading blanks and old misspellings included): files written
// by earlier versions must keep working.
struct SettingKey
{
    const char *section = nullptr;
    const char *key = nullptr;
    SettingType type = SettingType::Text;
    // Built-in default. Tokens: {pd} program folder, {sounds} its Sounds
    // folder, {home} the user's home folder, {today} today's date,
    // {exe:name} a program looked up on PATH, {mygrid} the station grid.
    const char *defaultValue = "";
    int capacity = 0; // texts cut to this many characters; 0 for none
    SettingAccess access = SettingAccess::ReadWrite;
    SettingRule rule = SettingRule::None;
    bool cardLayout = false;     // written and read by the card layout operations
    const char *sameAs = nullptr; // "Section|Key" of the setting whose value this key shares
    const char *column = nullptr; // SecondLogBlock: [Log page] key of the column the width goes to

    constexpr SettingKey cap(int n) const { auto k = *this; k.capacity = n; return k; }
    constexpr SettingKey readOnly() const { auto k = *this; k.access = SettingAccess::ReadOnly; return k; }
    constexpr SettingKey writeOnly() const { auto k = *this; k.access = SettingAccess::WriteOnly; return k; }
    constexpr SettingKey withRule(SettingRule r) const { auto k = *this; k.rule = r; return k; }
    constexpr SettingKey card() const { auto k = *this; k.cardLayout = true; return k; }
    constexpr SettingKey shares(const char *s) const { auto k = *this; k.sameAs = s; return k; }
    constexpr SettingKey onColumn(const char *c) const { auto k = *this; k.column = c; return k; }
};

namespace settingskeys {
// Every key of the settings file, in the order in which it is written.
std::span<const SettingKey> all();
// Column indexes of the log tables run 0..kLogColumns-1.
constexpr int kLogColumns = 28;
} // namespace settingskeys
