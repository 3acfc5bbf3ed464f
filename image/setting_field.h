#pragma once
// A setting of the settings block or of a band record, declared once: the
// name `dump` prints, its Field, how its list names the stored values, and
// the value ApplySettingsDefaults stores. The defaults, `dump` and the
// settings view all loop over the tables of these (settings_block.h,
// band_records.h); nothing else repeats an offset, a list or a default.

#include "image/field.h"

#include <cstddef>
#include <string>
#include <vector>

// Where the entries of a setting's list come from. The position of an entry
// is the value stored. A list on a one-bit field is a selector: entry 1 sets
// the bit and any other entry clears it (StoreChoice).
enum class ChoiceKind {
    languageList,   // `count` values, the radio's own; their texts are keys "0", "1", ... of `section`
    languageKeys,   // exactly keys 0 to `count` - 1 of `section`
    programTexts,   // the numbers or fixed texts of `texts` ("0"-"9", "1750hz", "A")
    flag,           // a check box (a list of "IDS_NO", "IDS_YES" in a grid), checked while the bit is set
    invertedFlag,   // a check box, checked while the bit is clear
    channelsInUse,  // the number of a channel in use, 1-128, or 0 for none
    offOn,          // a switch: "IDS_OFF", "IDS_ON"
};

using ProgramTextList = std::vector<std::string> (*)();

struct Choices {
    ChoiceKind kind;
    const char* section = nullptr;    // languageList, languageKeys
    int count = 0;                    // languageList, languageKeys
    ProgramTextList texts = nullptr;  // programTexts
    // A language text ("IDS_OFF", "IDS_NONE") shown in front as entry 0.
    const char* leadKey = nullptr;
};

constexpr Choices LanguageList(const char* section, int count) { return {ChoiceKind::languageList, section, count}; }
constexpr Choices LanguageKeys(const char* section, int count) { return {ChoiceKind::languageKeys, section, count}; }
constexpr Choices ProgramTexts(ProgramTextList texts, const char* leadKey = nullptr) {
    return {.kind = ChoiceKind::programTexts, .texts = texts, .leadKey = leadKey};
}
inline constexpr Choices kFlag{ChoiceKind::flag};
inline constexpr Choices kInvertedFlag{ChoiceKind::invertedFlag};
inline constexpr Choices kOffOn{ChoiceKind::offOn};
inline constexpr Choices kChannelsInUse{.kind = ChoiceKind::channelsInUse, .leadKey = "IDS_NONE"};

struct SettingField {
    const char* name;
    Field field;
    Choices choices;
    int defaultValue;
    Caption caption = {};
    // A rule of its own for storing a chosen list position, in place of
    // StoreChoice; for a field of the settings block (the base is 0).
    void (*store)(Image& image, int position) = nullptr;

    // Read, Write and StoreChoice take a setting where they take its field.
    constexpr operator Field() const { return field; }
};

// Stores the position chosen from the setting's list by its own rule, or
// else as StoreChoice does; a position below 0 (no selection) stores
// nothing.
void StoreSettingChoice(Image& image, std::size_t base, const SettingField& setting, int position);
// Whether a check box of the setting shows checked, and the store of its
// new state (an inverted flag is checked while its bit is clear).
bool IsSettingChecked(const Image& image, std::size_t base, const SettingField& setting);
void StoreSettingChecked(Image& image, std::size_t base, const SettingField& setting, bool checked);

// How many list positions the field can store: every position for a
// one-bit selector, else one per value its bits hold. A longer list is cut
// to this, so that a chosen entry never spills into a neighbouring field.
int ChoiceCapacity(Field field);

// The language keys of the two words of a one-bit list as grids show it
// ("IDS_NO", "IDS_YES" or "IDS_OFF", "IDS_ON"); nullptr for other lists.
const char* const* SwitchWordKeys(ChoiceKind kind);
// The entry of the setting's list that names `value`, UTF-8; "" where the
// list names none (a value beyond it, a plain check box).
std::string SettingChoiceText(const SettingField& setting, int value);
