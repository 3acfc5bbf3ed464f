#pragma once
// The frequency-mode (VFO) state of the radio's two bands: a 32-byte record
// for band A at 0x1A40 and for band B at 0x1A60. Band 0 is A, 1 is B; any
// other band is a programming error (std::out_of_range). Field offsets are
// relative to the record; bytes and bits no field names are carried.

#include "image/memory_image.h"
#include "image/option_lists.h"
#include "image/setting_field.h"

#include <string>
#include <string_view>

struct BandLimits;

namespace VfoRecord {
// rxFrequency: bytes 0-7, one decimal digit per byte, hundreds of MHz first.
inline constexpr std::size_t kRxFrequency = 0;
inline constexpr std::size_t kRxTone = 8;   // decode tone code, 2 bytes
inline constexpr std::size_t kTxTone = 10;  // encode tone code, 2 bytes
// Name, field (offset in the record, bits), list, default, band A's label
// in the form (band B's says the same).
inline constexpr SettingField offsetDirection{
    "offsetDirection", {14, 0xF0}, LanguageKeys("Difference Freq Direction", 3), 0, FormLabel(2118)};
// Index 0-14 for codes 1-15.
inline constexpr SettingField signalCode{"signalCode", {14, 0x0F}, ProgramTexts(SignalCodeTexts), 0, FormLabel(1846)};
inline constexpr SettingField txPower{"txPower", {16, 0xFF}, LanguageKeys("TXPOWER", 3), 0, FormLabel(5041)};
// Byte 17 uses the bit positions of a channel's flags; bits 2, 3 and 7 are
// carried.
inline constexpr SettingField bandwidth{"bandwidth", {17, 0x40}, LanguageKeys("WN", 2), 0, FormLabel(2114)};
inline constexpr SettingField scrambler{"scrambler", {17, 0x30}, LanguageList("ChEncrypt", 4), 0, FormLabel(2125)};
inline constexpr SettingField compander{"compander", {17, 0x02}, kFlag, 0, FormLabel(4457)};
// Kept as stored even while the band has no decode tone.
inline constexpr SettingField specialTone{"specialTone", {17, 0x01}, kFlag, 0, FormLabel(4452)};
inline constexpr SettingField step{"step", {19, 0x0F}, LanguageList("StepFreq", 16), 5, FormLabel(5092)};

// Every setting above, in the order ApplyVfoDefaults stores them.
inline constexpr const SettingField* kFields[] = {
    &offsetDirection, &signalCode, &txPower, &bandwidth, &scrambler, &compander, &specialTone, &step,
};

// offset: bytes 21-25, one decimal digit per byte, tens of MHz first (kHz).
inline constexpr std::size_t kOffset = 21;
}  // namespace VfoRecord

inline constexpr int kBandCount = 2;
std::size_t VfoRecordOffset(int band);

// Digit frequency "145.25000"; "0.00000" when the first digit byte is above 9.
std::string FormatVfoFrequency(const Image& image, int band);
// "" writes eight 0xFF; otherwise the text snapped to the channel grid.
void ParseVfoFrequency(Image& image, int band, std::string_view text);
std::string FormatVfoTone(const Image& image, int band, Side side);
void ParseVfoTone(Image& image, int band, Side side, std::string_view text);
// Digit offset "12.345" (MHz); "0.000" when the first digit byte is above 9.
std::string FormatVfoOffset(const Image& image, int band);
// "" writes five 0xFF; otherwise kHz from the text, at most 99.999 MHz.
void ParseVfoOffset(Image& image, int band, std::string_view text);

// A band frequency is never stored outside the band limits nor
// empty: a text between the bands takes the UHF lower limit, one above UHF
// the UHF upper limit, one below VHF the VHF lower limit, and "" the UHF
// lower limit.
void SetVfoFrequencyText(Image& image, const BandLimits& limits, int band, std::string_view text);
// The first decode tone of a band with no tone at all goes to the encode
// tone too; the encode tone changes alone.
void SetVfoToneText(Image& image, int band, Side side, std::string_view text);
// "" stores 0.000. A leading sign ("-0.6", "+5") is the direction of the
// offset and is stored in offsetDirection as well.
void SetVfoOffsetText(Image& image, int band, std::string_view text);

// The defaults of one band record (part of ApplySettingsDefaults).
void ApplyVfoDefaults(Image& image, int band);
