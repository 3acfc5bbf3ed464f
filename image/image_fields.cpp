#include "image/image_fields.h"

#include "image/band_records.h"
#include "image/channel_records.h"
#include "image/dtmf_block.h"
#include "image/record_tables.h"
#include "image/settings_block.h"
#include "image/value_codecs.h"
#include "platform/code_page.h"

#include <algorithm>
#include <cstdio>
#include <limits>

namespace {

std::string Hex(std::size_t value, int digits) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%0*zX", digits, value);
    return text;
}

// The field that holds a byte: where it is declared, and its name and span.
struct Named {
    ImageFieldName field;
    const RecordTable* table = nullptr;
    int n = 0;
    const ImageField* declared = nullptr;  // nullptr: a byte no field names
};

Named NameByte(std::size_t offset) {
    for (const RecordTable& table : RecordTables()) {
        const std::size_t first = table.recordBase(0);
        if (offset < first) continue;
        const int n = table.recordSize ? static_cast<int>((offset - first) / table.recordSize) : 0;
        if (n >= table.records) continue;
        const std::size_t base = table.recordBase(n);
        // Several list fields may share the byte: each is named.
        const ImageField* declared = nullptr;
        std::string names;
        for (const ImageField& field : table.fields) {
            if (offset < base + field.offset || offset >= base + field.offset + field.size) continue;
            if (declared) names += '/';
            if (!declared) declared = &field;
            names += field.name;
        }
        if (!declared) continue;
        const ImageField shared{
            .name = names.c_str(), .offset = declared->offset, .size = declared->size, .kind = declared->kind};
        const int record = table.records > 1 ? n + 1 : 0;
        return {{FieldName(table, n, shared), base + declared->offset, declared->size, table.area, record, names},
                &table,
                n,
                declared};
    }
    return {{"Byte " + Hex(offset, 4), offset, 1, std::nullopt, 0, {}}};
}

std::string Quoted(const std::string& text) { return '"' + text + '"'; }

std::string ValueText(const Image& image, const Named& named) {
    const std::size_t at = named.field.offset;
    auto orNone = [](std::string text) { return text.empty() ? std::string("none") : text; };
    switch (named.declared ? named.declared->kind : ValueKind::list) {
    case ValueKind::packedFrequency: return orNone(FormatFrequency(BytesAt<4>(image, at)));
    case ValueKind::digitFrequency: return FormatVfoFrequency(image, named.n);
    case ValueKind::digitOffset: return FormatVfoOffset(image, named.n);
    case ValueKind::tone: return orNone(FormatTone(BytesAt<2>(image, at)));
    case ValueKind::name: return Quoted(platform::CodePage::ToUtf8(FormatName(BytesAt<kNameBytes>(image, at))));
    case ValueKind::fmFrequency: return FormatFmFrequency(image);
    case ValueKind::dtmfDigits: return Quoted(FormatDtmfCode(BytesAt<DtmfBlock::kCodeLength>(image, at)));
    case ValueKind::list: {
        // A byte several fields share is told by its value.
        const SettingField* setting = named.declared ? named.declared->setting : nullptr;
        if (!setting || named.field.field.find('/') != std::string::npos) return Hex(image[at], 2);
        const std::string word = SettingChoiceText(*setting, Read(image, at - named.declared->offset, *setting));
        return word.empty() ? Hex(image[at], 2) : word;
    }
    case ValueKind::dtmfSetting: return Hex(image[at], 2);
    }
    return {};
}

// "bytes 12 34 FF".
std::string BytesText(const Image& image, const ImageFieldName& field) {
    std::string text = "bytes";
    for (std::size_t i = 0; i < field.size; ++i) text += ' ' + Hex(image[field.offset + i], 2).substr(2);
    return text;
}

}  // namespace

ImageFieldName NameImageByte(std::size_t offset) { return NameByte(offset).field; }

ImageComparison CompareImages(const Image& wrote, const Image& holds, std::size_t end, std::size_t listed) {
    ImageComparison comparison;
    std::size_t offset = 0;
    while (offset < end) {
        if (wrote[offset] == holds[offset]) {
            ++offset;
            continue;
        }
        const Named named = NameByte(offset);
        ++comparison.count;
        if (comparison.first.size() < listed) {
            ImageDifference difference{named.field, ValueText(wrote, named), ValueText(holds, named)};
            // Values that read alike (two frequencies that are no numbers)
            // are told apart by their bytes.
            if (difference.wrote == difference.holds) {
                difference.wrote = BytesText(wrote, named.field);
                difference.holds = BytesText(holds, named.field);
            }
            comparison.first.push_back(std::move(difference));
        }
        offset = named.field.offset + named.field.size;
    }
    return comparison;
}

std::vector<ImageDifference> DifferencesByArea(const Image& a, const Image& b) {
    std::vector<ImageDifference> differences =
        CompareImages(a, b, kImageSize, std::numeric_limits<std::size_t>::max()).first;
    // Bytes no field names come after every area.
    const auto rank = [](const ImageDifference& difference) {
        return difference.field.area ? static_cast<int>(*difference.field.area) : std::numeric_limits<int>::max();
    };
    std::ranges::stable_sort(differences, {}, rank);
    return differences;
}

namespace {

// A whole channel as the compare names it: its receive frequency and name.
std::string ChannelText(const Image& image, int n) {
    if (!IsChannelInUse(image, n)) return "none";
    const std::string name = FormatChannelName(image, n);
    const std::string frequency = FormatChannelFrequency(image, n, Side::receive);
    return name.empty() ? frequency : frequency + ' ' + Quoted(platform::CodePage::ToUtf8(name));
}

}  // namespace

std::vector<ImageDifference> WithWholeChannels(const std::vector<ImageDifference>& differences, const Image& a,
                                               const Image& b) {
    std::vector<ImageDifference> grouped;
    std::vector<bool> listed(kChannelCount, false);
    for (const ImageDifference& difference : differences) {
        const int n = difference.field.record - 1;
        const bool channel = difference.field.area == RecordArea::channels && n >= 0 && n < kChannelCount;
        if (!channel || IsChannelInUse(a, n) == IsChannelInUse(b, n)) {
            grouped.push_back(difference);
            continue;
        }
        if (listed[static_cast<std::size_t>(n)]) continue;
        listed[static_cast<std::size_t>(n)] = true;
        const ImageFieldName whole{"Channel " + std::to_string(n + 1), ChannelRecordOffset(n), kChannelRecordSize,
                                   RecordArea::channels, n + 1, {}};
        grouped.push_back({whole, ChannelText(a, n), ChannelText(b, n)});
    }
    return grouped;
}

bool IsWholeChannel(const ImageFieldName& field) {
    return field.area == RecordArea::channels && field.field.empty() && field.record >= 1;
}

std::string AreaWord(const std::optional<RecordArea>& area) {
    if (!area) return "other";
    switch (*area) {
    case RecordArea::channels: return "channels";
    case RecordArea::settings: return "settings";
    case RecordArea::bands: return "bands";
    case RecordArea::dtmf: return "dtmf";
    }
    return "other";
}

std::string DifferenceText(const ImageDifference& difference) {
    return difference.field.name + ": wrote " + difference.wrote + ", the radio holds " + difference.holds;
}

std::string ChangeText(const ImageDifference& difference) {
    return difference.field.name + ": " + difference.wrote + " -> " + difference.holds;
}
