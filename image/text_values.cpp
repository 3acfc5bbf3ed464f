/*
 * Takes values given as text or numbers, checks them and writes them into the image, answering
 * with "" or with the problem. The stores first compare the value with what the image shows, then
 * check it, and call a setter only once it has passed. That order matters: a stored value that
 * would fail the check can still be handed back unchanged without an error or a write. Tone and
 * DTMF texts are checked by a round trip through the codecs: parsed into scratch bytes, formatted
 * again, and refused when the result differs.
 */
#include "image/text_values.h"

#include "image/band_records.h"
#include "image/channel_entry.h"
#include "image/dtmf_block.h"
#include "image/record_tables.h"
#include "image/settings_block.h"
#include "image/value_codecs.h"
#include "platform/code_page.h"

#include <algorithm>
#include <bit>
#include <cctype>

namespace {

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Digits, then at most `decimals` digits after one point: "145.5", "5".
bool IsDecimalText(std::string_view text, int decimals) {
    const std::size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view part = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    const auto digits = [](std::string_view s) {
        return std::ranges::all_of(s, [](char c) { return c >= '0' && c <= '9'; });
    };
    // A point needs digits on both sides, so "5." and ".5" fail, as do signs, blanks and a comma.
    // The count applies to the digits as typed: "145.500000" has six and fails a limit of 5.
    return !whole.empty() && digits(whole) && digits(part) && static_cast<int>(part.size()) <= decimals &&
           (point == std::string_view::npos || !part.empty());
}

std::string FrequencyProblem(std::string_view text, const BandLimits& limits) {
    // The form is checked before the range. An empty text fails here too, so a caller that lets a
    // frequency be emptied has to deal with that first.
    if (!IsDecimalText(text, 5)) return Quoted(text) + " is not a frequency in MHz";
    if (CheckFrequencyRange(text, limits) != kInsideBands) return Quoted(text) + " is outside both bands";
    return {};
}

// Whether a frequency text names what `shown` shows: "145.5" is "145.50000".
bool SameFrequency(std::string_view text, std::string_view shown) {
    // Both texts become whole numbers of 10 Hz: "145.5" and "145.50000" each give 14550000. Empty
    // texts are kept out of that comparison because DecimalTextToInt turns them into 0, which
    // would make an empty text equal to a shown frequency of zero.
    return text == shown ||
           (!text.empty() && !shown.empty() && DecimalTextToInt(text, 5) == DecimalTextToInt(shown, 5));
}

std::string ToneProblem(std::string_view text) {
    std::uint8_t bytes[2] = {};
    // ParseTone corrects rather than refuses, so the proof is in reading back. An unknown DCS code
    // leaves the zero bytes, which read as "". A CTCSS tone out of range is clamped to another
    // one. "88.50" fails as well, since FormatTone gives one decimal, and so does a code in lower
    // case. The empty text passes: it means no tone.
    ParseTone(text, bytes);
    if (FormatTone(bytes) == text) return {};
    return Quoted(text) + " is not a CTCSS tone or DCS code the radio has";
}

// DTMF symbols 0-9, A-D, *, #, at most five.
std::string DtmfProblem(std::string_view text) {
    std::uint8_t bytes[DtmfBlock::kCodeLength] = {};
    // Parsing stops at the first character that is no symbol and after five of them, so "12X"
    // reads back as "12" and "1234567" as "12345"; both differ and are refused. An empty text
    // leaves only 0xFF bytes, reads back empty and passes.
    ParseDtmfCode(text, bytes);
    if (FormatDtmfCode(bytes) == text) return {};
    return Quoted(text) + " is not up to 5 DTMF digits (0-9, A-D, *, #)";
}

std::string RangeText(ValueRange range) { return std::to_string(range.lowest) + "-" + std::to_string(range.highest); }

}  // namespace

ValueRange ListValueRange(const SettingField& setting) {
    // Shifting the mask down to bit 0 gives the largest number the field holds: mask 0x0C becomes
    // 3. A list of 3 entries then gives 0-2, while a list of 6 is cut to the 4 values that fit,
    // 0-3.
    const int capacity = setting.field.mask >> std::countr_zero(setting.field.mask);
    const std::optional<int> length = ListLength(setting);
    return {0, length ? std::min(*length, capacity + 1) - 1 : capacity};
}

std::string StoreNumberValue(Image& image, std::size_t base, Field field, ValueRange range, int value) {
    // A field may already hold a number outside its range, say 3 where the list allows 0-2. Giving
    // back that 3 succeeds and writes nothing; the same 3 is refused when the field holds anything
    // else.
    if (value == Read(image, base, field)) return {};
    if (value < range.lowest || value > range.highest) {
        return std::to_string(value) + " is not one of " + RangeText(range);
    }
    Write(image, base, field, value);
    return {};
}

std::string StoreListValue(Image& image, std::size_t base, const SettingField& setting, int value) {
    return StoreNumberValue(image, base, setting, ListValueRange(setting), value);
}

std::string StoreChannelFrequencyValue(Image& image, const BandLimits& limits, int n, Side side,
                                       std::string_view text) {
    if (SameFrequency(text, FormatChannelFrequency(image, n, side))) return {};
    // Handled before FrequencyProblem, which refuses an empty text. An empty receive frequency
    // clears the channel as a whole, an empty transmit frequency goes to the setter for that side
    // alone.
    if (text.empty()) {
        if (side == Side::receive) {
            ClearChannel(image, n);
        } else {
            SetChannelTxFrequencyText(image, n, "");
        }
        return {};
    }
    if (std::string problem = FrequencyProblem(text, limits); !problem.empty()) return problem;
    StoreChannelFrequency(image, limits, n, side, std::string(text));
    return {};
}

std::string StoreChannelToneValue(Image& image, int n, Side side, std::string_view text) {
    if (text == FormatChannelTone(image, n, side)) return {};
    // An empty text passes this check, so it reaches the setter and removes the tone.
    if (std::string problem = ToneProblem(text); !problem.empty()) return problem;
    SetChannelToneText(image, n, side, text);
    return {};
}

std::string StoreChannelNameValue(Image& image, int n, std::string_view utf8) {
    if (platform::CodePage::ToUtf8(FormatChannelName(image, n)) == utf8) return {};
    std::size_t replaced = 0;
    // `replaced` counts the characters that the code page lacks. The narrow text is usable only
    // when it is 0, hence the refusal below before anything is stored.
    const std::string narrow = platform::CodePage::FromUtf8(utf8, replaced);
    if (HoldsControlCharacter(utf8)) return Quoted(utf8) + " holds a control character";
    if (replaced > 0)
        return Quoted(utf8) + " holds a character the code page " + platform::CodePage::Name() + " has not";
    // The limit counts bytes after conversion, not characters or UTF-8 bytes: a name whose UTF-8
    // form is too long may still fit in the code page.
    if (narrow.size() > kNameBytes)
        return Quoted(utf8) + " is longer than the " + std::to_string(kNameBytes) + " bytes of a name";
    SetChannelNameText(image, n, narrow);
    return {};
}

std::string StoreBandFrequencyValue(Image& image, const BandLimits& limits, int band, std::string_view text) {
    if (SameFrequency(text, FormatVfoFrequency(image, band))) return {};
    // Unlike a channel, a band cannot be emptied: an empty text is refused here, unless the band
    // shows an empty one already.
    if (std::string problem = FrequencyProblem(text, limits); !problem.empty()) return problem;
    SetVfoFrequencyText(image, limits, band, text);
    return {};
}

std::string StoreBandToneValue(Image& image, int band, Side side, std::string_view text) {
    if (text == FormatVfoTone(image, band, side)) return {};
    if (std::string problem = ToneProblem(text); !problem.empty()) return problem;
    SetVfoToneText(image, band, side, text);
    return {};
}

std::string StoreBandOffsetValue(Image& image, int band, std::string_view text) {
    const std::string shown = FormatVfoOffset(image, band);
    // Offsets compare in kHz, so "0.6" equals "0.600" (both 600). The form is tested first because
    // DecimalTextToInt reads a text such as "abc" as 0, which would pass for an offset of zero.
    if (text == shown || (IsDecimalText(text, 3) && DecimalTextToInt(text, 3) == DecimalTextToInt(shown, 3))) return {};
    // "99.999" gives 99999 and passes, "100" gives 100000 and does not. Very long numbers saturate
    // in DecimalTextToInt and so end up here too.
    if (!IsDecimalText(text, 3) || DecimalTextToInt(text, 3) > 99999) {
        return Quoted(text) + " is not an offset of 0-99.999 MHz";
    }
    ParseVfoOffset(image, band, text);
    return {};
}

std::string StoreFmFrequencyValue(Image& image, int tenths) {
    if (tenths == FmFrequency(image)) return {};
    if (tenths < SettingsBlock::kLowestFmFrequency || tenths > SettingsBlock::kHighestFmFrequency) {
        return std::to_string(tenths) + " is not one of " +
               RangeText({SettingsBlock::kLowestFmFrequency, SettingsBlock::kHighestFmFrequency}) +
               " (tenths of a MHz)";
    }
    SetFmFrequency(image, tenths);
    return {};
}

std::string StoreDtmfCodeValue(Image& image, int slot, std::string_view text) {
    if (text == FormatDtmfCodeAt(image, slot)) return {};
    if (std::string problem = DtmfProblem(text); !problem.empty()) return problem;
    SetDtmfCodeText(image, slot, text);
    return {};
}

std::string StoreDtmfDigitsValue(Image& image, Field field, std::string_view text) {
    if (text == FormatDtmfDigits(image, field)) return {};
    if (std::string problem = DtmfProblem(text); !problem.empty()) return problem;
    SetDtmfDigitsText(image, field, text);
    return {};
}

std::string StoreDtmfTimeValue(Image& image, Field field, int ms) {
    if (ms == DtmfTimeToMs(Read(image, field))) return {};
    using namespace DtmfBlock;
    // Steps count from the shortest time, not from zero. With 80 ms and steps of 10, 90 leaves no
    // remainder and passes, 85 leaves 5 and is refused.
    if (ms < kShortestTimeMs || ms > kLongestTimeMs || (ms - kShortestTimeMs) % kTimeStepMs != 0) {
        return std::to_string(ms) + " is not a time of " + std::to_string(kShortestTimeMs) + "-" +
               std::to_string(kLongestTimeMs) + " ms in steps of " + std::to_string(kTimeStepMs);
    }
    SetDtmfTimeMs(image, field, ms);
    return {};
}

std::string StoreDtmfNumberValue(Image& image, const DtmfSetting& setting, int value) {
    constexpr ValueRange kFlagRange{0, 1};
    constexpr ValueRange kDigitRange{0, 15};
    // The base is 0 because these fields give their place from the start of the image, not within
    // a record.
    return StoreNumberValue(image, 0, setting.field, setting.kind == DtmfKind::noYes ? kFlagRange : kDigitRange, value);
}
