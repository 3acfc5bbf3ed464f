/*
 * Moves, inserts, deletes and sorts whole channels, and clears or fills them in place. The
 * operations that change the order don't touch the image themselves: they build an arrangement of
 * all 128 channels and pass it to Rearrange, which copies records and names together and renumbers
 * the current channels. An arrangement must hold each channel number exactly once, or a channel
 * would be lost and another doubled.
 */
#include "image/channel_rows.h"

#include "image/channel_records.h"
#include "image/settings_block.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <numeric>
#include <string>

namespace {

// For each place, the channel that is to stand there.
using Arrangement = std::array<int, kChannelCount>;

Arrangement Unchanged() {
    Arrangement places;
    std::iota(places.begin(), places.end(), 0);
    return places;
}

// The set's channel numbers, ascending, each once; numbers outside 0-127 are
// a programming error.
ChannelSet Normalized(ChannelSet channels) {
    // Called only for its range check, which throws before the caller has changed the image.
    for (const int n : channels) ChannelRecordOffset(n);
    std::ranges::sort(channels);
    // Removing duplicates this way needs the sorted order, and so do the binary searches and the
    // front and back checks made on the result: {4, 2, 4} becomes {2, 4}.
    channels.erase(std::unique(channels.begin(), channels.end()), channels.end());
    return channels;
}

// Puts every channel where `places` wants it and lets the current channels
// follow; the channels in `removed` are cleared at their new places and a
// current channel pointing at one of them becomes none.
void Rearrange(Image& image, const Arrangement& places, const ChannelSet& removed = {}) {
    // The copies read from this snapshot, because a place already written may be the source of a
    // later one.
    const Image before = image;
    Arrangement placeOf{};
    for (int place = 0; place < kChannelCount; ++place) {
        const int n = places[static_cast<std::size_t>(place)];
        // The inverse of `places`: if place 3 takes channel 7, placeOf[7] is 3.
        placeOf[static_cast<std::size_t>(n)] = place;
        std::copy_n(before.begin() + ChannelRecordOffset(n), kChannelRecordSize,
                    image.begin() + ChannelRecordOffset(place));
        std::copy_n(before.begin() + ChannelNameOffset(n), kChannelNameSlotSize,
                    image.begin() + ChannelNameOffset(place));
    }
    // Cleared only after the copying, and by new place, since the old number now belongs to
    // another channel.
    for (const int n : removed) ClearChannel(image, placeOf[static_cast<std::size_t>(n)]);
    using namespace SettingsBlock;
    for (const SettingField* current : {&currentChannel1, &currentChannel2, &currentChannel3}) {
        const int value = Read(before, *current);
        // 0 is none; a value beyond the channels means something to another
        // firmware only, and stays.
        if (value < 1 || value > kChannelCount) continue;
        // The setting counts from 1: a value of 8 means channel 7, and if that now stands at place
        // 3, 4 is written.
        const int n = value - 1;
        const bool gone = std::ranges::binary_search(removed, n);
        Write(image, *current, gone ? 0 : placeOf[static_cast<std::size_t>(n)] + 1);
    }
}

std::uint32_t RxFrequencyKey(const Image& image, int n) {
    // The packed decimal digits read in order as one number, top pair first.
    const std::size_t at = ChannelRecordOffset(n) + ChannelRecord::kRxFrequency;
    // 145.12500 gives 0x14512500. Packed decimal numbers compare in the same order as the
    // frequencies, so no decoding is needed.
    return static_cast<std::uint32_t>(image[at + 3]) << 24 | static_cast<std::uint32_t>(image[at + 2]) << 16 |
           static_cast<std::uint32_t>(image[at + 1]) << 8 | image[at];
}

std::string NameKey(const Image& image, int n) {
    std::string name = FormatChannelName(image, n);
    // Folds only a-z; other code-page bytes are compared as they are.
    std::ranges::transform(name, name.begin(), [](char c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; });
    return name;
}

}  // namespace

std::string ChannelSetText(ChannelSet channels) {
    channels = Normalized(std::move(channels));
    std::string text;
    for (std::size_t i = 0; i < channels.size();) {
        // Finds the end of a run of consecutive channels. A run of two is listed singly, a longer
        // one as a range: {0, 1, 2, 4, 6, 7} gives "1-3, 5, 7, 8".
        std::size_t end = i + 1;
        while (end < channels.size() && channels[end] == channels[end - 1] + 1) ++end;
        if (!text.empty()) text += ", ";
        text += std::to_string(channels[i] + 1);
        if (end - i > 1) text += (end - i == 2 ? ", " : "-") + std::to_string(channels[end - 1] + 1);
        i = end;
    }
    return text;
}

bool InsertEmptyChannel(Image& image, int n) {
    ChannelRecordOffset(n);
    // The last channel would be pushed off the end, so the insertion is refused while it is in
    // use.
    if (IsChannelInUse(image, kChannelCount - 1)) return false;
    // The empty last channel comes up to n with its bytes.
    Arrangement places = Unchanged();
    // The last entry goes to n and the rest move down one: with n = 125 the tail 125, 126, 127
    // becomes 127, 125, 126.
    std::rotate(places.begin() + n, places.end() - 1, places.end());
    Rearrange(image, places);
    return true;
}

void DeleteChannels(Image& image, const ChannelSet& channels) {
    const ChannelSet removed = Normalized(channels);
    if (removed.empty()) return;
    Arrangement places = Unchanged();
    // Closes the gaps with the order of the kept channels unchanged. Deleting 1 and 3 puts them at
    // places 126 and 127, where Rearrange clears them.
    std::stable_partition(places.begin(), places.end(), [&](int n) { return !std::ranges::binary_search(removed, n); });
    Rearrange(image, places, removed);
}

bool MoveChannels(Image& image, const ChannelSet& channels, int step) {
    const ChannelSet moved = Normalized(channels);
    if (moved.empty() || (step != -1 && step != 1)) return false;
    // If one end of the set has no room the whole move is refused; this also keeps n + step inside
    // the array below.
    if ((step < 0 && moved.front() == 0) || (step > 0 && moved.back() == kChannelCount - 1)) return false;
    Arrangement places = Unchanged();
    // Moving up, the topmost channel goes first, so that a block keeps its
    // order and the neighbour it passes ends below it.
    const auto swap = [&](int n) {
        std::swap(places[static_cast<std::size_t>(n)], places[static_cast<std::size_t>(n + step)]);
    };
    if (step < 0) {
        std::ranges::for_each(moved, swap);
    } else {
        // Moving {4, 5} down must start with 5, giving 6, 4, 5. Starting with 4 would give 5, 6, 4
        // and break the block.
        std::for_each(moved.rbegin(), moved.rend(), swap);
    }
    Rearrange(image, places);
    return true;
}

void SortChannels(Image& image, const ChannelSet& channels, ChannelSortKey key) {
    ChannelSet sorted = Normalized(channels);
    // An empty set means the whole list is sorted.
    if (sorted.empty()) {
        const Arrangement all = Unchanged();
        sorted.assign(all.begin(), all.end());
    }
    ChannelSet order = sorted;
    // Empty channels go last and count as equal among themselves; when sorting by name, channels
    // without one follow the named ones. The stable sort keeps ties in their present order.
    const auto before = [&](int a, int b) {
        const bool aInUse = IsChannelInUse(image, a);
        const bool bInUse = IsChannelInUse(image, b);
        if (aInUse != bInUse) return aInUse;
        if (!aInUse) return false;
        if (key == ChannelSortKey::rxFrequency) return RxFrequencyKey(image, a) < RxFrequencyKey(image, b);
        const std::string aName = NameKey(image, a);
        const std::string bName = NameKey(image, b);
        if (aName.empty() != bName.empty()) return !aName.empty();
        return aName < bName;
    };
    std::ranges::stable_sort(order, before);
    Arrangement places = Unchanged();
    // The set's channels are dealt out over the set's own places: for {2, 5, 9} sorted as 9, 2, 5,
    // place 2 takes channel 9, and channels outside the set stay put.
    for (std::size_t i = 0; i < sorted.size(); ++i) places[static_cast<std::size_t>(sorted[i])] = order[i];
    Rearrange(image, places);
}

void ClearChannels(Image& image, const ChannelSet& channels) {
    for (const int n : Normalized(channels)) ClearChannel(image, n);
}

int FillDown(Image& image, int from, int column, const ChannelSet& channels) {
    if (!IsChannelInUse(image, from)) return 0;
    int filled = 0;
    for (const int n : channels) {
        // Only channels in use below the source are filled, so the source itself may be part of
        // the set.
        if (n <= from || !IsChannelInUse(image, n)) continue;
        if (column == kRxFrequencyColumn || column == kTxFrequencyColumn) {
            const Side side = column == kRxFrequencyColumn ? Side::receive : Side::transmit;
            const std::string frequency = FormatChannelFrequency(image, from, side);
            // The target's transmit frequency follows by its own shift; the source's is not
            // copied.
            if (side == Side::receive) SetChannelRxFrequencyText(image, n, frequency);
            if (side == Side::transmit) SetChannelTxFrequencyText(image, n, frequency);
        } else if (column == kRxToneColumn || column == kTxToneColumn) {
            const Side side = column == kRxToneColumn ? Side::receive : Side::transmit;
            SetChannelToneText(image, n, side, FormatChannelTone(image, from, side));
        } else if (column == kNameColumn) {
            SetChannelNameText(image, n, FormatChannelName(image, from));
        } else if (!SetChannelOption(image, n, column, ChannelOption(image, from, column))) {
            continue;
        }
        ++filled;
    }
    return filled;
}
