#include "image/record_tables.h"

#include "core/lang_text.h"
#include "image/band_records.h"
#include "image/channel_records.h"
#include "image/settings_block.h"

#include <algorithm>
#include <bit>

namespace {

std::size_t SettingsBase(int) { return 0; }
std::string ChannelLabel(int n) { return "Channel " + std::to_string(n + 1) + " "; }
std::string BandLabel(int band) { return band == 0 ? "Band A " : "Band B "; }
std::string NoLabel(int) { return {}; }

template <class Fields>
std::vector<const SettingField*> FieldsOf(const Fields& fields) {
    return {std::begin(fields), std::end(fields)};
}

}  // namespace

std::span<const RecordTable> RecordTables() {
    static const RecordTable tables[] = {
        {kChannelCount, ChannelRecordOffset, IsChannelInUse, ChannelLabel, FieldsOf(ChannelRecord::kFields)},
        {1, SettingsBase, nullptr, NoLabel, FieldsOf(SettingsBlock::kFields)},
        {kBandCount, VfoRecordOffset, nullptr, BandLabel, FieldsOf(VfoRecord::kFields)},
    };
    return tables;
}

std::optional<int> ListLength(const SettingField& setting) {
    if (std::popcount(setting.field.mask) == 1) return std::nullopt;
    const Choices& choices = setting.choices;
    const int lead = choices.leadKey ? 1 : 0;
    switch (choices.kind) {
    case ChoiceKind::programTexts: return static_cast<int>(choices.texts().size()) + lead;
    case ChoiceKind::languageKeys: return choices.count;
    case ChoiceKind::channelsInUse: return kChannelCount + 1;  // none, then 1-128
    case ChoiceKind::languageList: {
        int entries = 0;
        while (entries < ChoiceCapacity(setting) && !GetLangItemText(choices.section, entries).empty()) ++entries;
        if (entries == 0) return std::nullopt;
        return entries;
    }
    case ChoiceKind::flag:
    case ChoiceKind::invertedFlag:
    case ChoiceKind::offOn: return std::nullopt;
    }
    return std::nullopt;
}
