#pragma once
// The 128 memory channels: a 16-byte record per channel in the first 2 KiB of
// the image and a 16-byte name slot per channel at 0x0C00. A channel is in use
// exactly when the top digit pair of its receive frequency is 0x02-0x99; the
// fields of an empty channel mean nothing. The store operations here keep a
// channel consistent when one of its fields changes. Channel numbers run
// 0-127 (the user sees 1-128); a number outside that range is a programming
// error (std::out_of_range).

#include "image/field.h"
#include "image/memory_image.h"
#include "image/option_lists.h"
#include "image/setting_field.h"

#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

// A list field of a channel record, declared once: the setting it is (the
// name `dump` prints, its Field within the record, how its list names the
// values, the value a new channel takes), its name as people say it and,
// when the exchanged channel list
// has a column for it, that column's title and its words for the values 0, 1,
// ... Everything the exchanged list has no column for is carried through the
// clipboard as bytes.
struct ChannelField : SettingField {
    const char* spokenName = nullptr;  // "TX power"
    const char* csvColumn = nullptr;
    std::span<const std::string_view> csvWords = {};
};

namespace ChannelRecord {
// rxFrequency (bytes 0-3), txFrequency (4-7), rxTone (8-9) and txTone (10-11)
// are multi-byte forms reached through the accessors below.
inline constexpr std::size_t kRxFrequency = 0;
inline constexpr std::size_t kTxFrequency = 4;
inline constexpr std::size_t kRxTone = 8;
inline constexpr std::size_t kTxTone = 10;

inline constexpr std::string_view kModeWords[] = {"FM", "NFM"};
inline constexpr std::string_view kPowerWords[] = {"High", "Mid", "Low"};
// optionB set adds the channel to the scan list; "S" skips it.
inline constexpr std::string_view kSkipWords[] = {"S", ""};

// Byte 15 holds the flags; its bit 7 belongs to no field and is carried.
inline constexpr ChannelField bandwidth{
    {"bandwidth", {15, 0x40}, LanguageList("WN", 2), 0}, "bandwidth", "Mode", kModeWords};
inline constexpr ChannelField scrambler{{"scrambler", {15, 0x30}, LanguageList("ChEncrypt", 4), 0}, "scrambler"};
inline constexpr ChannelField txPower{
    {"txPower", {14, 0xFF}, LanguageKeys("TXPOWER", 3), 0}, "TX power", "Power", kPowerWords};
inline constexpr ChannelField pttId{{"pttId", {13, 0xFF}, LanguageList("PTTID", 4), 0}, "PTT-ID"};
inline constexpr ChannelField optionA{{"optionA", {15, 0x08}, kFlag, 0}, "option A"};
inline constexpr ChannelField optionB{{"optionB", {15, 0x04}, kFlag, 1}, "scan add", "Skip", kSkipWords};
inline constexpr ChannelField compander{{"compander", {15, 0x02}, kFlag, 0}, "compander"};
// Index 0-14 for codes 1-15.
inline constexpr ChannelField signalCode{{"signalCode", {12, 0xFF}, ProgramTexts(SignalCodeTexts), 0}, "signal code"};
// On only while a decode tone is set.
inline constexpr ChannelField specialTone{{"specialTone", {15, 0x01}, kOffOn, 0}, "special tone"};

// Every list field, in the order of the channel grid's list columns.
inline constexpr const ChannelField* kFields[] = {&bandwidth, &scrambler, &txPower,    &pttId,      &optionA,
                                                  &optionB,   &compander, &signalCode, &specialTone};
}  // namespace ChannelRecord

std::size_t ChannelRecordOffset(int n);
std::size_t ChannelNameOffset(int n);

// Byte 3 of the receive frequency in 0x02-0x99.
bool IsChannelInUse(const Image& image, int n);

// The empty channel: no frequencies, no tones, indexes 0, optionB set, no
// name; bit 7 of the flags is kept.
void ClearChannel(Image& image, int n);
void ClearAllChannels(Image& image);

// Text accessors (the texts of the value codecs).
std::string FormatChannelFrequency(const Image& image, int n, Side side);
std::string FormatChannelTone(const Image& image, int n, Side side);
void ParseChannelTone(Image& image, int n, Side side, std::string_view text);
std::string FormatChannelName(const Image& image, int n);
void ParseChannelName(Image& image, int n, std::string_view text);

// Receive frequency (already limited to the band limits by the caller).
// "" clears the channel; on an empty channel it creates a new channel with
// the same transmit frequency; a frequency below 136 MHz removes the
// transmit frequency. On a channel in use the transmit frequency keeps its
// distance to the receive frequency (the caller checks it against the
// bands); one that had none stays without.
void SetChannelRxFrequencyText(Image& image, int n, std::string_view text);
// Transmit frequency only; "" removes it.
void SetChannelTxFrequencyText(Image& image, int n, std::string_view text);
// The decode (receive-side) tone; the first tone given to a channel with no
// tone at all goes to the encode tone too. The encode tone changes alone.
void SetChannelToneText(Image& image, int n, Side side, std::string_view text);
// The name, in use or not: first 10 bytes, "" for none.
void SetChannelNameText(Image& image, int n, std::string_view text);

// The channel grid's list columns 5-13 and the fields they edit.
inline constexpr int kFirstOptionColumn = 5;
inline constexpr int kLastOptionColumn = kFirstOptionColumn + std::size(ChannelRecord::kFields) - 1;
// The list column of `field`.
constexpr int ChannelOptionColumn(const ChannelField& field) {
    int column = kFirstOptionColumn;
    for (const ChannelField* listed : ChannelRecord::kFields) {
        // By place, not by address: addresses of distinct objects do not
        // compare in a constant expression under every compiler option.
        if (listed->field.offset == field.field.offset && listed->field.mask == field.field.mask) return column;
        ++column;
    }
    throw std::out_of_range("no list column for this field");
}

// The channel list's columns: column 0 holds the channel numbers, then the
// frequencies and tones, the list columns (kFirstOptionColumn to
// kLastOptionColumn) and the name.
inline constexpr int kRxFrequencyColumn = 1;
inline constexpr int kRxToneColumn = 2;
inline constexpr int kTxFrequencyColumn = 3;
inline constexpr int kTxToneColumn = 4;
static_assert(kTxToneColumn + 1 == kFirstOptionColumn);
inline constexpr int kBandwidthColumn = ChannelOptionColumn(ChannelRecord::bandwidth);
inline constexpr int kTxPowerColumn = ChannelOptionColumn(ChannelRecord::txPower);
inline constexpr int kScanAddColumn = ChannelOptionColumn(ChannelRecord::optionB);
inline constexpr int kNameColumn = kLastOptionColumn + 1;
inline constexpr int kChannelColumns = kNameColumn + 1;

const ChannelField* ChannelOptionField(int column);
// The stored index shown in a list column (-1 for a column without a field).
int ChannelOption(const Image& image, int n, int column);
// Stores the position chosen in a list column. Refused (false, nothing
// written) for a column without a field, a position below 0 (no selection)
// or one that does not fit the field, such as a scrambler above 3.
bool SetChannelOption(Image& image, int n, int column, int index);

// Clears specialTone of a channel in use whose decode tone is off. Run for
// each channel by the image rules (image_rules.h).
void NormalizeSpecialTone(Image& image, int n);
