/*
 * Resolves a path to a setting's declaration and the base its field is relative to, by matching
 * the prefix and then comparing the rest with the declared names.
 */
#include "image/setting_paths.h"

#include "image/band_records.h"
#include "image/settings_block.h"

#include <algorithm>
#include <span>

namespace {

constexpr std::string_view kSettings = "settings.";

const SettingField* Named(std::span<const SettingField* const> fields, std::string_view name) {
    const auto found = std::ranges::find_if(fields, [name](const SettingField* field) { return field->name == name; });
    return found == fields.end() ? nullptr : *found;
}

}  // namespace

std::optional<PlacedSetting> FindSetting(std::string_view path) {
    if (path.starts_with(kSettings)) {
        if (const SettingField* setting = Named(SettingsBlock::kFields, path.substr(kSettings.size()))) {
            // Fields of the settings block already hold image offsets, so their base is 0; band
            // fields need the offset of their record.
            return PlacedSetting{setting, 0};
        }
        return std::nullopt;
    }
    for (int band = 0; band < kBandCount; ++band) {
        // An empty name leaves just the prefix, "bands[1]." for band 1, so lookup and path
        // building share one spelling.
        const std::string prefix = BandSettingPath(band, "");
        if (!path.starts_with(prefix)) continue;
        if (const SettingField* setting = Named(VfoRecord::kFields, path.substr(prefix.size()))) {
            return PlacedSetting{setting, VfoRecordOffset(band)};
        }
    }
    return std::nullopt;
}

std::string BandSettingPath(int band, std::string_view name) {
    return "bands[" + std::to_string(band) + "]." + std::string(name);
}
