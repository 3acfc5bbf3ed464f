#include "image/factory_content.h"

#include "image/channel_records.h"
#include "image/dtmf_block.h"
#include "image/settings_block.h"
#include "image/value_codecs.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

struct FactoryChannel {
    std::string_view frequency;  // receive and transmit
    int txPower;
    std::string_view tone;  // decode and encode; empty keeps the tones
};

constexpr std::array<FactoryChannel, 6> kFactoryChannels = {{
    {"136.1", 0, ""},
    {"173.95", 0, ""},
    {"400.025", 0, ""},
    {"479.95", 2, ""},
    {"436.5", 2, "250.3"},
    {"155.5", 2, "D754I"},
}};

// The read-only area of a new radio: a run of 0x7F, then three band entries
// (a flag, then the lower and upper band edge as four BCD digits of 100 kHz,
// low byte first): 136.0-174.0, 400.0-520.0 and, switched off, 200.0-260.0 MHz.
constexpr std::size_t kFillStart = 0x1EC0;
constexpr std::size_t kFillEnd = 0x1FD5;
constexpr std::size_t kBandTableOffset = 0x1FD0;
constexpr std::array<std::uint8_t, 15> kBandTable = {0x01, 0x60, 0x13, 0x40, 0x17, 0x01, 0x00, 0x40,
                                                     0x00, 0x52, 0x00, 0x00, 0x20, 0x00, 0x26};

}  // namespace

void ResetImage(Image& image) {
    image.fill(0x00);
    ClearAllChannels(image);
    ApplyDtmfDefaults(image);
    ApplySettingsDefaults(image);
    std::fill(image.begin() + kFillStart, image.begin() + kFillEnd, 0x7F);
    std::ranges::copy(kBandTable, image.begin() + kBandTableOffset);
}

void LoadFactoryChannels(Image& image) {
    ClearAllChannels(image);
    for (int n = 0; n < static_cast<int>(kFactoryChannels.size()); ++n) {
        const FactoryChannel& channel = kFactoryChannels[static_cast<std::size_t>(n)];
        const std::size_t record = ChannelRecordOffset(n);
        ParseFrequency(channel.frequency, BytesAt<4>(image, record + ChannelRecord::kRxFrequency));
        ParseFrequency(channel.frequency, BytesAt<4>(image, record + ChannelRecord::kTxFrequency));
        Write(image, record, ChannelRecord::txPower, channel.txPower);
        if (!channel.tone.empty()) {
            ParseChannelTone(image, n, Side::receive, channel.tone);
            ParseChannelTone(image, n, Side::transmit, channel.tone);
        }
    }
}
