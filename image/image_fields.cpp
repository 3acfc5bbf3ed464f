/*
 * Turns bytes of a memory image into named fields with readable values, and compares two images on
 * that basis. FieldsOfByte is the ground for it: it searches the record tables for the fields at
 * one byte, and both NameImageByte and CompareImages start from its answer. CompareImages walks
 * the addresses upwards and has ValueText word each differing field it lists. DifferencesByArea
 * sorts that list by area and record, an order CountChanges depends on, and WithWholeChannels
 * folds a list of differences further.
 */
#include "image/image_fields.h"

#include "core/lang_text.h"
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
#include <utility>

namespace {

// `digits` is the least width, filled up with zeros: Hex(10, 2) gives "0x0A". The buffer has room
// for 13 digits after the "0x".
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

// The bits of a byte a one-byte list field owns; all of a larger field's.
std::uint8_t OwnBits(const ImageField& field) {
    // The size is tested first because a run of DTMF digits also carries a `dtmf` setting, whose
    // mask must not narrow the run.
    if (field.size != 1) return 0xFF;
    if (field.setting) return field.setting->field.mask;
    if (field.dtmf) return field.dtmf->field.mask;
    return 0xFF;
}

// Each field that holds part of byte `offset`, with the bits it owns, and
// for bits no field owns a field of their own ("Byte 0x0A0F"); a byte no
// table names is one such field.
std::vector<Named> FieldsOfByte(std::size_t offset) {
    for (const RecordTable& table : RecordTables()) {
        const std::size_t first = table.recordBase(0);
        // Both values are unsigned, so a table that starts after this byte has to be passed over
        // before the subtraction below could wrap around.
        if (offset < first) continue;
        // A record size of 0 marks a part with a single record, for which n stays 0. With 16-byte
        // records from address 0, offset 0x0045 gives n = 4.
        const int n = table.recordSize ? static_cast<int>((offset - first) / table.recordSize) : 0;
        if (n >= table.records) continue;
        const std::size_t base = table.recordBase(n);
        const int record = table.records > 1 ? n + 1 : 0;
        std::vector<Named> fields;
        std::uint8_t owned = 0;
        for (const ImageField& field : table.fields) {
            if (offset < base + field.offset || offset >= base + field.offset + field.size) continue;
            const std::uint8_t mask = OwnBits(field);
            owned |= mask;
            fields.push_back({{FieldName(table, n, field), base + field.offset, field.size, table.area, record,
                               field.name, field.Id(), mask},
                              &table,
                              n,
                              &field});
        }
        // The single-record tables start at address 0 and so let every offset through; a table
        // with no field at this byte must leave it to the tables after it.
        if (fields.empty()) continue;
        // The leftover bits become an entry without a declaration, so that a change in them is
        // still compared and listed. With owned = 0x0F the entry gets the mask 0xF0.
        if (owned != 0xFF) {
            fields.push_back(
                {{"Byte " + Hex(offset, 4), offset, 1, std::nullopt, 0, {}, {}, static_cast<std::uint8_t>(~owned)}});
        }
        return fields;
    }
    return {{{"Byte " + Hex(offset, 4), offset, 1, std::nullopt, 0, {}, {}}}};
}

std::string Quoted(const std::string& text) { return '"' + text + '"'; }

std::string None() { return LangStringOr("IDS_VALUE_NONE", "none"); }

// A DTMF option as its form shows it: a time in milliseconds, a digit, no
// or yes.
std::string DtmfSettingText(const Image& image, const DtmfSetting& setting) {
    const int value = Read(image, 0, setting.field);
    switch (setting.kind) {
    case DtmfKind::time: return std::to_string(DtmfTimeToMs(value)) + " ms";
    case DtmfKind::digitList:
        // A null character means the value is no DTMF digit; its number is shown instead.
        if (const char symbol = DtmfSymbol(static_cast<std::uint8_t>(value))) return std::string(1, symbol);
        break;
    case DtmfKind::noYes: return value ? LangStringOr("IDS_YES", "yes") : LangStringOr("IDS_NO", "no");
    case DtmfKind::digits: break;
    }
    return std::to_string(value);
}

// Words a field's value by its kind. An entry without a declaration has no kind and is sent
// through the list case, which shows it in hexadecimal.
std::string ValueText(const Image& image, const Named& named) {
    const std::size_t at = named.field.offset;
    auto orNone = [](std::string text) { return text.empty() ? None() : text; };
    switch (named.declared ? named.declared->kind : ValueKind::list) {
    case ValueKind::packedFrequency: return orNone(FormatFrequency(BytesAt<4>(image, at)));
    case ValueKind::digitFrequency: return FormatVfoFrequency(image, named.n);
    case ValueKind::digitOffset: return FormatVfoOffset(image, named.n);
    case ValueKind::tone: return orNone(FormatTone(BytesAt<2>(image, at)));
    case ValueKind::name: return Quoted(platform::CodePage::ToUtf8(FormatName(BytesAt<kNameBytes>(image, at))));
    case ValueKind::fmFrequency: return FormatFmFrequency(image);
    case ValueKind::dtmfDigits: return Quoted(FormatDtmfCode(BytesAt<DtmfBlock::kCodeLength>(image, at)));
    case ValueKind::list: {
        // Bits no field owns are told by their value.
        const SettingField* setting = named.declared ? named.declared->setting : nullptr;
        // Only the field's own bits are shown: a byte 0x35 under the mask 0x0F reads 0x05. A field
        // whose name holds a slash is shown this way too, not by a choice text.
        if (!setting || named.field.field.find('/') != std::string::npos) return Hex(image[at] & named.field.mask, 2);
        // The declared offset counts from the start of the record, so taking it from the address
        // gives the record base that Read needs.
        const int value = Read(image, at - named.declared->offset, *setting);
        const std::string word = SettingChoiceText(*setting, value);
        // A value without a choice text is shown as its number.
        return word.empty() ? std::to_string(value) : word;
    }
    case ValueKind::dtmfSetting: return DtmfSettingText(image, *named.declared->dtmf);
    }
    return {};
}

// "bytes 12 34 FF".
std::string BytesText(const Image& image, const ImageFieldName& field) {
    std::string text = "bytes";
    // The mask keeps out the bits of fields sharing the byte, and substr(2) drops the "0x" that
    // Hex puts in front.
    for (std::size_t i = 0; i < field.size; ++i) text += ' ' + Hex(image[field.offset + i] & field.mask, 2).substr(2);
    return text;
}

bool Differs(const Image& a, const Image& b, const ImageFieldName& field) {
    for (std::size_t i = 0; i < field.size; ++i) {
        // The XOR leaves the bits that differ, and the mask drops those of other fields: 0x31
        // against 0x21 leaves 0x10, which is no difference for a field with the mask 0x0F.
        if ((a[field.offset + i] ^ b[field.offset + i]) & field.mask) return true;
    }
    return false;
}

}  // namespace

// FieldsOfByte gives at least one entry, with the declared fields ahead of the leftover bits. A
// first entry without a declaration therefore means that no field names the byte.
ImageFieldName NameImageByte(std::size_t offset) {
    const std::vector<Named> fields = FieldsOfByte(offset);
    const Named& first = fields.front();
    if (!first.declared) return first.field;
    // Several fields may share the byte: each is named.
    std::string names;
    for (const Named& named : fields) {
        if (named.declared) names += (names.empty() ? "" : "/") + named.field.field;
    }
    const ImageField shared{.name = names.c_str(),
                            .offset = first.declared->offset,
                            .size = first.declared->size,
                            .kind = first.declared->kind};
    // The mask is not given and stays 0xFF: the result stands for the whole byte. The identifier
    // is that of the first field alone.
    return {FieldName(*first.table, first.n, shared),
            first.field.offset,
            first.field.size,
            first.field.area,
            first.field.record,
            names,
            first.declared->Id()};
}

void CopyField(const ImageFieldName& field, const Image& from, Image& to) {
    for (std::size_t i = 0; i < field.size; ++i) {
        const std::size_t at = field.offset + i;
        // Bits outside the mask stay as they are in `to`: with the mask 0x0F, 0xA3 in `to` and
        // 0x5C in `from` give 0xAC.
        to[at] = static_cast<std::uint8_t>((to[at] & ~field.mask) | (from[at] & field.mask));
    }
}

// `end` must not exceed the image size. It bounds the bytes searched, but a field found before it
// is compared over its full span, even where that reaches past `end`.
ImageComparison CompareImages(const Image& wrote, const Image& holds, std::size_t end, std::size_t listed) {
    ImageComparison comparison;
    std::size_t offset = 0;
    while (offset < end) {
        if (wrote[offset] == holds[offset]) {
            ++offset;
            continue;
        }
        // The search goes on after the longest field at this byte, so a four-byte frequency with
        // several changed bytes is counted once.
        std::size_t next = offset + 1;
        for (const Named& named : FieldsOfByte(offset)) {
            next = std::max(next, named.field.offset + named.field.size);
            // The byte differs, but perhaps only in the bits of another field that shares it.
            if (!Differs(wrote, holds, named.field)) continue;
            // Counted before the limit is tested, so that `count` includes the differences that
            // are not described.
            ++comparison.count;
            if (comparison.first.size() >= listed) continue;
            ImageDifference difference{named.field, ValueText(wrote, named), ValueText(holds, named)};
            // Values that read alike (two frequencies that are no numbers)
            // are told apart by their bytes.
            if (difference.wrote == difference.holds) {
                difference.wrote = BytesText(wrote, named.field);
                difference.holds = BytesText(holds, named.field);
            }
            comparison.first.push_back(std::move(difference));
        }
        offset = next;
    }
    return comparison;
}

std::vector<ImageDifference> DifferencesByArea(const Image& a, const Image& b) {
    std::vector<ImageDifference> differences =
        CompareImages(a, b, kImageSize, std::numeric_limits<std::size_t>::max()).first;
    // Record by record, a channel's name beside its frequencies; bytes no
    // field names come after every area.
    const auto rank = [](const ImageDifference& difference) {
        // Areas sort by the numeric order of RecordArea, so reordering its values reorders the
        // result. The largest int puts bytes without an area last.
        const int area =
            difference.field.area ? static_cast<int>(*difference.field.area) : std::numeric_limits<int>::max();
        return std::pair{area, difference.field.record};
    };
    // The sort must be stable: it keeps the address order CompareImages gave within a record.
    // Channel 3's name, far above its frequencies in memory, moves up to directly follow them.
    std::ranges::stable_sort(differences, {}, rank);
    return differences;
}

ChangeCounts CountChanges(const Image& a, const Image& b) {
    ChangeCounts counts;
    // Channel records are numbered from 1, so 0 matches none and the first channel met is counted.
    // Three changed fields of one channel add one, while three changed settings add three.
    int lastChannel = 0;
    for (const ImageDifference& difference : DifferencesByArea(a, b)) {
        if (difference.field.area != RecordArea::channels) {
            ++counts.others;
        } else if (difference.field.record != lastChannel) {
            // A channel's differences stand together.
            lastChannel = difference.field.record;
            ++counts.channels;
        }
    }
    return counts;
}

namespace {

// A whole channel as the compare names it: its receive frequency and name.
std::string ChannelText(const Image& image, int n) {
    if (!IsChannelInUse(image, n)) return None();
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
        // Only a channel in use in exactly one of the images is folded. In use in both or in
        // neither, its differences stay field by field.
        if (!channel || IsChannelInUse(a, n) == IsChannelInUse(b, n)) {
            grouped.push_back(difference);
            continue;
        }
        // The whole channel stands where its first difference stood, and its later ones are
        // dropped. The flags are kept per channel, so the input may come in any order.
        if (listed[static_cast<std::size_t>(n)]) continue;
        listed[static_cast<std::size_t>(n)] = true;
        // The span is the channel record alone, as the name lies in a slot elsewhere. The empty
        // field name is what IsWholeChannel recognises.
        const ImageFieldName whole{
            ChannelLabel(n), ChannelRecordOffset(n), kChannelRecordSize, RecordArea::channels, n + 1, {}, "channel"};
        grouped.push_back({whole, ChannelText(a, n), ChannelText(b, n)});
    }
    return grouped;
}

bool IsWholeChannel(const ImageFieldName& field) {
    // The area is tested as well because a DTMF code also has an empty field name.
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
