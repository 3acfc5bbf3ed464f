#pragma once
// The dialog templates of the program, by dialog number: 100 About box,
// 130 port selection, 153 settings form, 160 read/write progress,
// 190 channel list import, 211 channel list form, 270 DTMF form.

#include "platform/dialog_template.h"

namespace res {

inline constexpr int IDD_ABOUTBOX = 100;
inline constexpr int IDD_PORT = 130;
inline constexpr int IDD_SETTINGS_FORM = 153;
inline constexpr int IDD_READ_WRITE = 160;
inline constexpr int IDD_CHANNEL_IMPORT = 190;
inline constexpr int IDD_CHANNEL_FORM = 211;
inline constexpr int IDD_DTMF_FORM = 270;

const platform::DialogTemplate& AboutDialog();
const platform::DialogTemplate& PortDialog();
const platform::DialogTemplate& SettingsForm();
const platform::DialogTemplate& ReadWriteDialog();
const platform::DialogTemplate& ChannelImportDialog();
const platform::DialogTemplate& ChannelForm();
const platform::DialogTemplate& DtmfForm();

// The template with that number, or nullptr.
const platform::DialogTemplate* FindDialogTemplate(int id);

}  // namespace res
