#pragma once
// Change Selected Channels: one or more fields set on many channels at
// once, each value stored channel by channel by the rules of typing it into
// that channel's cell. Empty channels are skipped.

#include "image/band_limits.h"
#include "image/channel_rows.h"
#include "image/memory_image.h"

#include <map>
#include <optional>
#include <string>

// The fields to set; a field left unset stays as each channel has it.
struct BulkChange {
    std::optional<std::string> rxFrequency;  // as typed: "145.5"
    // A frequency, with a sign the offset from each channel's receive
    // frequency ("-0.6"), or "" for no transmit frequency (receive only).
    std::optional<std::string> txFrequency;
    std::optional<std::string> rxTone;  // as the codecs write it: "" for none, "88.5", "D023N"
    std::optional<std::string> txTone;
    std::map<int, int> options;  // list column (kFirstOptionColumn ..) -> list position

    bool Empty() const { return !rxFrequency && !txFrequency && !rxTone && !txTone && options.empty(); }
};

struct BulkOutcome {
    int changed = 0;  // channels whose bytes changed
    // Channels (0-127) that kept a frequency because the value or offset
    // would have put it outside both bands; their other fields are set.
    ChannelSet outsideBands;
};

// A frequency given to many channels is stored on each only where it lies
// within a band: moved to a band limit, it would be a frequency nobody chose.
BulkOutcome ChangeChannels(Image& image, const BandLimits& limits, const ChannelSet& channels,
                           const BulkChange& change);
