#pragma once
// What the channel list shows in each of its columns: the column numbers,
// the texts of a channel's cells, and the entries of the list columns, in
// the current language. The grid and the printout both show channels so.

#include "image/channel_records.h"
#include "image/memory_image.h"

#include <QString>
#include <QStringList>

// Column 0 holds the channel numbers, then the frequencies and tones, the
// list columns (kFirstOptionColumn to kLastOptionColumn of the channel
// records) and the name.
inline constexpr int kRxFrequencyColumn = 1;
inline constexpr int kRxToneColumn = 2;
inline constexpr int kTxFrequencyColumn = 3;
inline constexpr int kTxToneColumn = 4;
static_assert(kTxToneColumn + 1 == kFirstOptionColumn);
inline constexpr int kBandwidthColumn = ChannelOptionColumn(ChannelRecord::bandwidth);
inline constexpr int kTxPowerColumn = ChannelOptionColumn(ChannelRecord::txPower);
inline constexpr int kScanAddColumn = ChannelOptionColumn(ChannelRecord::optionB);
inline constexpr int kNameColumn = kLastOptionColumn + 1;
inline constexpr int kChannelColumns = kNameColumn + 1;

// The text of channel n's cell in `column` (1-14); a channel not in use
// shows only its receive column, and a receive-only channel no transmit
// frequency.
QString ChannelCellText(const Image& image, int n, int column);

// The entries of a list column; the position of an entry is the value stored.
QStringList OptionEntries(int column);
