/*
 * Converts between the bytes of the image and the texts people read: frequencies, tones, names and
 * DTMF codes. A frequency goes through a whole number of 10 Hz: DecimalTextToInt reads it,
 * SnapFrequency puts it on the tuning grid and PackBcdFrequency stores its digits, which
 * FormatFrequency prints again. Bytes that hold no value format as an empty text; parsing an empty
 * text writes 0xFF bytes, except for tones, where it writes zeros. The parsers clamp, cut or stop
 * early instead of reporting errors, so a caller that must refuse bad text has to compare the
 * result.
 */
#include "image/value_codecs.h"

#include "image/tone_tables.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Leading blanks, an optional sign, then digits up to the first other
// character; saturates instead of overflowing.
int LeadingInteger(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    std::int64_t value = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i) {
        // Capping at each digit keeps the product far from the 64-bit limit however long the text
        // is. The cap is one above INT_MAX so that the negative side can still reach INT_MIN.
        value = std::min<std::int64_t>(value * 10 + (text[i] - '0'), std::int64_t{INT_MAX} + 1);
    }
    if (negative) value = -value;
    return static_cast<int>(std::clamp<std::int64_t>(value, INT_MIN, INT_MAX));
}

// Inverted codes follow the 105 normal ones: 1 + 105 = 106 up to 105 + 105 = 210. These bounds
// must move with the size of DcsCodeTable.
constexpr int kInvertedDcsFirst = 106;
constexpr int kInvertedDcsLast = 210;
constexpr int kDcsCount = static_cast<int>(DcsCodeTable.size());

// The byte of a DTMF symbol, or -1 when the character is none.
int DtmfValue(char c) {
    if (IsDigit(c)) return c - '0';
    if (c >= 'A' && c <= 'D') return c - 'A' + 10;
    if (c == '*') return 14;
    if (c == '#') return 15;
    return -1;
}

}  // namespace

char DtmfSymbol(std::uint8_t value) {
    static constexpr std::string_view kSymbols = "0123456789ABCD*#";
    return value < kSymbols.size() ? kSymbols[value] : '\0';
}

// Gives the number in units of the last decimal: "145.5" with 5 decimals is padded to
// "145.500000", cut to "145" and "50000", and read as 14550000. Further decimals are cut, not
// rounded: "1.239" with 2 gives 123. A comma counts as a point.
int DecimalTextToInt(std::string_view text, int decimals) {
    std::string padded(text);
    std::ranges::replace(padded, ',', '.');
    // The point must be there before the zeros are added, or "5" with one decimal would become
    // "50" with no place to split.
    if (padded.find('.') == std::string::npos) padded += '.';
    padded.append(static_cast<std::size_t>(decimals), '0');
    const std::size_t point = padded.find('.');
    return LeadingInteger(padded.substr(0, point) + padded.substr(point + 1, static_cast<std::size_t>(decimals)));
}

int SnapFrequency(int value) {
    const std::int64_t v = value;
    // Restores 6.25 kHz steps typed only to the kHz. "145.006" is 14500600; adding 75, the most
    // such a cut can lose, and rounding down to a multiple of 625 gives 14500625, which has the
    // same kHz and is taken. For 14501000 the result would be 14500625, another kHz, so the 2.5
    // kHz grid below applies and keeps 14501000.
    const std::int64_t onGrid = ((v + 75) / 625) * 625;
    if (v / 100 == onGrid / 100) return static_cast<int>(onGrid);
    return static_cast<int>((v / 250) * 250);
}

void PackBcdFrequency(int value, std::span<std::uint8_t, 4> dst) {
    // Four bytes hold eight decimal digits, hence the clamp. 14550000 is stored as 0x00, 0x00,
    // 0x55, 0x14.
    int rest = std::clamp(value, 0, 99999999);
    for (std::uint8_t& byte : dst) {  // least significant pair first
        const int pair = rest % 100;
        rest /= 100;
        byte = static_cast<std::uint8_t>((pair / 10) * 16 + pair % 10);
    }
}

std::string FormatFrequency(std::span<const std::uint8_t, 4> b) {
    // Also catches the 0xFF bytes that ParseFrequency writes for an empty text.
    if (b[3] > 0x99) return {};
    char text[16];
    // Printing the packed digits as hexadecimal gives them back as decimal: 0x14 and 0x55 make
    // "145.5". When the top byte is 0 it is left out, so 5 MHz reads "5.00000" and not "05.00000".
    if (b[3] != 0) {
        std::snprintf(text, sizeof text, "%x%x.%x%02x%02x", b[3], b[2] >> 4, b[2] & 0x0F, b[1], b[0]);
    } else {
        std::snprintf(text, sizeof text, "%x.%x%02x%02x", b[2] >> 4, b[2] & 0x0F, b[1], b[0]);
    }
    return text;
}

void ParseFrequency(std::string_view text, std::span<std::uint8_t, 4> dst) {
    if (text.empty()) {
        std::ranges::fill(dst, 0xFF);
        return;
    }
    PackBcdFrequency(SnapFrequency(DecimalTextToInt(text, 5)), dst);
}

std::optional<std::string> OffsetFrequencyText(std::string_view text, std::string_view base) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    if (text.empty() || (text.front() != '-' && text.front() != '+') || base.empty()) return std::nullopt;
    const int offset = DecimalTextToInt(text.substr(1), 5);
    // "-0.6" on a base of "145.50000" is 14550000 - 60000 = 14490000, shown as "144.90000". A
    // result below zero becomes 0.
    const int value = std::max(0, DecimalTextToInt(base, 5) + (text.front() == '-' ? -offset : offset));
    char shown[24];
    std::snprintf(shown, sizeof shown, "%d.%05d", value / 100000, value % 100000);
    return std::string(shown);
}

std::string FormatTone(std::span<const std::uint8_t, 2> t) {
    const int low = t[0];
    const int high = t[1];
    if (high == 0xFF) return {};
    // A nonzero high byte means a CTCSS tone in tenths of a Hz: high 3 and low 117 make 885,
    // "88.5". With a high byte of 0 the low byte is a DCS entry, where 106 is the first inverted
    // one.
    if (high != 0) {
        const int value = high * 256 + low;
        char text[16];
        std::snprintf(text, sizeof text, "%d.%d", value / 10, value % 10);
        return text;
    }
    if (low >= 1 && low <= kDcsCount) return DcsCodeText(low, DcsPolarity::normal);
    if (low >= kInvertedDcsFirst && low <= kInvertedDcsLast) {
        return DcsCodeText(low - kDcsCount, DcsPolarity::inverted);
    }
    return {};
}

// Stricter than FormatTone, which prints numbers outside the CTCSS range as well. The unset forms
// accepted are two zeros and two 0xFF bytes.
bool IsToneCode(std::span<const std::uint8_t, 2> t) {
    const int low = t[0];
    const int high = t[1];
    if ((low == 0 && high == 0) || (low == 0xFF && high == 0xFF)) return true;
    if (high != 0) {
        const int value = high * 256 + low;
        return value >= kLowestCtcssTone && value <= kHighestCtcssTone;
    }
    return (low >= 1 && low <= kDcsCount) || (low >= kInvertedDcsFirst && low <= kInvertedDcsLast);
}

bool IsPackedDecimal(std::span<const std::uint8_t, 4> bytes) {
    return std::ranges::all_of(bytes, [](std::uint8_t b) { return (b >> 4) <= 9 && (b & 0x0F) <= 9; });
}

void ParseTone(std::string_view text, std::span<std::uint8_t, 2> dst) {
    auto write = [&](int value) {
        dst[0] = static_cast<std::uint8_t>(value % 256);
        dst[1] = static_cast<std::uint8_t>(value / 256);
    };
    if (text.empty()) return write(0);
    if (text[0] == 'D' || text[0] == 'd') {
        // Any case; a code without its polarity letter is a normal one.
        std::string code(text);
        std::ranges::transform(code, code.begin(), [](char c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; });
        // Four characters are the "D" and three digits.
        if (code.size() == 4) code += 'N';
        for (const DcsPolarity polarity : {DcsPolarity::normal, DcsPolarity::inverted}) {
            for (int entry = 1; entry <= kDcsCount; ++entry) {
                if (code == DcsCodeText(entry, polarity)) {
                    return write(polarity == DcsPolarity::normal ? entry : entry + kDcsCount);
                }
            }
        }
        return;  // no such DCS code: the tone stays as it was
    }
    if (IsDigit(text[0])) {
        return write(std::clamp(DecimalTextToInt(text, 1), kLowestCtcssTone, kHighestCtcssTone));
    }
    // Text that starts with neither a D nor a digit removes the tone, unlike an unknown DCS code.
    write(0);
}

void ParseDecodeTone(std::string_view text, std::span<std::uint8_t, 2> decode, std::span<std::uint8_t, 2> encode) {
    // Must be read before the decode tone is written, which would make the answer false. The
    // encode tone follows only while both are empty; after that each is set on its own.
    const bool noToneYet = FormatTone(decode).empty() && FormatTone(encode).empty();
    ParseTone(text, decode);
    if (noToneYet) ParseTone(text, encode);
}

std::string FormatName(std::span<const std::uint8_t, kNameBytes> b) {
    if (b[0] == 0x00 || b[0] == 0xFF) return {};
    // A name that fills all its bytes has no closing zero; the search then stops at the end of the
    // span.
    const auto end = std::ranges::find(b, 0x00);
    return std::string(b.begin(), end);
}

void ParseName(std::string_view text, std::span<std::uint8_t, kNameBytes> dst) {
    if (text.empty()) {
        std::ranges::fill(dst, 0xFF);
        return;
    }
    std::ranges::fill(dst, 0x00);
    const std::size_t length = std::min(text.size(), dst.size());
    std::copy_n(text.begin(), length, dst.begin());
}

std::string FormatDtmfCode(std::span<const std::uint8_t, 5> b) {
    std::string text;
    if (b[0] > 16) return text;
    for (const std::uint8_t value : b) {
        const char symbol = DtmfSymbol(value);
        // The 0xFF filler of a short code ends the text here.
        if (symbol == '\0') break;
        text += symbol;
    }
    return text;
}

void ParseDtmfCode(std::string_view text, std::span<std::uint8_t, 5> dst) {
    std::ranges::fill(dst, 0xFF);
    const std::size_t length = std::min(text.size(), dst.size());
    for (std::size_t i = 0; i < length; ++i) {
        const int value = DtmfValue(text[i]);
        // The rest stays 0xFF: "12X4" is stored as 1, 2 and three fillers.
        if (value < 0) break;
        dst[i] = static_cast<std::uint8_t>(value);
    }
}

bool IsBelow136MHz(std::string_view text) { return text.empty() || DecimalTextToInt(text, 5) < 13600000; }

bool HoldsControlCharacter(std::string_view name) {
    // Where char is signed, bytes from 0x80 up are negative and would count as below 0x20; the
    // cast lets accented and other non-ASCII letters through.
    return std::ranges::any_of(name, [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
}
