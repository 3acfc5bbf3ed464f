#include "image/image_check.h"

#include "image/band_limits.h"
#include "image/band_records.h"
#include "image/channel_records.h"
#include "image/image_fields.h"
#include "image/settings_block.h"
#include "image/torvia_doc.h"
#include "image/value_codecs.h"

#include <algorithm>
#include <cstdio>
#include <optional>

namespace {

// How many entries a setting's list has, where the image alone tells:
// lists from the language file are as long as the file makes them, and a
// flag's bit always fits.
std::optional<int> ListLength(const SettingField& setting) {
    const Choices& choices = setting.choices;
    switch (choices.kind) {
    case ChoiceKind::programTexts: return static_cast<int>(choices.texts().size()) + (choices.leadKey ? 1 : 0);
    case ChoiceKind::languageKeys: return choices.count;
    case ChoiceKind::channelsInUse: return kChannelCount + 1;  // none, then 1-128
    case ChoiceKind::languageList:
    case ChoiceKind::flag:
    case ChoiceKind::invertedFlag:
    case ChoiceKind::offOn: return std::nullopt;
    }
    return std::nullopt;
}

std::string Named(std::size_t offset, const std::string& problem) {
    return NameImageByte(offset).name + ": " + problem;
}

void CheckFrequency(const CTorviaDoc& doc, std::size_t offset, std::vector<std::string>& problems) {
    const auto bytes = BytesAt<4>(doc.image, offset);
    const std::string text = FormatFrequency(bytes);
    if (!IsPackedDecimal(bytes)) {
        problems.push_back(Named(offset, text + " is no frequency"));
    } else if (CheckFrequencyRange(text, doc) != kInsideBands) {
        problems.push_back(Named(offset, text + " MHz lies outside both bands"));
    }
}

void CheckTone(const Image& image, std::size_t offset, std::vector<std::string>& problems) {
    const auto bytes = BytesAt<2>(image, offset);
    if (IsToneCode(bytes)) return;
    char code[8];
    std::snprintf(code, sizeof code, "%02X %02X", bytes[0], bytes[1]);
    problems.push_back(Named(offset, std::string("the code ") + code + " is no tone"));
}

template <class Fields>
void CheckSettings(const Image& image, std::size_t base, const Fields& fields, std::vector<std::string>& problems) {
    for (const SettingField* setting : fields) {
        const std::optional<int> length = ListLength(*setting);
        const int value = Read(image, base, *setting);
        if (length && value >= *length) {
            problems.push_back(Named(base + setting->field.offset,
                                     std::to_string(value) + " lies beyond its list of " + std::to_string(*length)));
        }
    }
}

}  // namespace

std::vector<std::string> FindImplausibleValues(const CTorviaDoc& doc) {
    const Image& image = doc.image;
    std::vector<std::string> problems;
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
    CheckSettings(image, 0, SettingsBlock::kFields, problems);
    for (int band = 0; band < kBandCount; ++band) {
        const std::size_t base = VfoRecordOffset(band);
        CheckTone(image, base + VfoRecord::kRxTone, problems);
        CheckTone(image, base + VfoRecord::kTxTone, problems);
        CheckSettings(image, base, VfoRecord::kFields, problems);
    }
    return problems;
}
