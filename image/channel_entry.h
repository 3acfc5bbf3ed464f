#pragma once
// A channel frequency entered as the channel list takes it, for every way
// of entering one (typing in a cell, a change of many channels at once): a
// signed transmit entry is the offset from the receive frequency; a
// frequency outside both bands becomes a band limit: one between the bands
// the UHF band's lower limit, one above UHF its upper limit, one below VHF
// the VHF lower limit; and a transmit frequency that the new receive
// frequency pushes out of the bands becomes the receive frequency.

#include "image/band_limits.h"
#include "image/channel_records.h"
#include "image/memory_image.h"

#include <optional>
#include <string>

struct FrequencyEntry {
    std::string entered;     // the frequency the text gave (the offset worked out)
    std::string stored;      // what the channel now holds
    std::string receive;     // the receive frequency an offset was taken from
    bool offset = false;     // the text was an offset ("-0.6")
    bool outsideBands = false;
    // The transmit frequency that left the bands with the receive frequency
    // and became the receive frequency.
    std::optional<std::string> transmitMoved;
};

FrequencyEntry StoreChannelFrequency(Image& image, const BandLimits& limits, int n, Side side, std::string text);
