/*
 * Walks the record tables of an image and describes in words the fields whose stored values are
 * implausible. The two public functions differ in the predicate they give FindProblems, which
 * picks records, asks Problem about their fields and sorts the findings by address. Problem judges
 * by the field's kind and returns an empty string for a value it accepts; the image is only read.
 */
#include "image/image_check.h"

#include "image/band_limits.h"
#include "image/dtmf_block.h"
#include "image/record_tables.h"
#include "image/torvia_doc.h"
#include "image/value_codecs.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <span>
#include <utility>

namespace {

// Each problem at the address of its field.
using Problems = std::vector<std::pair<std::size_t, std::string>>;

std::string HexBytes(std::span<const std::uint8_t> bytes) {
    std::string text;
    for (const std::uint8_t b : bytes) {
        // Room for a space, two hex digits and the closing NUL; the first byte goes without the
        // space, as in "0A FF".
        char hex[4];
        std::snprintf(hex, sizeof hex, text.empty() ? "%02X" : " %02X", b);
        text += hex;
    }
    return text;
}

// What is implausible about a field's value; empty when nothing is.
std::string Problem(const Image& image, const BandLimits& limits, std::size_t at, const ImageField& field) {
    const int value = image[at];
    switch (field.kind) {
    case ValueKind::packedFrequency: {
        const auto bytes = BytesAt<4>(image, at);
        // Four bytes of 0xFF are an empty frequency and must pass before the decimal check, since
        // F is no decimal digit.
        if (std::ranges::all_of(bytes, [](std::uint8_t b) { return b == 0xFF; })) return {};
        const std::string text = FormatFrequency(bytes);
        if (!IsPackedDecimal(bytes)) return text + " is no frequency";
        if (CheckFrequencyRange(text, limits) != kInsideBands) return text + " MHz lies outside both bands";
        return {};
    }
    case ValueKind::tone:
        if (IsToneCode(BytesAt<2>(image, at))) return {};
        return "the code " + HexBytes(BytesAt<2>(image, at)) + " is no tone";
    case ValueKind::dtmfDigits: {
        const auto digits = BytesAt<DtmfBlock::kCodeLength>(image, at);
        if (std::ranges::all_of(digits, [](std::uint8_t b) { return b <= 0x0F || b == 0xFF; })) return {};
        return "the bytes " + HexBytes(digits) + " are no DTMF digits";
    }
    case ValueKind::list: {
        // Read adds the field's offset to a record base, so the offset is taken off the address
        // first.
        const std::size_t base = at - field.setting->field.offset;
        const std::optional<int> length = ListLength(*field.setting);
        const int chosen = Read(image, base, *field.setting);
        // A setting without a known list length passes; with a length of 4, positions 0-3 pass and
        // 4 is reported.
        if (!length || chosen < *length) return {};
        return std::to_string(chosen) + " lies beyond its list of " + std::to_string(*length);
    }
    case ValueKind::dtmfSetting:
        if (field.dtmf->kind == DtmfKind::digitList && value > 0x0F) {
            return std::to_string(value) + " lies beyond its list of 16";
        }
        // The longest time is stored as (2000 - 80) / 10 = 192, so 193 is reported as 2010 ms.
        if (field.dtmf->kind == DtmfKind::time && value > MsToDtmfTime(DtmfBlock::kLongestTimeMs)) {
            return std::to_string(DtmfTimeToMs(value)) + " ms lies beyond " +
                   std::to_string(DtmfBlock::kLongestTimeMs) + " ms";
        }
        return {};
    case ValueKind::name: {
        if (HoldsControlCharacter(FormatName(BytesAt<kNameBytes>(image, at))))
            return "the name holds control characters";
        return {};
    }
    // Values of these kinds are never reported; naming them keeps the switch complete.
    case ValueKind::digitFrequency:
    case ValueKind::digitOffset:
    case ValueKind::fmFrequency: return {};
    }
    return {};
}

// Every problem of the records `wanted` picks, in address order.
template <typename Wanted>
std::vector<std::string> FindProblems(const Image& image, const BandLimits& limits, Wanted wanted) {
    Problems problems;
    for (const RecordTable& table : RecordTables()) {
        for (int n = 0; n < table.records; ++n) {
            // A table with no inUse has no notion of an empty record, so its wanted records are
            // all checked; inUse has to be tested before it is called.
            if (!wanted(table, n) || (table.inUse && !table.inUse(image, n))) continue;
            for (const ImageField& field : table.fields) {
                const std::size_t at = table.recordBase(n) + field.offset;
                if (std::string problem = Problem(image, limits, at, field); !problem.empty()) {
                    problems.emplace_back(at, FieldName(table, n, field) + ": " + problem);
                }
            }
        }
    }
    // Fields that share a byte have the same address; the stable sort leaves them in the order
    // they were found.
    std::ranges::stable_sort(problems, {}, &Problems::value_type::first);
    std::vector<std::string> texts;
    for (auto& [offset, text] : problems) texts.push_back(std::move(text));
    return texts;
}

}  // namespace

std::vector<std::string> FindImplausibleValues(const CTorviaDoc& doc) {
    return FindProblems(doc.image, doc.bandLimits, [](const RecordTable&, int) { return true; });
}

std::vector<std::string> FindImplausibleChannelValues(const Image& image, const BandLimits& limits, int first,
                                                      int count) {
    return FindProblems(image, limits, [&](const RecordTable& table, int n) {
        // The end is excluded: first 5 and count 3 check channels 5, 6 and 7, and a count of 0
        // checks none.
        return table.area == RecordArea::channels && n >= first && n < first + count;
    });
}
