#pragma once
#include "SettingsKeys.h"

#include <QStringView>

// A key of the settings file together with the type of its value, so that a
// flag is read as a flag and a colour as a number. They are made only from the
// key table below: a name in `keys` is a key the program knows.
template <SettingType Type>
struct TypedSettingKey
{
    QStringView section;
    QStringView key;
};
using IntKey = TypedSettingKey<SettingType::Integer>;
using FlagKey = TypedSettingKey<SettingType::Flag>;
using TextKey = TypedSettingKey<SettingType::Text>;
using ColourKey = TypedSettingKey<SettingType::Colour>;
using StyleKey = TypedSettingKey<SettingType::FontStyle>;
using GeoKey = TypedSettingKey<SettingType::Geometry>;
using DateKey = TypedSettingKey<SettingType::Date>;
// The kinds of the table with a reading rule of their own hold the same values.
using UrlKey = TextKey;
using SecondWidthKey = GeoKey;
using ColumnIndexKey = IntKey;

// Every key of the settings file by name: keys::gridCountFlagbymode is
// [Grid count] "Flagbymode".
namespace keys {
#define TAV_KEY(kind, name, section, key, value, ...) inline constexpr kind##Key name{u"" section, u"" key};
#include "SettingsKeyTable.inc"
#undef TAV_KEY
} // namespace keys
