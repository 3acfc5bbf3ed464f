/*
 * Handles the settings that need more than a plain field access: backlight limits, the inverted FM
 * radio flag, the two-byte FM frequency and the current-channel list. Both FM setters end in
 * SetFmFrequency, which clamps; FmFrequency returns whatever the image holds, even outside those
 * limits.
 */
#include "image/settings_block.h"

#include "image/band_records.h"
#include "image/channel_records.h"
#include "image/value_codecs.h"

#include <algorithm>

namespace {

constexpr int kHighestBacklight = 10;

}  // namespace

void NormalizeBacklight(Image& image) {
    if (Read(image, SettingsBlock::backlight) > kHighestBacklight) {
        Write(image, SettingsBlock::backlight, 1);
    }
}

void StoreBacklight(Image& image, int position) {
    const bool listed = position >= 0 && position <= kHighestBacklight;
    Write(image, SettingsBlock::backlight, listed ? position : 0);
}

bool IsFmRadioAllowed(const Image& image) { return Read(image, SettingsBlock::fmRadioDisabled) == 0; }

void SetFmRadioAllowed(Image& image, bool allowed) { Write(image, SettingsBlock::fmRadioDisabled, allowed ? 0 : 1); }

int FmFrequency(const Image& image) {
    using SettingsBlock::kFmFrequencyLow;
    return image[kFmFrequencyLow] + 256 * image[kFmFrequencyLow + 1];
}

void SetFmFrequency(Image& image, int tenthsOfMHz) {
    using SettingsBlock::kFmFrequencyLow;
    const int value = std::clamp(tenthsOfMHz, SettingsBlock::kLowestFmFrequency, SettingsBlock::kHighestFmFrequency);
    // After the clamp the value fits two bytes: 1012 is stored as 244 and 3, since 3 * 256 + 244 =
    // 1012.
    image[kFmFrequencyLow] = static_cast<std::uint8_t>(value % 256);
    image[kFmFrequencyLow + 1] = static_cast<std::uint8_t>(value / 256);
}

std::string FormatFmFrequency(const Image& image) {
    const int value = FmFrequency(image);
    return std::to_string(value / 10) + "." + std::to_string(value % 10);
}

void SetFmFrequencyText(Image& image, std::string_view text) {
    // Hundredths of a MHz first, so that the tenths round half up.
    const long long hundredths = DecimalTextToInt(text, 2);
    // For 101.25 MHz, 10125 + 5 divided by 10 gives 1013.
    SetFmFrequency(image, static_cast<int>((hundredths + 5) / 10));
}

std::vector<int> CurrentChannelChoices(const Image& image) {
    std::vector<int> choices{0};
    for (int n = 0; n < kChannelCount; ++n) {
        // With channels 1 and 5 in use the choices are 0, 1, 5, so a stored 5 has position 2 and a
        // stored 3 falls back to position 0.
        if (IsChannelInUse(image, n)) choices.push_back(n + 1);
    }
    return choices;
}

int CurrentChannelPosition(const std::vector<int>& choices, int value) {
    const auto found = std::ranges::find(choices, value);
    return found == choices.end() ? 0 : static_cast<int>(found - choices.begin());
}

void ApplySettingsDefaults(Image& image) {
    // Defaults are written as raw values, past any store rule. The FM frequency isn't in kFields
    // and needs its own call.
    for (const SettingField* setting : SettingsBlock::kFields) Write(image, *setting, setting->defaultValue);
    SetFmFrequency(image, SettingsBlock::kFmFrequencyDefault);
    for (int band = 0; band < kBandCount; ++band) ApplyVfoDefaults(image, band);
}
