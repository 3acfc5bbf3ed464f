#pragma once
// The radio's basic settings: the 64-byte settings block at 0x1A00. An index
// field holds the zero-based position of the entry chosen from its list; a
// flag is bit 0 of its byte, the other seven bits are carried. Bytes no field
// names are carried unchanged. Field offsets here are image offsets.

#include "image/memory_image.h"
#include "image/option_lists.h"
#include "image/setting_field.h"

#include <string>
#include <string_view>
#include <vector>

// A backlight entry outside 0-10 stores 0 (off): the backlight's store rule.
void StoreBacklight(Image& image, int position);

namespace SettingsBlock {
// Name, field (image offset, bits), list, default, the form's label, and
// a store rule where the field has one of its own.
inline constexpr SettingField squelchLevel{
    "squelchLevel", {0x1A00, 0xFF}, ProgramTexts(SquelchLevelTexts), 3, FormLabel(2173)};
inline constexpr SettingField batterySave{
    "batterySave", {0x1A01, 0xFF}, LanguageList("BatterySaveMode", 4), 1, FormLabel(5202)};
inline constexpr SettingField voxLevel{
    "voxLevel", {0x1A02, 0xFF}, ProgramTexts(LevelTexts, "IDS_OFF"), 0, FormLabel(1642)};
// See NormalizeBacklight and StoreBacklight.
inline constexpr SettingField backlight{
    "backlight", {0x1A03, 0xFF}, ProgramTexts(LevelTexts, "IDS_OFF"), 5, FormLabel(1437), StoreBacklight};
inline constexpr SettingField dualWatch{"dualWatch", {0x1A04, 0x01}, kFlag, 0, FormLabel(4441)};
// Off, or n x 15 seconds.
inline constexpr SettingField txTimeout{
    "txTimeout", {0x1A05, 0xFF}, ProgramTexts(TxTimeoutTexts, "IDS_OFF"), 3, FormLabel(5047)};
inline constexpr SettingField beep{"beep", {0x1A06, 0x01}, kFlag, 1, FormLabel(4445)};
inline constexpr SettingField voicePrompt{"voicePrompt", {0x1A07, 0x01}, kFlag, 1, FormLabel(4432)};
inline constexpr SettingField voiceBeepTone{
    "voiceBeepTone", {0x1A08, 0x01}, LanguageList("VoiceBeepTone", 2), 1, FormLabel(1313)};
inline constexpr SettingField dtmfSideTone{
    "dtmfSideTone", {0x1A09, 0xFF}, LanguageList("DTMFSideTone", 4), 3, FormLabel(1620)};
inline constexpr SettingField scanType{"scanType", {0x1A0A, 0xFF}, LanguageList("ScanType", 3), 0, FormLabel(1319)};
inline constexpr SettingField pttIdMode{"pttIdMode", {0x1A0B, 0xFF}, LanguageList("PTTID_Para", 4), 0, FormLabel(1323)};
inline constexpr SettingField sendIdDelay{
    "sendIdDelay", {0x1A0C, 0xFF}, ProgramTexts(SendIdDelayTexts), 5, FormLabel(1325)};
inline constexpr SettingField channelDisplayA{
    "channelDisplayA", {0x1A0D, 0x01}, LanguageList("ChDisplayMode", 2), 1, FormLabel(4425)};
inline constexpr SettingField channelDisplayB{
    "channelDisplayB", {0x1A0E, 0x01}, LanguageList("ChDisplayMode", 2), 1, FormLabel(4429)};
inline constexpr SettingField busyLockout{"busyLockout", {0x1A0F, 0x01}, kFlag, 0, FormLabel(1312)};
inline constexpr SettingField autoKeyLock{"autoKeyLock", {0x1A10, 0x01}, kFlag, 0, FormLabel(1309)};
inline constexpr SettingField alarmMode{"alarmMode", {0x1A11, 0xFF}, LanguageList("AlarmMode", 3), 1, FormLabel(4449)};
inline constexpr SettingField alarmSound{"alarmSound", {0x1A12, 0x01}, kFlag, 1, FormLabel(4430)};
inline constexpr SettingField tailReversal{
    "tailReversal", {0x1A14, 0xFF}, LanguageList("TailReversal", 4), 1, FormLabel(1306)};
inline constexpr SettingField txEndTone{"txEndTone", {0x1A17, 0xFF}, LanguageList("RadioCheck", 2), 0, FormLabel(4433)};
inline constexpr SettingField workBand{"workBand", {0x1A18, 0xFF}, ProgramTexts(WorkBandTexts), 0, FormLabel(1327)};
// Set forbids the FM radio: the switch shows "allowed".
inline constexpr SettingField fmRadioDisabled{"fmRadioDisabled", {0x1A19, 0x01}, kInvertedFlag, 0, FormLabel(4447)};
inline constexpr SettingField workMode{"workMode", {0x1A1A, 0x01}, LanguageList("WorkMode", 2), 0, FormLabel(1321)};
inline constexpr SettingField keypadLock{"keypadLock", {0x1A1B, 0x01}, kFlag, 0, FormLabel(5067)};
inline constexpr SettingField repeaterTone{
    "repeaterTone", {0x1A1E, 0xFF}, ProgramTexts(RepeaterToneTexts), 2, FormLabel(4434)};
inline constexpr SettingField menuExitTime{
    "menuExitTime", {0x1A21, 0xFF}, ProgramTexts(MenuExitTimeTexts), 1, FormLabel(4436)};
// The three current channels mean nothing more to the program than a
// channel number each.
inline constexpr SettingField currentChannel1{"currentChannel1", {0x1A26, 0xFF}, kChannelsInUse, 0};
inline constexpr SettingField currentChannel2{"currentChannel2", {0x1A30, 0xFF}, kChannelsInUse, 0};
inline constexpr SettingField currentChannel3{"currentChannel3", {0x1A31, 0xFF}, kChannelsInUse, 0};

// Every setting above, in the order ApplySettingsDefaults stores them.
inline constexpr const SettingField* kFields[] = {
    &squelchLevel, &batterySave,     &voxLevel,        &backlight,       &dualWatch,       &txTimeout,
    &beep,         &voicePrompt,     &voiceBeepTone,   &dtmfSideTone,    &scanType,        &pttIdMode,
    &sendIdDelay,  &channelDisplayA, &channelDisplayB, &busyLockout,     &autoKeyLock,     &alarmMode,
    &alarmSound,   &tailReversal,    &txEndTone,       &workBand,        &fmRadioDisabled, &workMode,
    &keypadLock,   &repeaterTone,    &menuExitTime,    &currentChannel1, &currentChannel2, &currentChannel3,
};

// fmFrequency: 16 bits, low byte first, in tenths of a MHz (100-9000).
inline constexpr std::size_t kFmFrequencyLow = 0x1A3E;
inline constexpr int kLowestFmFrequency = 100;    // 10.0 MHz
inline constexpr int kHighestFmFrequency = 9000;  // 900.0 MHz
inline constexpr int kFmFrequencyDefault = 1012;  // 101.2 MHz
}  // namespace SettingsBlock

// A backlight above 10 (from another firmware) becomes level 1; one of the
// image rules (image_rules.h).
void NormalizeBacklight(Image& image);

// The FM radio switch reads the other way round from its bit.
bool IsFmRadioAllowed(const Image& image);
void SetFmRadioAllowed(Image& image, bool allowed);

int FmFrequency(const Image& image);
// Stores a value clamped to 100-9000.
void SetFmFrequency(Image& image, int tenthsOfMHz);
// "101.2" for 1012.
std::string FormatFmFrequency(const Image& image);
// MHz text times 10, rounded half up, clamped to 100-9000; a text that is no
// number stores 100.
void SetFmFrequencyText(Image& image, std::string_view text);

// The choices of a current-channel field: position 0 is none (0), then the
// number (1-128) of every channel in use, in ascending order.
std::vector<int> CurrentChannelChoices(const Image& image);
// The position of a stored current-channel value in those choices; 0 when
// the value is 0, names a channel not in use or no channel at all.
int CurrentChannelPosition(const std::vector<int>& choices, int value);

// Every default of the settings block and both band records.
void ApplySettingsDefaults(Image& image);
