/*
 * Applies one set of changes to each listed channel in use, frequencies first, then tones, then
 * options, and gathers which channels changed or refused a frequency.
 */
#include "image/bulk_change.h"

#include "image/channel_entry.h"
#include "image/channel_records.h"
#include "image/value_codecs.h"

#include <algorithm>

BulkOutcome ChangeChannels(Image& image, const BandLimits& limits, const ChannelSet& channels,
                           const BulkChange& change) {
    BulkOutcome outcome;
    for (const int n : channels) {
        if (!IsChannelInUse(image, n)) continue;
        const Image before = image;
        bool outside = false;
        // Receive must come before transmit: the receive text is read again in each pass, so an
        // offset counts from the new value. With "145.5" and "-0.6" the transmit frequency becomes
        // 144.9 MHz; if the receive value was refused, the old one is the base.
        for (const auto& [text, side] :
             {std::pair{change.rxFrequency, Side::receive}, std::pair{change.txFrequency, Side::transmit}}) {
            if (!text) continue;
            const std::string receive = FormatChannelFrequency(image, n, Side::receive);
            const std::string frequency =
                side == Side::transmit ? OffsetFrequencyText(*text, receive).value_or(*text) : *text;
            if (CheckFrequencyRange(frequency, limits) != kInsideBands) {
                outside = true;
                continue;
            }
            StoreChannelFrequency(image, limits, n, side, frequency);
        }
        // One flag for both sides lists the channel once even when both were refused.
        if (outside) outcome.outsideBands.push_back(n);
        if (change.rxTone) SetChannelToneText(image, n, Side::receive, *change.rxTone);
        if (change.txTone) SetChannelToneText(image, n, Side::transmit, *change.txTone);
        for (const auto& [column, position] : change.options) SetChannelOption(image, n, column, position);
        if (image != before) ++outcome.changed;
    }
    return outcome;
}
