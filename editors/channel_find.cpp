/*
 * Searches the list as one ring of numbered cells: Position turns the starting cell into a number,
 * the loop steps through the ring, and CellAt turns each number back into a cell.
 */
#include "editors/channel_find.h"

#include "editors/channel_cells.h"
#include "image/channel_records.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr int kColumnsSearched = static_cast<int>(std::size(kFindColumns));
constexpr int kCellsSearched = kChannelCount * kColumnsSearched;

// A cell's place in reading order; a column not searched stands just after
// the searched column before it (the channel number just before its first).
int Position(ChannelCell cell) {
    // The binary search needs kFindColumns in ascending order. With five searched columns, the
    // first one of channel 2 has position 2 * 5 + 1 - 1 = 10.
    const auto after = std::ranges::upper_bound(kFindColumns, cell.column);
    return cell.channel * kColumnsSearched + static_cast<int>(after - std::begin(kFindColumns)) - 1;
}

ChannelCell CellAt(int position) { return {position / kColumnsSearched, kFindColumns[position % kColumnsSearched]}; }

}  // namespace

std::optional<FoundCell> FindChannelCell(const Image& image, const QString& text, ChannelCell from, bool forward,
                                         bool includeFrom) {
    const QString wanted = text.trimmed();
    if (wanted.isEmpty()) return std::nullopt;
    const int start = Position(from);
    const int step = forward ? 1 : -1;
    for (int k = includeFrom ? 0 : 1; k <= kCellsSearched; ++k) {
        // The remainder of a negative number is negative in C++, so the ring's size is added: one
        // step back from 0 gives -1, then 639.
        const int position = ((start + step * k) % kCellsSearched + kCellsSearched) % kCellsSearched;
        const ChannelCell cell = CellAt(position);
        if (!IsChannelInUse(image, cell.channel)) continue;
        if (!ChannelCellText(image, cell.channel, cell.column).contains(wanted, Qt::CaseInsensitive)) continue;
        const bool wrapped = k > 0 && (forward ? position <= start : position >= start);
        return FoundCell{cell, wrapped};
    }
    return std::nullopt;
}
