#pragma once
// What the channel list shows in each of its columns: the column numbers,
// the texts of a channel's cells, and the entries of the list columns, in
// the current language. The grid and the printout both show channels so.

#include "image/memory_image.h"

#include <QString>
#include <QStringList>

// Column 0 holds the channel numbers; 5-13 are the list columns
// (kFirstOptionColumn to kLastOptionColumn of the channel records).
inline constexpr int kChannelColumns = 15;
inline constexpr int kRxFrequencyColumn = 1;
inline constexpr int kRxToneColumn = 2;
inline constexpr int kTxFrequencyColumn = 3;
inline constexpr int kTxToneColumn = 4;
inline constexpr int kBandwidthColumn = 5;
inline constexpr int kTxPowerColumn = 7;
inline constexpr int kScanAddColumn = 10;
inline constexpr int kNameColumn = 14;

// The text of channel n's cell in `column` (1-14); a channel not in use
// shows only its receive column, and a receive-only channel no transmit
// frequency.
QString ChannelCellText(const Image& image, int n, int column);

// The entries of a list column; the position of an entry is the value stored.
QStringList OptionEntries(int column);
