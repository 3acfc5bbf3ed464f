/*
 * Describes the memory image as tables of records and fields, and gives the fields the names
 * people read. RecordTables joins the field lists built by the helpers above it, and each table
 * brings functions for the address and the label of a record. FieldName puts that label before the
 * field's caption, or before the wording of SpokenName where there is no caption. The tables are
 * built once, while names are put together anew on each call. ListLength tells how many values a
 * list field may take.
 */
#include "image/record_tables.h"

#include "core/lang_text.h"
#include "image/band_records.h"
#include "image/channel_records.h"
#include "image/settings_block.h"
#include "image/value_codecs.h"

#include <algorithm>
#include <bit>

namespace {

// The base of a part with a single record, whose field offsets are already image addresses.
std::size_t AtZero(int) { return 0; }
std::string BandLabel(int band) { return FilledText(LangStringOr("IDS_FIELD_BAND", "Band %1"), band == 0 ? "A" : "B"); }
std::string CodeLabel(int slot) {
    return FilledText(LangStringOr("IDS_FIELD_DTMF_CODE", "DTMF code %1"), std::to_string(slot + 1));
}
std::string DtmfLabel(int) { return "DTMF"; }
std::string NoLabel(int) { return {}; }

std::vector<ImageField> ChannelFields() {
    std::vector<ImageField> fields = {
        {"RX frequency",
         ChannelRecord::kRxFrequency,
         4,
         ValueKind::packedFrequency,
         {},
         {},
         "rxFrequency",
         GridColumn(1)},
        {"TX frequency",
         ChannelRecord::kTxFrequency,
         4,
         ValueKind::packedFrequency,
         {},
         {},
         "txFrequency",
         GridColumn(3)},
        {"RX tone", ChannelRecord::kRxTone, 2, ValueKind::tone, {}, {}, "rxTone", GridColumn(2)},
        {"TX tone", ChannelRecord::kTxTone, 2, ValueKind::tone, {}, {}, "txTone", GridColumn(4)},
    };
    // The options come from the record's own list, so one added there enters the table without a
    // change here.
    for (const ChannelField* field : ChannelRecord::kFields) {
        fields.push_back({field->spokenName,
                          field->field.offset,
                          1,
                          ValueKind::list,
                          field,
                          {},
                          nullptr,
                          GridColumn(ChannelOptionColumn(*field))});
    }
    return fields;
}

std::vector<ImageField> SettingsFields() {
    std::vector<ImageField> fields;
    for (const SettingField* setting : SettingsBlock::kFields) {
        fields.push_back(
            {setting->name, setting->field.offset, 1, ValueKind::list, setting, {}, nullptr, setting->caption});
    }
    // The FM frequency spans two bytes, so it cannot come from the loop above, which enters each
    // setting as one byte.
    fields.push_back(
        {"fmFrequency", SettingsBlock::kFmFrequencyLow, 2, ValueKind::fmFrequency, {}, {}, nullptr, FormLabel(1800)});
    return fields;
}

std::vector<ImageField> BandFields() {
    // A band spends eight bytes on a frequency where a channel record takes four, hence a kind of
    // its own that is read differently.
    std::vector<ImageField> fields = {
        {"RX frequency", VfoRecord::kRxFrequency, 8, ValueKind::digitFrequency, {}, {}, "rxFrequency", FormLabel(5005)},
        {"RX tone", VfoRecord::kRxTone, 2, ValueKind::tone, {}, {}, "rxTone", FormLabel(2108)},
        {"TX tone", VfoRecord::kTxTone, 2, ValueKind::tone, {}, {}, "txTone", FormLabel(2110)},
        {"offset", VfoRecord::kOffset, 5, ValueKind::digitOffset, {}, {}, "offset", FormLabel(5007)},
    };
    for (const SettingField* setting : VfoRecord::kFields) {
        fields.push_back(
            {setting->name, setting->field.offset, 1, ValueKind::list, setting, {}, nullptr, setting->caption});
    }
    return fields;
}

std::vector<ImageField> DtmfFields() {
    std::vector<ImageField> fields;
    // Taken by reference because the table keeps the address of the entry; a copy would be gone
    // after its turn of the loop.
    for (const DtmfSetting& setting : kDtmfSettings) {
        // A run of digits covers a whole code's length, while every other kind is entered as one
        // byte.
        const bool digits = setting.kind == DtmfKind::digits;
        fields.push_back({setting.name, setting.field.offset, digits ? std::size_t{DtmfBlock::kCodeLength} : 1,
                          digits ? ValueKind::dtmfDigits : ValueKind::dtmfSetting, nullptr, &setting, nullptr,
                          setting.caption});
    }
    return fields;
}

}  // namespace

std::string ChannelLabel(int n) {
    return FilledText(LangStringOr("IDS_SPOKEN_CHANNEL", "Channel %1"), std::to_string(n + 1));
}

std::span<const RecordTable> RecordTables() {
    // Built on the first call and kept until the program ends, so the span handed out stays valid.
    // Channel records and channel names are two tables of one area, which lets a channel's name be
    // grouped with its frequencies.
    static const RecordTable tables[] = {
        {RecordArea::channels, kChannelCount, ChannelRecordOffset, kChannelRecordSize, IsChannelInUse, ChannelLabel,
         ChannelFields()},
        {RecordArea::channels,
         kChannelCount,
         ChannelNameOffset,
         kChannelNameSlotSize,
         nullptr,
         ChannelLabel,
         {{"name", 0, kNameBytes, ValueKind::name, {}, {}, nullptr, GridColumn(14)}}},
        {RecordArea::settings, 1, AtZero, 0, nullptr, NoLabel, SettingsFields()},
        {RecordArea::bands, kBandCount, VfoRecordOffset, kBandRecordSize, nullptr, BandLabel, BandFields()},
        {RecordArea::dtmf,
         DtmfBlock::kCodeCount,
         DtmfCodeOffset,
         kDtmfSlotSize,
         nullptr,
         CodeLabel,
         {{"", 0, DtmfBlock::kCodeLength, ValueKind::dtmfDigits, {}, {}, "code"}}},
        {RecordArea::dtmf, 1, AtZero, 0, nullptr, DtmfLabel, DtmfFields()},
    };
    return tables;
}

// Splits a name at its capitals and writes known abbreviations in capitals: "fmFrequency" becomes
// "FM frequency", and "channelDisplayA" becomes "channel display A".
std::string SpokenName(std::string_view name) {
    static constexpr std::string_view kAbbreviations[] = {"dtmf", "fm", "id", "ptt", "rx", "tx", "vox"};
    // A name written as people say it ("RX frequency", "PTT-ID") stays.
    if (name.find_first_of(" -") != std::string_view::npos) return std::string(name);
    const auto isCapital = [](char c) { return c >= 'A' && c <= 'Z'; };
    const auto changeCase = [](std::string& word, int by) {
        // Shifts every character by the same distance, which is right only for words made of
        // lowercase letters, as the listed abbreviations are.
        for (char& c : word) c = static_cast<char>(c + by);
    };
    constexpr int kToCapital = 'A' - 'a';
    std::string spoken;
    std::string word;
    const auto endWord = [&] {
        // A capital alone ("channelDisplayA") stays a capital.
        if (word.size() > 1 && isCapital(word[0])) word[0] = static_cast<char>(word[0] - kToCapital);
        // The first capital is lowered by now, so the "Id" of "pttId" is found as "id" and becomes
        // "ID".
        if (std::ranges::find(kAbbreviations, word) != std::end(kAbbreviations)) changeCase(word, kToCapital);
        spoken += word;
        word.clear();
    };
    for (const char c : name) {
        if (isCapital(c) || c == '/') {
            endWord();
            // A slash ends a word but gets no space on either side, so names joined for a shared
            // byte stay joined.
            if (c == '/') {
                spoken += c;
                continue;
            }
            spoken += ' ';
        }
        word += c;
    }
    endWord();
    return spoken;
}

std::string FieldName(const RecordTable& table, int n, const ImageField& field) {
    const std::string label = table.label(n);
    std::string name = CaptionText(field.caption);
    if (name.empty()) name = SpokenName(field.name);
    // The settings have no label and a DTMF code has no field name; returning the other part alone
    // avoids a stray space.
    if (label.empty()) return name;
    if (name.empty()) return label;
    return label + " " + name;
}

std::string CaptionText(Caption caption) {
    // The empty text makes FieldName fall back on the field's own name.
    if (!caption.section) return {};
    std::string text = LangTextUtf8(GetLangItemText(caption.section, caption.number));
    // In a Windows caption "&" marks the shortcut letter and is not part of the words.
    std::erase(text, '&');
    if (text.ends_with(']')) {
        // Cuts off a unit at the end: "Delay [ms]" becomes "Delay".
        if (const std::size_t unit = text.rfind(" ["); unit != std::string::npos) text.erase(unit);
    }
    return text;
}

std::optional<int> ListLength(const SettingField& setting) {
    // A single bit holds only 0 or 1, so no length is given for it.
    if (std::popcount(setting.field.mask) == 1) return std::nullopt;
    const Choices& choices = setting.choices;
    // A lead entry such as "off" takes position 0 and counts too: ten level texts after it make 11
    // values, 0 to 10.
    const int lead = choices.leadKey ? 1 : 0;
    switch (choices.kind) {
    case ChoiceKind::programTexts: return static_cast<int>(choices.texts().size()) + lead;
    // How many values the radio takes is a fact of the radio, whatever a
    // language file lists.
    case ChoiceKind::languageList:
    // This count is returned as it stands, without adding the lead entry.
    case ChoiceKind::languageKeys: return choices.count;
    case ChoiceKind::channelsInUse: return kChannelCount + 1;  // none, then 1-128
    case ChoiceKind::flag:
    case ChoiceKind::invertedFlag:
    case ChoiceKind::offOn: return std::nullopt;
    }
    return std::nullopt;
}
