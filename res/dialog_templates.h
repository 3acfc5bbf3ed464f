#pragma once
// The dialog templates of the program, by dialog number: 100 About box,
// 130 port selection, 153 settings form, 160 read/write progress,
// 190 channel list import, 195 change of selected channels, 211 channel list
// form, 270 DTMF form.

#include "platform/dialog_template.h"

namespace res {

inline constexpr int IDD_ABOUTBOX = 100;
inline constexpr int IDD_PORT = 130;
inline constexpr int IDD_SETTINGS_FORM = 153;
inline constexpr int IDD_READ_WRITE = 160;
inline constexpr int IDD_CHANNEL_IMPORT = 190;
inline constexpr int IDD_BULK_EDIT = 195;
// The change of selected channels: a check box and a value control for each
// channel list column from kBulkFirstColumn to kBulkLastColumn (the name
// excepted), numbered by column.
inline constexpr int kBulkFirstColumn = 1;
inline constexpr int kBulkRxColumn = 1;
inline constexpr int kBulkRxToneColumn = 2;
inline constexpr int kBulkTxColumn = 3;
inline constexpr int kBulkTxToneColumn = 4;
inline constexpr int kBulkLastColumn = 13;
inline constexpr int IDC_BULK_PROMPT = 2299;
inline constexpr int IDC_BULK_CHECK = 2300;  // + column
inline constexpr int IDC_BULK_VALUE = 2320;  // + column
inline constexpr int IDC_BULK_NOTE = 2340;
inline constexpr int IDD_CHANNEL_FORM = 211;
inline constexpr int IDD_DTMF_FORM = 270;

const platform::DialogTemplate& AboutDialog();
const platform::DialogTemplate& PortDialog();
const platform::DialogTemplate& SettingsForm();
const platform::DialogTemplate& ReadWriteDialog();
const platform::DialogTemplate& ChannelImportDialog();
const platform::DialogTemplate& BulkEditDialog();
const platform::DialogTemplate& ChannelForm();
const platform::DialogTemplate& DtmfForm();

// The template with that number, or nullptr.
const platform::DialogTemplate* FindDialogTemplate(int id);

}  // namespace res
