#pragma once
// Channels on the clipboard, in three forms side by side: the exchanged
// channel list (a header and a row per channel in use, as an export writes
// them) as tab-separated cells, which spreadsheets paste into cells with
// their default settings, and as comma-separated text; and the channels'
// own bytes, record and name slot of each, which only this program reads
// and which keep every byte, the fields the list has no column for included.

#include "image/channel_rows.h"
#include "image/memory_image.h"

#include <optional>
#include <string>
#include <string_view>

// The clipboard format of the channels' bytes.
inline constexpr const char* kChannelBytesFormat = "application/x-torvia-channels";

// The clipboard type of the comma-separated list.
inline constexpr const char* kChannelCsvFormat = "text/csv";

// The list of the channels with `separator` between the fields and
// `decimalPoint` in the numbers.
std::string ChannelsText(const Image& image, const ChannelSet& channels, char separator, char decimalPoint = '.');
std::string ChannelsBytes(const Image& image, const ChannelSet& channels);

// How many channels `bytes` holds; nullopt for bytes that are no channels
// of this program (empty, a broken length, more than the list holds).
std::optional<int> CountChannelBytes(std::string_view bytes);

// Stores the channels of `bytes` into consecutive channels from `first` on.
// Refused (false, nothing changed) when they are no channels or do not fit
// above channel 128.
bool PasteChannelBytes(Image& image, int first, std::string_view bytes);
