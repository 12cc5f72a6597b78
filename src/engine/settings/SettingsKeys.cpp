/*
 * Builds the array of setting descriptions that settingskeys::all() hands out, one for each
 * TAV_KEY row of SettingsKeyTable.inc. The row's kind picks the builder function of the same name,
 * which fixes the value type and sometimes an access mode or reading rule. SettingsKeyNames.h
 * expands the same rows into typed names, so a new kind needs a builder here and a matching alias
 * ending in Key there.
 */
#include "SettingsKeys.h"

namespace {

using T = SettingType;
using R = SettingRule;

constexpr SettingKey make(const char *s, const char *k, T t, const char *d)
{
    SettingKey key;
    key.section = s;
    key.key = k;
    key.type = t;
    key.defaultValue = d;
    return key;
}
constexpr SettingKey Int(const char *s, const char *k, const char *d) { return make(s, k, T::Integer, d); }
constexpr SettingKey Flag(const char *s, const char *k, const char *d) { return make(s, k, T::Flag, d); }
constexpr SettingKey Text(const char *s, const char *k, const char *d) { return make(s, k, T::Text, d); }
constexpr SettingKey Colour(const char *s, const char *k, const char *d) { return make(s, k, T::Colour, d); }
constexpr SettingKey Style(const char *s, const char *k, const char *d) { return make(s, k, T::FontStyle, d); }
constexpr SettingKey Date(const char *s, const char *k, const char *d) { return make(s, k, T::Date, d).withRule(R::UploadDate); }
constexpr SettingKey Geo(const char *s, const char *k, const char *d) { return make(s, k, T::Geometry, d); }
constexpr SettingKey Url(const char *s, const char *k, const char *d) { return Text(s, k, d).withRule(R::InternetEntry); }
constexpr SettingKey SecondWidth(const char *s, const char *k, const char *d)
{
    return Geo(s, k, d).withRule(R::SecondLogBlock);
}
constexpr SettingKey ColumnIndex(const char *s, const char *k, const char *d)
{
    return Int(s, k, d).readOnly().withRule(R::ColumnIndex);
}

// Whatever follows the default in a row lands behind the builder call, so .cap(20) there gives
// Text(s, k, d).cap(20). Moving a row moves its place in the written file.
const SettingKey kKeys[] = {
#define TAV_KEY(kind, name, section, key, value, ...) kind(section, key, value) __VA_ARGS__,
#include "SettingsKeyTable.inc"
#undef TAV_KEY
};

} // namespace

std::span<const SettingKey> settingskeys::all()
{
    return kKeys;
}
