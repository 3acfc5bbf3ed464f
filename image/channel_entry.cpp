/*
 * Turns the text typed for a channel frequency into stored bytes: an offset is worked out first,
 * the result is limited to the bands, and the stored value is read back for the caller to report.
 */
#include "image/channel_entry.h"

#include "image/value_codecs.h"

FrequencyEntry StoreChannelFrequency(Image& image, const BandLimits& limits, int n, Side side, std::string text) {
    FrequencyEntry entry;
    entry.receive = FormatChannelFrequency(image, n, Side::receive);
    if (side == Side::transmit) {
        if (const std::optional<std::string> offset = OffsetFrequencyText(text, entry.receive)) {
            text = *offset;
            entry.offset = true;
        }
    }
    entry.entered = text;
    const int outside = CheckFrequencyRange(text, limits);
    entry.outsideBands = outside != kInsideBands;
    if (entry.outsideBands) text = FormatBandLimit(outside, limits);
    if (side == Side::receive) SetChannelRxFrequencyText(image, n, text);
    if (side == Side::transmit) SetChannelTxFrequencyText(image, n, text);
    entry.stored = FormatChannelFrequency(image, n, side);
    const std::string tx = FormatChannelFrequency(image, n, Side::transmit);
    // The receive setter has already shifted the transmit frequency by the same distance without a
    // band check, so it is checked here.
    if (side == Side::receive && !tx.empty() && CheckFrequencyRange(tx, limits) != kInsideBands) {
        SetChannelTxFrequencyText(image, n, FormatChannelFrequency(image, n, Side::receive));
        entry.transmitMoved = tx;
    }
    return entry;
}
