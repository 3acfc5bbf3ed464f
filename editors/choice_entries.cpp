#include "editors/choice_entries.h"

#include "editors/lang_display.h"

#include <string>
#include <vector>

namespace {

// The two words of a one-bit list that the grid shows.
const char* const* SwitchWords(ChoiceKind kind) {
    static constexpr const char* kNoYes[] = {"IDS_NO", "IDS_YES"};
    static constexpr const char* kOffOn[] = {"IDS_OFF", "IDS_ON"};
    if (kind == ChoiceKind::flag) return kNoYes;
    if (kind == ChoiceKind::offOn) return kOffOn;
    return nullptr;
}

}  // namespace

QStringList ChoiceEntries(const SettingField& setting) {
    const Choices& choices = setting.choices;
    QStringList entries;
    if (choices.leadKey) entries.append(LangString(choices.leadKey));
    switch (choices.kind) {
    case ChoiceKind::languageList:
        for (int key = 0;; ++key) {
            const QString entry = LangItem(choices.section, key);
            if (entry.isEmpty() || entries.size() >= ChoiceCapacity(setting)) break;
            entries.append(entry);
        }
        break;
    case ChoiceKind::languageKeys:
        for (int key = 0; key < choices.count; ++key) entries.append(LangItem(choices.section, key));
        break;
    case ChoiceKind::programTexts:
        for (const std::string& text : choices.texts()) entries.append(QString::fromStdString(text));
        break;
    case ChoiceKind::flag:
    case ChoiceKind::offOn:
        for (int value = 0; value < 2; ++value) entries.append(LangString(SwitchWords(choices.kind)[value]));
        break;
    case ChoiceKind::invertedFlag:
    case ChoiceKind::channelsInUse: break;
    }
    return entries.mid(0, ChoiceCapacity(setting));
}

QString ChoiceText(const SettingField& setting, int value) {
    const Choices& choices = setting.choices;
    const int lead = choices.leadKey ? 1 : 0;
    if (value < 0) return {};
    if (value < lead) return LangString(choices.leadKey);
    const int position = value - lead;
    switch (choices.kind) {
    case ChoiceKind::languageList: return LangItem(choices.section, position);
    case ChoiceKind::languageKeys: return position < choices.count ? LangItem(choices.section, position) : QString();
    case ChoiceKind::programTexts: {
        const std::vector<std::string> texts = choices.texts();
        return position < static_cast<int>(texts.size()) ? QString::fromStdString(texts[position]) : QString();
    }
    case ChoiceKind::flag:
    case ChoiceKind::offOn: return position < 2 ? LangString(SwitchWords(choices.kind)[position]) : QString();
    case ChoiceKind::invertedFlag:
    case ChoiceKind::channelsInUse: break;
    }
    return {};
}
