#pragma once
// What the channel list shows in each of its columns: the column numbers,
// the texts of a channel's cells, and the entries of the list columns, in
// the current language. The grid and the printout both show channels so.

#include "image/channel_records.h"
#include "image/memory_image.h"

#include <QString>
#include <QStringList>

// The text of channel n's cell in `column` (1-14); a channel not in use
// shows only its receive column, and a receive-only channel no transmit
// frequency.
QString ChannelCellText(const Image& image, int n, int column);

// The entries of a list column; the position of an entry is the value stored.
QStringList OptionEntries(int column);
