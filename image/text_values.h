#pragma once
// The values of a memory image as texts and numbers, the way dump --json
// gives them, stored back through the store rules the editors use. Each
// store checks its value first: a value the radio cannot hold is refused
// with what is wrong ("7 is not one of 0-2") and nothing is written. A value
// that reads as what the image already shows is left as stored, so that
// bytes the text does not tell apart (an off-grid frequency read from a
// radio, a carried bit) stay as they were.
//
// Each store returns "" when the value was taken, else the problem in
// English.

#include "image/band_limits.h"
#include "image/channel_records.h"
#include "image/dtmf_block.h"
#include "image/field.h"
#include "image/memory_image.h"
#include "image/setting_field.h"

#include <cstddef>
#include <string>
#include <string_view>

// The values a list field takes, lowest and highest: its list's length as
// the field declares it, or what its bits hold.
struct ValueRange {
    int lowest = 0;
    int highest = 0;
};
ValueRange ListValueRange(const SettingField& setting);

// A number of `range` into `field` of the record at `base`.
std::string StoreNumberValue(Image& image, std::size_t base, Field field, ValueRange range, int value);
// A list position or flag of `setting` (ListValueRange).
std::string StoreListValue(Image& image, std::size_t base, const SettingField& setting, int value);

std::string StoreChannelFrequencyValue(Image& image, const BandLimits& limits, int n, Side side, std::string_view text);
std::string StoreChannelToneValue(Image& image, int n, Side side, std::string_view text);
// `utf8` in the code page in use.
std::string StoreChannelNameValue(Image& image, int n, std::string_view utf8);

std::string StoreBandFrequencyValue(Image& image, const BandLimits& limits, int band, std::string_view text);
std::string StoreBandToneValue(Image& image, int band, Side side, std::string_view text);
std::string StoreBandOffsetValue(Image& image, int band, std::string_view text);

// Tenths of a MHz, 100-9000.
std::string StoreFmFrequencyValue(Image& image, int tenths);

std::string StoreDtmfCodeValue(Image& image, int slot, std::string_view text);
std::string StoreDtmfDigitsValue(Image& image, Field field, std::string_view text);
// 80-2000 ms in steps of 10.
std::string StoreDtmfTimeValue(Image& image, Field field, int ms);
// The DTMF settings held as a number: a flag (0-1) or a digit's number
// (0-15 for "0"-"9", "A"-"D", "*", "#").
std::string StoreDtmfNumberValue(Image& image, const DtmfSetting& setting, int value);
