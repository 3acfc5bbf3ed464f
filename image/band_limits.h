#pragma once
// The four band limits of the document: the lowest and highest frequency the
// radio may use in its UHF and VHF bands. Built-in defaults, overridden by the
// "modelU"/"modelV" entries of the settings file.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

// Band edges in 10 Hz units.
struct BandLimits {
    std::int32_t uhfLower;
    std::int32_t uhfUpper;
    std::int32_t vhfLower;
    std::int32_t vhfUpper;
};

// Where LoadBandLimits starts when the settings file names no limits: the
// whole UHF range the radio family covers (400-520 MHz) and the VHF band.
inline constexpr BandLimits kDefaultBandLimits{40000000, 52000000, 13600000, 17400000};
// What a document holds from its construction until its first New or Open,
// which always load the limits: the common 400-480 MHz UHF model. No check
// ever sees them, so the difference from the defaults above is harmless and
// kept as the radio's own tool has it.
inline constexpr BandLimits kConstructedBandLimits{40000000, 48000000, 13600000, 17400000};

// The limits 400-520 MHz (UHF) and 136-174 MHz (VHF), overridden by key
// "value<modelIndexU>" of section "modelU" and "value<modelIndexV>" of
// section "modelV" of `settingsFile`. Each entry holds 32
// hexadecimal digits: a packed lower and upper limit in bytes 0-7; missing
// digits of a shorter entry read as 0. A missing file, section or key keeps
// the defaults.
BandLimits LoadBandLimits(const std::filesystem::path& settingsFile, std::int32_t modelIndexU,
                          std::int32_t modelIndexV);

// The first 32 characters of a settings-file entry as 16 bytes, two hex
// digits per byte. Both "A"-"F" and "a"-"f" count; any other character gives
// the low four bits of its code offset as the radio's own tool does, and
// positions past the end of the text read as "0".
std::array<std::uint8_t, 16> HexToBytes(std::string_view text);

// Where a frequency text lies against the limits; the value of
// each outside result is the limit kind FormatBandLimit takes to replace it.
inline constexpr int kInsideBands = 0;   // or empty: the limits themselves count as inside
inline constexpr int kBetweenBands = 1;  // above VHF and below UHF: use the UHF lower limit
inline constexpr int kAboveUhf = 2;      // use the UHF upper limit
inline constexpr int kBelowVhf = 3;      // use the VHF lower limit
int CheckFrequencyRange(std::string_view text, const BandLimits& limits);

// Limit kind 1 (UHF lower), 2 (UHF upper) or 3 (VHF lower) as "%03d.%05d" MHz,
// e.g. "400.00000"; any other kind gives "".
std::string FormatBandLimit(int kind, const BandLimits& limits);
// A limit (10 Hz units) as "%03d.%05d" MHz.
std::string FormatLimit(std::int32_t limit);
