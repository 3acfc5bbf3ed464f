#pragma once
// The radio's basic settings: the 64-byte settings block at 0x1A00. An index
// field holds the zero-based position of the entry chosen from its list; a
// flag is bit 0 of its byte, the other seven bits are carried. Bytes no field
// names are carried unchanged. Field offsets here are image offsets.

#include "image/field.h"
#include "image/memory_image.h"

#include <string>
#include <string_view>
#include <vector>

namespace SettingsBlock {
inline constexpr Field squelchLevel{0x1A00, 0xFF};    // 0-9
inline constexpr Field batterySave{0x1A01, 0xFF};     // "BatterySaveMode"
inline constexpr Field voxLevel{0x1A02, 0xFF};        // off, 1-10
inline constexpr Field backlight{0x1A03, 0xFF};       // off, 1-10 (see StoreBacklight)
inline constexpr Field dualWatch{0x1A04, 0x01};       // flag
inline constexpr Field txTimeout{0x1A05, 0xFF};       // off, n x 15 s
inline constexpr Field beep{0x1A06, 0x01};            // flag
inline constexpr Field voicePrompt{0x1A07, 0x01};     // flag
inline constexpr Field voiceBeepTone{0x1A08, 0x01};   // "VoiceBeepTone", entry 1 sets the bit
inline constexpr Field dtmfSideTone{0x1A09, 0xFF};    // "DTMFSideTone"
inline constexpr Field scanType{0x1A0A, 0xFF};        // "ScanType"
inline constexpr Field pttIdMode{0x1A0B, 0xFF};       // "PTTID_Para"
inline constexpr Field sendIdDelay{0x1A0C, 0xFF};     // 0-30
inline constexpr Field channelDisplayA{0x1A0D, 0x01}; // "ChDisplayMode", entry 1 sets the bit
inline constexpr Field channelDisplayB{0x1A0E, 0x01}; // "ChDisplayMode"
inline constexpr Field busyLockout{0x1A0F, 0x01};     // flag
inline constexpr Field autoKeyLock{0x1A10, 0x01};     // flag
inline constexpr Field alarmMode{0x1A11, 0xFF};       // "AlarmMode"
inline constexpr Field alarmSound{0x1A12, 0x01};      // flag
inline constexpr Field tailReversal{0x1A14, 0xFF};    // "TailReversal"
inline constexpr Field txEndTone{0x1A17, 0xFF};       // "RadioCheck"
inline constexpr Field workBand{0x1A18, 0xFF};        // "A", "B"
inline constexpr Field fmRadioDisabled{0x1A19, 0x01}; // flag; set forbids the FM radio
inline constexpr Field workMode{0x1A1A, 0x01};        // "WorkMode", entry 1 sets the bit
inline constexpr Field keypadLock{0x1A1B, 0x01};      // flag
inline constexpr Field repeaterTone{0x1A1E, 0xFF};    // repeater tones
inline constexpr Field menuExitTime{0x1A21, 0xFF};    // menu exit times
inline constexpr Field currentChannel1{0x1A26, 0xFF}; // channel number 1-128, 0 none
inline constexpr Field currentChannel2{0x1A30, 0xFF};
inline constexpr Field currentChannel3{0x1A31, 0xFF};
// fmFrequency: 16 bits, low byte first, in tenths of a MHz (100-9000).
inline constexpr std::size_t kFmFrequencyLow = 0x1A3E;
}  // namespace SettingsBlock

// A backlight above 10 (from another firmware) is shown as level 1: the
// image is corrected before the settings are displayed.
void NormalizeBacklight(Image& image);
// A backlight entry outside 0-10 stores 0 (off).
void StoreBacklight(Image& image, int position);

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
