/*
 * Reads band limits from settings-file entries, judges frequency texts against them and formats
 * the limit that replaces an outside one. Limits and frequencies are compared as integers in 10 Hz
 * units, so no rounding blurs an edge. The result of CheckFrequencyRange goes straight into
 * FormatBandLimit, so both must agree on the kinds.
 */
#include "image/band_limits.h"

#include "image/value_codecs.h"
#include "platform/ini_file.h"

#include <cstdio>
#include <span>

namespace {

constexpr std::size_t kEntryBufferSize = 33;  // 32 hexadecimal digits

// The lower and upper limit of one band from its settings-file entry, if the
// entry is there.
void ReadBandEntry(const std::filesystem::path& settingsFile, const char* section, std::int32_t index,
                   std::int32_t& lower, std::int32_t& upper) {
    // Both early returns leave lower and upper untouched, so the defaults LoadBandLimits put there
    // survive; an entry that is present replaces both.
    if (index < 0) return;
    const std::string key = "value" + std::to_string(index);
    const std::string entry = platform::ReadProfileText(settingsFile, section, key, "", kEntryBufferSize);
    if (entry.empty()) return;
    const std::array<std::uint8_t, 16> bytes = HexToBytes(entry);
    const std::span<const std::uint8_t> all(bytes);
    lower = DecimalTextToInt(FormatFrequency(all.subspan<0, 4>()), 5);
    upper = DecimalTextToInt(FormatFrequency(all.subspan<4, 4>()), 5);
}

// The mask makes both letter cases agree: 'A' gives 65 - 55 = 10, and 'a' gives 97 - 55 = 42,
// whose low four bits are also 10.
std::uint8_t Nibble(char c) {
    const int code = static_cast<unsigned char>(c);
    return static_cast<std::uint8_t>((code < 58 ? code - 48 : code - 55) & 0x0F);
}

}  // namespace

BandLimits LoadBandLimits(const std::filesystem::path& settingsFile, std::int32_t modelIndexU,
                          std::int32_t modelIndexV) {
    BandLimits limits = kDefaultBandLimits;
    ReadBandEntry(settingsFile, "modelU", modelIndexU, limits.uhfLower, limits.uhfUpper);
    ReadBandEntry(settingsFile, "modelV", modelIndexV, limits.vhfLower, limits.vhfUpper);
    return limits;
}

std::array<std::uint8_t, 16> HexToBytes(std::string_view text) {
    std::array<std::uint8_t, 16> bytes{};
    auto digit = [&](std::size_t i) { return i < text.size() ? Nibble(text[i]) : std::uint8_t{0}; };
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<std::uint8_t>(digit(2 * i) * 16 + digit(2 * i + 1));
    }
    return bytes;
}

int CheckFrequencyRange(std::string_view text, const BandLimits& limits) {
    if (text.empty()) return kInsideBands;
    const int value = DecimalTextToInt(text, 5);
    // Strict comparisons keep the edges inside: with the default limits 174.00000 passes, while
    // 174.00001 gives kBetweenBands.
    if (value > limits.vhfUpper && value < limits.uhfLower) return kBetweenBands;
    if (value > limits.uhfUpper) return kAboveUhf;
    if (value < limits.vhfLower) return kBelowVhf;
    return kInsideBands;
}

std::string FormatLimit(std::int32_t limit) {
    char text[32];
    // 13601250 splits into 136 and 1250 and gives "136.01250"; without the zero padding the
    // decimals would read as 1250.
    std::snprintf(text, sizeof text, "%03d.%05d", limit / 100000, limit % 100000);
    return text;
}

std::string FormatBandLimit(int kind, const BandLimits& limits) {
    switch (kind) {
    case kBetweenBands: return FormatLimit(limits.uhfLower);
    case kAboveUhf: return FormatLimit(limits.uhfUpper);
    case kBelowVhf: return FormatLimit(limits.vhfLower);
    default: return {};
    }
}
