#pragma once
// The control numbers of form 153, the settings form: the basic settings,
// the frequency mode of bands A and B, the switches, the two buttons and the
// five controls kept hidden at its top edge.

namespace res::settings_form {

// Basic settings, top to bottom.
inline constexpr int IDC_BASIC_SETTINGS = 1392;  // the group box
inline constexpr int IDC_SQUELCH_LEVEL = 2174;
inline constexpr int IDC_BATTERY_SAVE = 5203;
inline constexpr int IDC_VOX_LEVEL = 1643;
inline constexpr int IDC_BACKLIGHT = 1438;
inline constexpr int IDC_TX_TIMEOUT = 5048;
inline constexpr int IDC_VOICE_BEEP_TONE = 1332;
inline constexpr int IDC_DTMF_SIDE_TONE = 1621;
inline constexpr int IDC_SCAN_TYPE = 1320;
inline constexpr int IDC_PTT_ID_MODE = 1324;
inline constexpr int IDC_SEND_ID_DELAY = 1326;
inline constexpr int IDC_CHANNEL_DISPLAY_A = 4428;
inline constexpr int IDC_CHANNEL_DISPLAY_B = 4431;
inline constexpr int IDC_ALARM_MODE = 1333;
inline constexpr int IDC_TAIL_REVERSAL = 1307;
inline constexpr int IDC_WORK_BAND = 1328;
inline constexpr int IDC_WORK_MODE = 1322;
inline constexpr int IDC_REPEATER_TONE = 4435;
inline constexpr int IDC_TX_END_TONE = 4455;

// Band A and band B, top to bottom.
inline constexpr int IDC_BAND_A = 1393;  // the group boxes
inline constexpr int IDC_BAND_B = 1394;
inline constexpr int IDC_RX_FREQUENCY_A = 5006;
inline constexpr int IDC_RX_FREQUENCY_B = 5009;
inline constexpr int IDC_RX_TONE_A = 2109;
inline constexpr int IDC_RX_TONE_B = 2112;
inline constexpr int IDC_TX_TONE_A = 2111;
inline constexpr int IDC_TX_TONE_B = 2113;
inline constexpr int IDC_OFFSET_DIRECTION_A = 2119;  // captioned "Signaling Type"
inline constexpr int IDC_OFFSET_DIRECTION_B = 2123;
inline constexpr int IDC_SIGNAL_CODE_A = 2129;
inline constexpr int IDC_SIGNAL_CODE_B = 2130;
inline constexpr int IDC_TX_POWER_A = 5042;
inline constexpr int IDC_TX_POWER_B = 5043;
inline constexpr int IDC_BANDWIDTH_A = 2115;
inline constexpr int IDC_BANDWIDTH_B = 2120;
inline constexpr int IDC_SCRAMBLER_A = 2124;
inline constexpr int IDC_SCRAMBLER_B = 2126;
inline constexpr int IDC_COMPANDER_A = 4456;
inline constexpr int IDC_COMPANDER_B = 4458;
inline constexpr int IDC_SPECIAL_TONE_A = 4451;
inline constexpr int IDC_SPECIAL_TONE_B = 4453;
inline constexpr int IDC_STEP_A = 5093;
inline constexpr int IDC_STEP_B = 5094;
inline constexpr int IDC_OFFSET_A = 5008;
inline constexpr int IDC_OFFSET_B = 5011;

// The switches: left column, then right column.
inline constexpr int IDC_FM_RADIO_ALLOWED = 4448;
inline constexpr int IDC_VOICE_PROMPT = 4426;
inline constexpr int IDC_BUSY_LOCKOUT = 5209;
inline constexpr int IDC_ALARM_SOUND = 4424;
inline constexpr int IDC_KEYPAD_LOCK = 5068;
inline constexpr int IDC_AUTO_KEY_LOCK = 5208;
inline constexpr int IDC_BEEP = 4446;
inline constexpr int IDC_DUAL_WATCH = 4442;

inline constexpr int IDC_DEFAULT = 1903;
inline constexpr int IDC_CLOSE = 1904;

// Hidden, yet filled and stored like the others.
inline constexpr int IDC_MENU_EXIT_TIME = 4437;
inline constexpr int IDC_CURRENT_CHANNEL_1 = 4439;
inline constexpr int IDC_CURRENT_CHANNEL_2 = 4443;
inline constexpr int IDC_CURRENT_CHANNEL_3 = 4450;
inline constexpr int IDC_FM_FREQUENCY = 1801;

}  // namespace res::settings_form
