#pragma once
// Whole channels inserted, removed, moved, sorted and cleared, as the rows of
// the channel list. A channel moves with its 16-byte record and its 16-byte
// name slot, every byte of both included, and the three current-channel
// settings follow the channel they point at; one that points at a removed
// channel becomes none. Channel numbers run 0-127; a set of them is given in
// any order and may repeat a number.

#include "image/memory_image.h"

#include <string>
#include <vector>

using ChannelSet = std::vector<int>;

// The channels as the user counts them, runs joined: "2, 5, 9-12".
std::string ChannelSetText(ChannelSet channels);

// The channels from n down move one place down and n becomes an empty
// channel. Refused (false, nothing changed) when channel 128 is in use.
bool InsertEmptyChannel(Image& image, int n);

// The channels of the set are removed and those below move up; the last
// places become empty channels.
void DeleteChannels(Image& image, const ChannelSet& channels);

// Each channel of the set swaps places with its neighbour above (step -1) or
// below (+1), so a block of channels moves as one. Refused (false, nothing
// changed) when the set is empty or the move would leave the list.
bool MoveChannels(Image& image, const ChannelSet& channels, int step);

enum class ChannelSortKey { rxFrequency, name };
// The channels of the set are sorted among the places they hold, empty
// channels last and equal ones in their order (by name: named channels
// first, letters of either case alike). An empty set sorts the whole list.
void SortChannels(Image& image, const ChannelSet& channels, ChannelSortKey key);

// Each channel of the set becomes empty, as erasing its receive frequency
// does.
void ClearChannels(Image& image, const ChannelSet& channels);

// Fill Down: the value of channel `from`'s cell in `column` (1-14) stored
// into the same column of each channel of `channels` below it that is in
// use, by the store rules of typing it there. Returns how many channels
// took it.
int FillDown(Image& image, int from, int column, const ChannelSet& channels);
