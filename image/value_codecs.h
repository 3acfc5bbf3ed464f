#pragma once
// The radio's byte forms and their texts. Every form has a Format (bytes to
// the text the editors show) and a Parse (text to bytes, written in place).
// Formatting never fails: bytes that hold no valid value give a fixed text,
// mostly the empty one. Parsing never fails either: it normalises what it is
// given (snaps to the channel grid, clamps, cuts) and writes only the bytes of
// its destination. Texts are narrow byte strings in the radio's code page.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// A decimal text as an integer scaled by 10^decimals; extra decimals are cut,
// never rounded ("136.1" with 5 decimals gives 13610000). A decimal comma is
// a decimal point ("145,65"). Leading blanks and
// a sign are accepted, reading stops at the first other character, a text
// without digits gives 0, and values beyond the int range saturate.
int DecimalTextToInt(std::string_view text, int decimals);

// A frequency in 10 Hz units moved onto the radio's channel grid: the
// 6.25 kHz step when one lies within the same kHz, otherwise the 2.5 kHz
// step below.
int SnapFrequency(int value);

// A frequency in 10 Hz units as 8 packed BCD digits, least significant pair
// first. Values outside 0-99999999 are clamped to that range.
void PackBcdFrequency(int value, std::span<std::uint8_t, 4> dst);

// Packed frequency: "136.12500"; empty when byte 3 is above 0x99.
std::string FormatFrequency(std::span<const std::uint8_t, 4> bytes);
// "" writes FF FF FF FF; otherwise the text is snapped to the channel grid.
void ParseFrequency(std::string_view text, std::span<std::uint8_t, 4> dst);

// A frequency entry with a leading sign is an offset from `base`: "-0.6"
// from "145.60000" is "145.00000", "+5" from "430.00000" is "435.00000".
// Nothing when `text` has no sign or `base` is empty; never below 0.
std::optional<std::string> OffsetFrequencyText(std::string_view text, std::string_view base);

// The CTCSS tones the radio takes, in tenths of a Hz: 65.0-260.0 Hz.
inline constexpr int kLowestCtcssTone = 650;
inline constexpr int kHighestCtcssTone = 2600;

// Tone code, low byte first: "" for no tone, "67.0" for CTCSS, "D023N" /
// "D023I" for DCS codes. A code with high byte 0 and low byte 211-254 names
// no DCS code and shows as "", like every other code that is no tone.
std::string FormatTone(std::span<const std::uint8_t, 2> bytes);
// "" writes no tone; "D..." must name a DCS code, in any case, its polarity
// letter N or I or none for N (otherwise the tone stays as it was); a number is a CTCSS tone clamped to 65.0-260.0 Hz; any
// other text writes no tone.
void ParseTone(std::string_view text, std::span<std::uint8_t, 2> dst);
// Whether a tone code is one the radio knows: no tone (0x0000 or FF FF), a
// CTCSS tone within 65.0-260.0 Hz, or one of the DCS codes.
bool IsToneCode(std::span<const std::uint8_t, 2> bytes);
// Whether each of the four bytes holds two decimal digits.
bool IsPackedDecimal(std::span<const std::uint8_t, 4> bytes);
// A decode tone typed into a record that has no tone at all yet becomes its
// encode tone too, so one entry sets up a repeater's tone both ways.
void ParseDecodeTone(std::string_view text, std::span<std::uint8_t, 2> decode, std::span<std::uint8_t, 2> encode);

// Channel name: up to 10 bytes up to the first 0x00; empty when the first
// byte is 0x00 or 0xFF.
inline constexpr std::size_t kNameBytes = 10;
std::string FormatName(std::span<const std::uint8_t, kNameBytes> bytes);
// "" writes ten 0xFF; otherwise the first 10 bytes of the text, padded with
// 0x00 (a double-byte character may be cut in half at the tenth byte).
void ParseName(std::string_view text, std::span<std::uint8_t, kNameBytes> dst);
// Whether a name holds a control character (below 0x20, or DEL): no editor
// stores one, as it would reach the radio's display and every terminal the
// name is printed on.
bool HoldsControlCharacter(std::string_view name);

// DTMF code, one symbol per byte (0-9, A-D as 10-13, * as 14, # as 15),
// ending at the first other byte.
std::string FormatDtmfCode(std::span<const std::uint8_t, 5> bytes);
// The DTMF symbol of a byte ("0"-"9", "A"-"D", "*", "#"), or 0 when the
// byte is none.
char DtmfSymbol(std::uint8_t value);
// Up to 5 symbols; the first character that is no DTMF symbol (lower-case
// letters included) ends the code. Unused positions hold 0xFF.
void ParseDtmfCode(std::string_view text, std::span<std::uint8_t, 5> dst);

// True when the text is empty or names a frequency below 136.00000 MHz: such
// a receive frequency leaves a channel without a transmit frequency.
bool IsBelow136MHz(std::string_view text);
