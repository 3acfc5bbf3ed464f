/*
 * Reads and writes the fields of one channel directly in the image bytes, through the value codecs
 * for frequencies, tones and names and through masked fields for the list settings. Nothing is
 * cached: whether a channel is in use is worked out from its receive frequency on each call. The
 * receive frequency setter is the one with side effects, as it may clear the channel, start a new
 * one or move the transmit frequency.
 */
#include "image/channel_records.h"

#include "image/value_codecs.h"

#include <stdexcept>

namespace {

// The offset helpers below go through this check, so a bad number such as 128 throws before a byte
// of the image is touched.
int CheckedChannel(int n) {
    if (n < 0 || n >= kChannelCount) throw std::out_of_range("channel number outside 0-127");
    return n;
}

std::size_t FrequencyOffset(int n, Side side) {
    return ChannelRecordOffset(n) + (side == Side::receive ? ChannelRecord::kRxFrequency : ChannelRecord::kTxFrequency);
}

std::size_t ToneOffset(int n, Side side) {
    return ChannelRecordOffset(n) + (side == Side::receive ? ChannelRecord::kRxTone : ChannelRecord::kTxTone);
}

// Everything but the receive frequency and bit 7 of the flags, as an empty
// channel holds it: the state a new channel starts from.
void ResetChannelFields(Image& image, int n) {
    using namespace ChannelRecord;
    const std::size_t record = ChannelRecordOffset(n);
    ParseFrequency("", BytesAt<4>(image, record + kTxFrequency));
    ParseTone("", BytesAt<2>(image, record + kRxTone));
    ParseTone("", BytesAt<2>(image, record + kTxTone));
    // Written field by field through the masks, since several fields share byte 15 and its bit 7
    // must survive.
    for (const ChannelField* field : kFields) Write(image, record, *field, field->defaultValue);
    ParseChannelName(image, n, "");
}

}  // namespace

std::size_t ChannelRecordOffset(int n) {
    return kChannelRecordBase + kChannelRecordSize * static_cast<std::size_t>(CheckedChannel(n));
}

std::size_t ChannelNameOffset(int n) {
    return kChannelNameBase + kChannelNameSlotSize * static_cast<std::size_t>(CheckedChannel(n));
}

bool IsChannelInUse(const Image& image, int n) {
    // The digit pairs are stored lowest first, so byte 3 holds the top pair: 145.12500 has 0x14
    // there and counts as in use. The other three bytes are not looked at.
    const std::uint8_t top = image[FrequencyOffset(n, Side::receive) + 3];
    return top >= 0x02 && top <= 0x99;
}

void ClearChannel(Image& image, int n) {
    ParseFrequency("", BytesAt<4>(image, FrequencyOffset(n, Side::receive)));
    ResetChannelFields(image, n);
}

void ClearAllChannels(Image& image) {
    for (int n = 0; n < kChannelCount; ++n) ClearChannel(image, n);
}

std::string FormatChannelFrequency(const Image& image, int n, Side side) {
    return FormatFrequency(BytesAt<4>(image, FrequencyOffset(n, side)));
}

std::string FormatChannelTone(const Image& image, int n, Side side) {
    return FormatTone(BytesAt<2>(image, ToneOffset(n, side)));
}

void ParseChannelTone(Image& image, int n, Side side, std::string_view text) {
    ParseTone(text, BytesAt<2>(image, ToneOffset(n, side)));
}

std::string FormatChannelName(const Image& image, int n) {
    return FormatName(BytesAt<kNameBytes>(image, ChannelNameOffset(n)));
}

void ParseChannelName(Image& image, int n, std::string_view text) {
    ParseName(text, BytesAt<kNameBytes>(image, ChannelNameOffset(n)));
}

void SetChannelRxFrequencyText(Image& image, int n, std::string_view text) {
    if (text.empty()) {
        ClearChannel(image, n);
        return;
    }
    // The state and both old frequencies must be read before the new receive frequency overwrites
    // the bytes they come from.
    const bool isNew = !IsChannelInUse(image, n);
    const std::string oldRx = FormatChannelFrequency(image, n, Side::receive);
    const std::string oldTx = FormatChannelFrequency(image, n, Side::transmit);
    ParseFrequency(text, BytesAt<4>(image, FrequencyOffset(n, Side::receive)));
    // Bytes left in an empty channel mean nothing, so they are reset before the channel counts as
    // in use with them.
    if (isNew) ResetChannelFields(image, n);
    if (IsBelow136MHz(text)) {
        SetChannelTxFrequencyText(image, n, "");
        return;
    }
    // The transmit frequency keeps its distance: a simplex channel stays
    // simplex, a repeater channel keeps its shift. A new channel transmits
    // where it receives; one without a transmit frequency stays without.
    const auto tx = BytesAt<4>(image, FrequencyOffset(n, Side::transmit));
    // Read back from the image rather than taken from the text, so that the transmit frequency
    // follows the value really stored.
    const int rx = DecimalTextToInt(FormatChannelFrequency(image, n, Side::receive), 5);
    if (isNew) {
        PackBcdFrequency(rx, tx);
    } else if (!oldTx.empty() && IsPackedDecimal(tx)) {
        // In units of 10 Hz: receive 145.00000 with transmit 144.40000, moved to 146.00000, gives
        // 14600000 + 14440000 - 14500000 = 14540000, which is 145.40000.
        PackBcdFrequency(rx + DecimalTextToInt(oldTx, 5) - DecimalTextToInt(oldRx, 5), tx);
    }
}

void SetChannelTxFrequencyText(Image& image, int n, std::string_view text) {
    ParseFrequency(text, BytesAt<4>(image, FrequencyOffset(n, Side::transmit)));
}

void SetChannelToneText(Image& image, int n, Side side, std::string_view text) {
    if (side == Side::transmit) {
        ParseChannelTone(image, n, Side::transmit, text);
        return;
    }
    // Both tone fields are passed because a first decode tone is also written to the encode side.
    ParseDecodeTone(text, BytesAt<2>(image, ToneOffset(n, Side::receive)),
                    BytesAt<2>(image, ToneOffset(n, Side::transmit)));
}

void SetChannelNameText(Image& image, int n, std::string_view text) { ParseChannelName(image, n, text); }

const ChannelField* ChannelOptionField(int column) {
    if (column < kFirstOptionColumn || column > kLastOptionColumn) return nullptr;
    // The place in kFields decides the column: column 7 gives index 2, txPower. Reordering that
    // array moves the columns with it.
    return ChannelRecord::kFields[static_cast<std::size_t>(column - kFirstOptionColumn)];
}

int ChannelOption(const Image& image, int n, int column) {
    const ChannelField* field = ChannelOptionField(column);
    return field ? Read(image, ChannelRecordOffset(n), *field) : -1;
}

bool SetChannelOption(Image& image, int n, int column, int index) {
    const ChannelField* field = ChannelOptionField(column);
    return field && StoreChoice(image, ChannelRecordOffset(n), *field, index);
}

void NormalizeSpecialTone(Image& image, int n) {
    if (IsChannelInUse(image, n) && FormatChannelTone(image, n, Side::receive).empty()) {
        Write(image, ChannelRecordOffset(n), ChannelRecord::specialTone, 0);
    }
}
