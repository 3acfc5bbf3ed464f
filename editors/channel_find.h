#pragma once
// Find in the channel list: the cells of the channels in use whose text, as
// the list shows it, holds what the user typed, letters of either case
// alike. Names, frequencies and tones are searched ("HIKE", "145.5",
// "88.5", "D023"), cell by cell across each channel, channel by channel.

#include "image/channel_records.h"
#include "image/memory_image.h"

#include <QString>

#include <optional>

struct ChannelCell {
    int channel = 0;  // 0-127
    int column = 0;   // 1-14
    bool operator==(const ChannelCell&) const = default;
};

struct FoundCell {
    ChannelCell cell;
    bool wrapped = false;  // found only after going round past the end (or start)
};

// The searched columns, in the order a channel's cells are searched.
inline constexpr int kFindColumns[] = {kRxFrequencyColumn, kRxToneColumn, kTxFrequencyColumn, kTxToneColumn,
                                       kNameColumn};

// The next cell after `from` (forward) or before it that holds `text`,
// going round the list; `from` itself comes last. With `includeFrom` the
// search starts at `from` (a search typed afresh). Nothing for an empty
// text or when no cell holds it.
std::optional<FoundCell> FindChannelCell(const Image& image, const QString& text, ChannelCell from, bool forward,
                                         bool includeFrom = false);
