#pragma once
// The radio's DTMF encoding settings: 16 slots of 16 bytes at 0x1B00. Slots
// 0-14 hold the DTMF codes 1-15 (bytes 0-4 of each; the rest is carried);
// slot 15 holds the radio's own ID code and the DTMF options. Field offsets
// here are image offsets; 0x1BF9-0x1BFF are carried.

#include "image/field.h"
#include "image/memory_image.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace DtmfBlock {
inline constexpr int kCodeCount = 15;
inline constexpr int kCodeLength = 5;                   // DTMF digits per code and ID
inline constexpr Field localId{0x1BF0, 0xFF};           // first of 5 bytes of DTMF digits
inline constexpr Field groupCallCode{0x1BF5, 0xFF};     // 0-15: 0-9, A-D, *, #
inline constexpr Field sendOnPttPress{0x1BF6, 0x01};    // no / yes
inline constexpr Field sendOnPttRelease{0x1BF6, 0x02};  // no / yes
inline constexpr Field digitDuration{0x1BF7, 0xFF};     // (ms - 80) / 10
inline constexpr Field digitInterval{0x1BF8, 0xFF};     // (ms - 80) / 10
// The digit times the radio offers, in milliseconds: stored 0-192.
inline constexpr int kShortestTimeMs = 80;
inline constexpr int kLongestTimeMs = 2000;
inline constexpr int kTimeStepMs = 10;

// The default of code slot s: code 1 "20202", code 15 "30303", the codes
// between empty.
constexpr std::string_view CodeDefault(int slot) { return slot == 0 ? "20202" : slot == kCodeCount - 1 ? "30303" : ""; }
}  // namespace DtmfBlock

// How a setting of the DTMF slot is held and shown.
enum class DtmfKind {
    digits,     // five bytes of DTMF digits from the field's offset, 0xFF when unused
    noYes,      // a bit: the list "no", "yes", whose position is the bit
    digitList,  // a byte holding one digit's number: the list "0"-"9", "A"-"D", "*", "#"
    time,       // a byte: milliseconds = 80 + 10 x value
};

// One setting of the DTMF slot: the name torvia-cli dump gives it, where it
// lives, how it is held, its default (defaultDigits for the digits kind, the
// stored defaultValue for the others) and its label in the form.
struct DtmfSetting {
    const char* name;
    Field field;
    DtmfKind kind;
    int defaultValue = 0;
    std::string_view defaultDigits = {};
    Caption caption = {};
};

// In the order the DTMF form shows them.
inline constexpr DtmfSetting kDtmfSettings[] = {
    {"localId", DtmfBlock::localId, DtmfKind::digits, 0, "80808", FormLabel(2926)},
    {"sendOnPttPress", DtmfBlock::sendOnPttPress, DtmfKind::noYes, 0, {}, FormLabel(2924)},
    {"sendOnPttRelease", DtmfBlock::sendOnPttRelease, DtmfKind::noYes, 1, {}, FormLabel(2928)},
    {"digitDuration", DtmfBlock::digitDuration, DtmfKind::time, 0, {}, FormLabel(2906)},
    {"digitInterval", DtmfBlock::digitInterval, DtmfKind::time, 0, {}, FormLabel(2909)},
    {"groupCallCode", DtmfBlock::groupCallCode, DtmfKind::digitList, 14, {}, FormLabel(2930)},  // "*"
};

// The setting declared for `field`; a field that is no DTMF setting is a
// programming error.
constexpr const DtmfSetting& DtmfSettingOf(Field field) {
    for (const DtmfSetting& setting : kDtmfSettings) {
        if (setting.field.offset == field.offset && setting.field.mask == field.mask) return setting;
    }
    throw std::out_of_range("no DTMF setting at this field");
}

// Code slot s (0-14) holds DTMF code s + 1; any other slot is a programming
// error (std::out_of_range).
std::size_t DtmfCodeOffset(int slot);

std::string FormatDtmfCodeAt(const Image& image, int slot);
std::string FormatLocalId(const Image& image);
// Up to five DTMF symbols; "" empties the slot.
void SetDtmfCodeText(Image& image, int slot, std::string_view text);
void SetLocalIdText(Image& image, std::string_view text);

// The digits of a digits-kind setting, and their store ("" empties them).
std::string FormatDtmfDigits(const Image& image, Field field);
void SetDtmfDigitsText(Image& image, Field field, std::string_view text);

// A stored digit time as milliseconds: 80 + 10 x value.
int DtmfTimeToMs(int value);
// Milliseconds (80-2000 in steps of 10) as the stored value 0-192.
int MsToDtmfTime(int ms);
// Stores a digit time given in milliseconds into digitDuration or
// digitInterval; a time whose stored value would not fit a byte is refused.
bool SetDtmfTimeMs(Image& image, Field field, int ms);

// Every code and setting of the block takes its default: codes 1 "20202"
// and 15 "30303", the others empty, local ID "80808", send on PTT release
// only, 80 ms digits and gaps, group call "*".
void ApplyDtmfDefaults(Image& image);
