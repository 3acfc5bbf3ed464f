/*
 * Copies channels out as list text or raw bytes and writes such bytes back. ChannelsBytes and
 * PasteChannelBytes share one layout, a record followed by its name slot, so a change to one must
 * be made to the other.
 */
#include "image/channel_clipboard.h"

#include "image/channel_csv.h"
#include "image/channel_records.h"

#include <algorithm>

namespace {

constexpr std::size_t kChannelBytes = kChannelRecordSize + kChannelNameSlotSize;

}  // namespace

std::string ChannelsText(const Image& image, const ChannelSet& channels, char separator, char decimalPoint) {
    ChannelSet ordered = channels;
    std::ranges::sort(ordered);
    return ExportChannelsCsv(image, ordered, separator, decimalPoint).text;
}

std::string ChannelsBytes(const Image& image, const ChannelSet& channels) {
    // Sorting makes the result independent of the order of selection: 7, 3, 5 is written as 3, 5,
    // 7 and, pasted from 10 on, fills 10, 11, 12.
    ChannelSet ordered = channels;
    std::ranges::sort(ordered);
    std::string bytes;
    for (const int n : ordered) {
        const auto record = image.begin() + ChannelRecordOffset(n);
        const auto name = image.begin() + ChannelNameOffset(n);
        bytes.append(record, record + kChannelRecordSize);
        bytes.append(name, name + kChannelNameSlotSize);
    }
    return bytes;
}

std::optional<int> CountChannelBytes(std::string_view bytes) {
    if (bytes.empty() || bytes.size() % kChannelBytes != 0 || bytes.size() > kChannelBytes * kChannelCount) {
        return std::nullopt;
    }
    return static_cast<int>(bytes.size() / kChannelBytes);
}

bool PasteChannelBytes(Image& image, int first, std::string_view bytes) {
    ChannelRecordOffset(first);
    const std::optional<int> count = CountChannelBytes(bytes);
    // Both tests run before the first write, so a refusal leaves the image as it was. With first
    // at 126, two channels fit and three are refused.
    if (!count || *count > kChannelCount - first) return false;
    for (int i = 0; i < *count; ++i) {
        const std::string_view channel = bytes.substr(static_cast<std::size_t>(i) * kChannelBytes, kChannelBytes);
        std::ranges::copy(channel.substr(0, kChannelRecordSize), image.begin() + ChannelRecordOffset(first + i));
        std::ranges::copy(channel.substr(kChannelRecordSize), image.begin() + ChannelNameOffset(first + i));
    }
    return true;
}
