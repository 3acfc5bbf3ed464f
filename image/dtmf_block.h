#pragma once
// The radio's DTMF encoding settings: 16 slots of 16 bytes at 0x1B00. Slots
// 0-14 hold the DTMF codes 1-15 (bytes 0-4 of each; the rest is carried);
// slot 15 holds the radio's own ID code and the DTMF options. Field offsets
// here are image offsets; 0x1BF9-0x1BFF are carried.

#include "image/field.h"
#include "image/memory_image.h"

#include <string>
#include <string_view>

namespace DtmfBlock {
inline constexpr int kCodeCount = 15;
inline constexpr std::size_t kLocalId = 0x1BF0;           // 5 bytes, DTMF digits
inline constexpr Field groupCallCode{0x1BF5, 0xFF};       // 0-15: 0-9, A-D, *, #
inline constexpr Field sendOnPttPress{0x1BF6, 0x01};      // no / yes
inline constexpr Field sendOnPttRelease{0x1BF6, 0x02};    // no / yes
inline constexpr Field digitDuration{0x1BF7, 0xFF};       // (ms - 80) / 10
inline constexpr Field digitInterval{0x1BF8, 0xFF};       // (ms - 80) / 10
}  // namespace DtmfBlock

// Code slot s (0-14) holds DTMF code s + 1; any other slot is a programming
// error (std::out_of_range).
std::size_t DtmfCodeOffset(int slot);

std::string FormatDtmfCodeAt(const Image& image, int slot);
std::string FormatLocalId(const Image& image);
// Up to five DTMF symbols; "" empties the slot.
void SetDtmfCodeText(Image& image, int slot, std::string_view text);
void SetLocalIdText(Image& image, std::string_view text);

// A stored digit time as milliseconds: 80 + 10 x value.
int DtmfTimeToMs(int value);
// Milliseconds (80-2000 in steps of 10) as the stored value 0-192.
int MsToDtmfTime(int ms);
// Stores a digit time given in milliseconds into digitDuration or
// digitInterval; a time whose stored value would not fit a byte is refused.
bool SetDtmfTimeMs(Image& image, Field field, int ms);

// Codes 1 "20202" and 15 "30303", the others empty, local ID "80808", send
// on PTT release only, 80 ms digits and gaps, group call "*".
void ApplyDtmfDefaults(Image& image);
