#include "image/image_check.h"

#include "image/band_limits.h"
#include "image/band_records.h"
#include "image/channel_records.h"
#include "image/dtmf_block.h"
#include "image/image_fields.h"
#include "image/record_tables.h"
#include "image/torvia_doc.h"
#include "image/value_codecs.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <utility>

namespace {

// Each problem at the address of its field.
using Problems = std::vector<std::pair<std::size_t, std::string>>;

std::pair<std::size_t, std::string> Named(std::size_t offset, const std::string& problem) {
    return {offset, NameImageByte(offset).name + ": " + problem};
}

void CheckFrequency(const CTorviaDoc& doc, std::size_t offset, Problems& problems) {
    const auto bytes = BytesAt<4>(doc.image, offset);
    const std::string text = FormatFrequency(bytes);
    if (!IsPackedDecimal(bytes)) {
        problems.push_back(Named(offset, text + " is no frequency"));
    } else if (CheckFrequencyRange(text, doc.bandLimits) != kInsideBands) {
        problems.push_back(Named(offset, text + " MHz lies outside both bands"));
    }
}

void CheckTone(const Image& image, std::size_t offset, Problems& problems) {
    const auto bytes = BytesAt<2>(image, offset);
    if (IsToneCode(bytes)) return;
    char code[8];
    std::snprintf(code, sizeof code, "%02X %02X", bytes[0], bytes[1]);
    problems.push_back(Named(offset, std::string("the code ") + code + " is no tone"));
}

void CheckList(const Image& image, std::size_t base, const SettingField& setting, Problems& problems) {
    const std::optional<int> length = ListLength(setting);
    const int value = Read(image, base, setting);
    if (length && value >= *length) {
        problems.push_back(Named(base + setting.field.offset,
                                 std::to_string(value) + " lies beyond its list of " + std::to_string(*length)));
    }
}

// DTMF digits hold a symbol (0-15) or, where unused, 0xFF.
void CheckDtmfDigits(const Image& image, std::size_t offset, Problems& problems) {
    const auto digits = BytesAt<DtmfBlock::kCodeLength>(image, offset);
    if (std::ranges::all_of(digits, [](std::uint8_t b) { return b <= 0x0F || b == 0xFF; })) return;
    std::string bytes;
    for (const std::uint8_t b : digits) {
        char hex[4];
        std::snprintf(hex, sizeof hex, bytes.empty() ? "%02X" : " %02X", b);
        bytes += hex;
    }
    problems.push_back(Named(offset, "the bytes " + bytes + " are no DTMF digits"));
}

void CheckDtmf(const Image& image, Problems& problems) {
    for (int slot = 0; slot < DtmfBlock::kCodeCount; ++slot) CheckDtmfDigits(image, DtmfCodeOffset(slot), problems);
    for (const DtmfSetting& setting : kDtmfSettings) {
        const int value = Read(image, setting.field);
        switch (setting.kind) {
        case DtmfKind::digits: CheckDtmfDigits(image, setting.field.offset, problems); break;
        case DtmfKind::digitList:
            if (value > 0x0F)
                problems.push_back(Named(setting.field.offset, std::to_string(value) + " lies beyond its list of 16"));
            break;
        case DtmfKind::time:
            if (value > MsToDtmfTime(DtmfBlock::kLongestTimeMs)) {
                problems.push_back(Named(setting.field.offset, std::to_string(DtmfTimeToMs(value)) +
                                                                   " ms lies beyond " +
                                                                   std::to_string(DtmfBlock::kLongestTimeMs) + " ms"));
            }
            break;
        case DtmfKind::noYes: break;
        }
    }
}

}  // namespace

std::vector<std::string> FindImplausibleValues(const CTorviaDoc& doc) {
    const Image& image = doc.image;
    Problems problems;
    for (int n = 0; n < kChannelCount; ++n) {
        if (!IsChannelInUse(image, n)) continue;
        const std::size_t base = ChannelRecordOffset(n);
        CheckFrequency(doc, base + ChannelRecord::kRxFrequency, problems);
        const auto tx = BytesAt<4>(image, base + ChannelRecord::kTxFrequency);
        if (!std::ranges::all_of(tx, [](std::uint8_t b) { return b == 0xFF; })) {
            CheckFrequency(doc, base + ChannelRecord::kTxFrequency, problems);
        }
        CheckTone(image, base + ChannelRecord::kRxTone, problems);
        CheckTone(image, base + ChannelRecord::kTxTone, problems);
    }
    for (int band = 0; band < kBandCount; ++band) {
        CheckTone(image, VfoRecordOffset(band) + VfoRecord::kRxTone, problems);
        CheckTone(image, VfoRecordOffset(band) + VfoRecord::kTxTone, problems);
    }
    for (const RecordTable& table : RecordTables()) {
        for (int n = 0; n < table.records; ++n) {
            if (table.inUse && !table.inUse(image, n)) continue;
            for (const SettingField* setting : table.fields) CheckList(image, table.recordBase(n), *setting, problems);
        }
    }
    CheckDtmf(image, problems);
    std::ranges::stable_sort(problems, {}, &Problems::value_type::first);
    std::vector<std::string> texts;
    for (auto& [offset, text] : problems) texts.push_back(std::move(text));
    return texts;
}
