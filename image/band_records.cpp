#include "image/band_records.h"

#include "image/band_limits.h"
#include "image/value_codecs.h"

#include <algorithm>
#include <stdexcept>

namespace {

std::size_t ToneOffset(int band, Side side) {
    return VfoRecordOffset(band) + (side == Side::receive ? VfoRecord::kRxTone : VfoRecord::kTxTone);
}

// One decimal digit per byte, most significant first, with the point after
// `whole` of them; a leading zero is left out.
std::string FormatDigits(std::span<const std::uint8_t> digits, std::size_t whole) {
    std::string text;
    for (std::size_t i = digits[0] != 0 ? 0 : 1; i < digits.size(); ++i) {
        if (i == whole) text += '.';
        text += std::to_string(digits[i]);
    }
    return text;
}

// `value` as one decimal digit per byte, most significant first.
template <std::size_t N>
void WriteDigits(int value, std::span<std::uint8_t, N> dst) {
    for (std::size_t i = N; i-- > 0;) {
        dst[i] = static_cast<std::uint8_t>(value % 10);
        value /= 10;
    }
}

}  // namespace

std::size_t VfoRecordOffset(int band) {
    if (band < 0 || band >= kBandCount) throw std::out_of_range("band outside A-B");
    return kBandRecordBase + kBandRecordSize * static_cast<std::size_t>(band);
}

std::string FormatVfoFrequency(const Image& image, int band) {
    const auto d = BytesAt<8>(image, VfoRecordOffset(band) + VfoRecord::kRxFrequency);
    if (d[0] > 9) return "0.00000";
    return FormatDigits(d, 3);
}

void ParseVfoFrequency(Image& image, int band, std::string_view text) {
    const auto dst = BytesAt<8>(image, VfoRecordOffset(band) + VfoRecord::kRxFrequency);
    if (text.empty()) {
        std::ranges::fill(dst, 0xFF);
        return;
    }
    // Clamped like a packed frequency, so every byte stays a decimal digit.
    WriteDigits(std::clamp(SnapFrequency(DecimalTextToInt(text, 5)), 0, 99999999), dst);
}

std::string FormatVfoTone(const Image& image, int band, Side side) {
    return FormatTone(BytesAt<2>(image, ToneOffset(band, side)));
}

void ParseVfoTone(Image& image, int band, Side side, std::string_view text) {
    ParseTone(text, BytesAt<2>(image, ToneOffset(band, side)));
}

std::string FormatVfoOffset(const Image& image, int band) {
    const auto d = BytesAt<5>(image, VfoRecordOffset(band) + VfoRecord::kOffset);
    if (d[0] > 9) return "0.000";
    return FormatDigits(d, 2);
}

void ParseVfoOffset(Image& image, int band, std::string_view text) {
    const auto dst = BytesAt<5>(image, VfoRecordOffset(band) + VfoRecord::kOffset);
    if (text.empty()) {
        std::ranges::fill(dst, 0xFF);
        return;
    }
    // An offset has no sign; a negative text stores 0. One beyond the five
    // digits stores the largest they hold rather than its last five digits.
    WriteDigits(std::clamp(DecimalTextToInt(text, 3), 0, 99999), dst);
}

void SetVfoFrequencyText(Image& image, const BandLimits& limits, int band, std::string_view text) {
    std::string limited(text);
    const int range = CheckFrequencyRange(text, limits);
    if (range != kInsideBands) limited = FormatBandLimit(range, limits);
    if (limited.empty()) limited = FormatBandLimit(kBetweenBands, limits);  // the UHF lower limit
    ParseVfoFrequency(image, band, limited);
}

void SetVfoToneText(Image& image, int band, Side side, std::string_view text) {
    if (side == Side::transmit) {
        ParseVfoTone(image, band, Side::transmit, text);
        return;
    }
    ParseDecodeTone(text, BytesAt<2>(image, ToneOffset(band, Side::receive)),
                    BytesAt<2>(image, ToneOffset(band, Side::transmit)));
}

void SetVfoOffsetText(Image& image, int band, std::string_view text) {
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        // The entries of the direction list: Off, +, -.
        Write(image, VfoRecordOffset(band), VfoRecord::offsetDirection, text.front() == '+' ? 1 : 2);
        text.remove_prefix(1);
    }
    ParseVfoOffset(image, band, text.empty() ? std::string_view("0.000") : text);
}

void ApplyVfoDefaults(Image& image, int band) {
    ParseVfoFrequency(image, band, "440.25000");
    ParseVfoTone(image, band, Side::receive, "");
    ParseVfoTone(image, band, Side::transmit, "");
    for (const SettingField* setting : VfoRecord::kFields) {
        Write(image, VfoRecordOffset(band), *setting, setting->defaultValue);
    }
    ParseVfoOffset(image, band, "00.0000");
}
