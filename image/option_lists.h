#pragma once
// The choice lists made of numbers or fixed texts, so that every editor
// offers the same entries. The position of an entry is the index stored in
// the image. Lists whose first entry is a language text ("IDS_OFF",
// "IDS_NONE") give only the entries after it: the editor puts that text in
// front. Lists read from the language file live with the language texts.

#include <string>
#include <vector>

// Squelch levels "0"-"9".
std::vector<std::string> SquelchLevelTexts();
// VOX and backlight levels after the "IDS_OFF" entry: "1"-"10".
std::vector<std::string> LevelTexts();
// Transmit time-out after the "IDS_OFF" entry: "15"-"600" seconds in steps of 15.
std::vector<std::string> TxTimeoutTexts();
// Delay before the ID is sent: "0"-"30".
std::vector<std::string> SendIdDelayTexts();
// Repeater pilot tones: "1000hz", "1450hz", "1750hz", "2100hz".
std::vector<std::string> RepeaterToneTexts();
// Menu exit times: "5", then "10"-"60" in steps of 10.
std::vector<std::string> MenuExitTimeTexts();
// Working band: "A", "B".
std::vector<std::string> WorkBandTexts();
// Signalling codes "1"-"15" (stored as 0-14).
std::vector<std::string> SignalCodeTexts();
// Tone choices after the "IDS_NONE" entry: the 50 CTCSS tones, then the 105
// DCS codes with normal and then with inverted polarity.
std::vector<std::string> ToneChoiceTexts();
// A current-channel choice: "CH 5" for channel number 5.
std::string ChannelChoiceText(int channelNumber);
// The DTMF group-call digits "0"-"9", "A"-"D", "*", "#".
std::vector<std::string> GroupCallCodeTexts();
