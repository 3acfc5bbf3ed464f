/*
 * Converts between a setting's stored value, its list position and the text or check mark shown
 * for it, guided by the setting's declaration. A chosen position goes through the setting's own
 * store rule if it has one, else through StoreChoice. The two check-box functions apply the same
 * inversion, so they have to change together.
 */
#include "image/setting_field.h"

#include "core/lang_text.h"

#include <bit>

int ChoiceCapacity(Field field) {
    constexpr int kAnyPosition = 256;  // as many as a whole byte can count
    if (std::popcount(field.mask) == 1) return kAnyPosition;
    // Shifts the mask down to bit 0, where it equals the highest value it can hold: 0x30 gives 3 +
    // 1 = 4 positions, 0xFF gives 256.
    return (field.mask >> std::countr_zero(field.mask)) + 1;
}

void StoreSettingChoice(Image& image, std::size_t base, const SettingField& setting, int position) {
    if (position < 0) return;
    if (setting.store) {
        setting.store(image, position);
    } else {
        StoreChoice(image, base, setting, position);
    }
}

bool IsSettingChecked(const Image& image, std::size_t base, const SettingField& setting) {
    const bool inverted = setting.choices.kind == ChoiceKind::invertedFlag;
    return (Read(image, base, setting) == 1) != inverted;
}

void StoreSettingChecked(Image& image, std::size_t base, const SettingField& setting, bool checked) {
    const bool inverted = setting.choices.kind == ChoiceKind::invertedFlag;
    // The comparison flips the bit for an inverted flag: checked stores 0, unchecked stores 1.
    Write(image, base, setting, checked != inverted ? 1 : 0);
}

const char* const* SwitchWordKeys(ChoiceKind kind) {
    static constexpr const char* kNoYes[] = {"IDS_NO", "IDS_YES"};
    static constexpr const char* kOffOn[] = {"IDS_OFF", "IDS_ON"};
    if (kind == ChoiceKind::flag) return kNoYes;
    if (kind == ChoiceKind::offOn) return kOffOn;
    return nullptr;
}

std::string SettingChoiceText(const SettingField& setting, int value) {
    const Choices& choices = setting.choices;
    // A lead entry takes value 0 and moves the rest up by one: for voxLevel, value 3 is
    // texts()[2].
    const int lead = choices.leadKey ? 1 : 0;
    if (value < 0) return {};
    if (value < lead) return LangTextUtf8(GetLangString(choices.leadKey));
    const int position = value - lead;
    switch (choices.kind) {
    case ChoiceKind::languageList: return LangTextUtf8(GetLangItemText(choices.section, position));
    case ChoiceKind::languageKeys:
        return position < choices.count ? LangTextUtf8(GetLangItemText(choices.section, position)) : std::string();
    case ChoiceKind::programTexts: {
        const std::vector<std::string> texts = choices.texts();
        return position < static_cast<int>(texts.size()) ? texts[static_cast<std::size_t>(position)] : std::string();
    }
    case ChoiceKind::flag:
    case ChoiceKind::offOn:
        return position < 2 ? LangTextUtf8(GetLangString(SwitchWordKeys(choices.kind)[position])) : std::string();
    case ChoiceKind::invertedFlag:
    // A current channel gets a text here only for 0, from its leadKey above.
    case ChoiceKind::channelsInUse: break;
    }
    return {};
}
