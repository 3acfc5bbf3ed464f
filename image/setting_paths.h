#pragma once
// The settings of the settings block and of the two band records by the
// path that names them in dump --json: "settings.squelchLevel",
// "bands[1].txPower". A form names the setting each of its lists and check
// boxes shows this way.

#include "image/setting_field.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

struct PlacedSetting {
    const SettingField* setting = nullptr;
    std::size_t base = 0;  // image offset of the record its field is relative to
};

// The setting at `path`; nothing for a path that names none.
std::optional<PlacedSetting> FindSetting(std::string_view path);

// The path of band `band`'s setting `name`: "bands[1].txPower".
std::string BandSettingPath(int band, std::string_view name);
