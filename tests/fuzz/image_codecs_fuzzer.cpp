// libFuzzer target for the memory image codecs: every Format codec on an
// image of random bytes, every Parse codec and text store on random text.
// Besides crashes and sanitizer reports it catches any write outside the
// bytes a codec owns.

#include "image/band_limits.h"
#include "image/band_records.h"
#include "image/channel_records.h"
#include "image/dtmf_block.h"
#include "image/settings_block.h"
#include "image/torvia_doc.h"
#include "image/value_codecs.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>

namespace {

// abort() stays in builds where NDEBUG removes assert, and libFuzzer takes it for a crash and
// keeps the input that led to it.
void Require(bool condition) {
    if (!condition) std::abort();
}

// Parses `text` into an N-byte field with guard bytes on both sides.
template <std::size_t N, typename Parse>
void ParseGuarded(std::string_view text, Parse parse) {
    constexpr std::uint8_t kGuard = 0xA5;
    // The codec gets the N bytes from index 1 on, with one guard at index 0 and one at N + 1. A
    // write one byte too far on either side changes a guard.
    std::array<std::uint8_t, N + 2> buffer;
    buffer.fill(kGuard);
    parse(text, std::span<std::uint8_t, N>(buffer.data() + 1, N));
    Require(buffer.front() == kGuard && buffer.back() == kGuard);
}

// Runs a store on a copy of `image` and checks that only [offset, offset +
// count) changed.
template <typename Store>
void StoreConfined(const CTorviaDoc& source, std::size_t offset, std::size_t count, Store store) {
    // The store works on a copy, so the source stays as the reference to compare with and the next
    // store starts from the same bytes.
    CTorviaDoc doc = source;
    store(doc);
    for (std::size_t i = 0; i < kImageSize; ++i) {
        if (i < offset || i >= offset + count) Require(doc.image[i] == source.image[i]);
    }
}

// The results are dropped: what counts is that each call returns on arbitrary bytes, since nothing
// in the image has been checked beforehand.
void FormatEverything(const Image& image) {
    for (int n = 0; n < kChannelCount; ++n) {
        IsChannelInUse(image, n);
        for (const Side side : {Side::receive, Side::transmit}) {
            FormatChannelFrequency(image, n, side);
            FormatChannelTone(image, n, side);
        }
        FormatChannelName(image, n);
        for (int column = kFirstOptionColumn; column <= kLastOptionColumn; ++column) ChannelOption(image, n, column);
    }
    for (int band = 0; band < kBandCount; ++band) {
        FormatVfoFrequency(image, band);
        FormatVfoOffset(image, band);
        FormatVfoTone(image, band, Side::receive);
        FormatVfoTone(image, band, Side::transmit);
    }
    for (int slot = 0; slot < DtmfBlock::kCodeCount; ++slot) FormatDtmfCodeAt(image, slot);
    FormatLocalId(image);
    FormatFmFrequency(image);
    CurrentChannelChoices(image);
}

void ParseEverything(std::string_view text, const CTorviaDoc& source) {
    // The size given to ParseGuarded is the width of the stored field, so it has to match the span
    // the codec takes.
    ParseGuarded<4>(text, [](std::string_view t, std::span<std::uint8_t, 4> d) { ParseFrequency(t, d); });
    ParseGuarded<2>(text, [](std::string_view t, std::span<std::uint8_t, 2> d) { ParseTone(t, d); });
    ParseGuarded<10>(text, [](std::string_view t, std::span<std::uint8_t, 10> d) { ParseName(t, d); });
    ParseGuarded<5>(text, [](std::string_view t, std::span<std::uint8_t, 5> d) { ParseDtmfCode(t, d); });
    for (int decimals = 0; decimals <= 5; ++decimals) SnapFrequency(DecimalTextToInt(text, decimals));
    IsBelow136MHz(text);
    CheckFrequencyRange(text, source.bandLimits);
    HexToBytes(text);

    // Channel 9 stands for all channels. The ranges are relative to its record: the TX frequency
    // takes the 4 bytes from +4, the tones the 4 bytes from +8.
    const std::size_t channel = ChannelRecordOffset(9);
    StoreConfined(source, channel + 4, 4, [&](CTorviaDoc& d) { SetChannelTxFrequencyText(d.image, 9, text); });
    // The range covers both tones of 2 bytes, because setting the receive tone may change the
    // transmit tone as well.
    StoreConfined(source, channel + 8, 4, [&](CTorviaDoc& d) { SetChannelToneText(d.image, 9, Side::receive, text); });
    StoreConfined(source, ChannelNameOffset(9), 10, [&](CTorviaDoc& d) { SetChannelNameText(d.image, 9, text); });
    StoreConfined(source, VfoRecordOffset(1), 8,
                  [&](CTorviaDoc& d) { SetVfoFrequencyText(d.image, d.bandLimits, 1, text); });
    StoreConfined(source, VfoRecordOffset(1) + 8, 4,
                  [&](CTorviaDoc& d) { SetVfoToneText(d.image, 1, Side::receive, text); });
    StoreConfined(source, VfoRecordOffset(0) + 21, 5, [&](CTorviaDoc& d) { SetVfoOffsetText(d.image, 0, text); });
    StoreConfined(source, DtmfCodeOffset(14), 5, [&](CTorviaDoc& d) { SetDtmfCodeText(d.image, 14, text); });
    StoreConfined(source, DtmfBlock::localId.offset, 5, [&](CTorviaDoc& d) { SetLocalIdText(d.image, text); });
    StoreConfined(source, SettingsBlock::kFmFrequencyLow, 2, [&](CTorviaDoc& d) { SetFmFrequencyText(d.image, text); });

    // Whatever was parsed reads back as a text, and the band frequency
    // stays within the limits.
    CTorviaDoc doc = source;
    // Unlike the stores above, this one is judged by what reads back. The text is formatted again
    // and must lie inside the limits of the same document, or read as zero, which stands for no
    // frequency.
    SetVfoFrequencyText(doc.image, doc.bandLimits, 0, text);
    const int stored = DecimalTextToInt(FormatVfoFrequency(doc.image, 0), 5);
    Require(CheckFrequencyRange(FormatVfoFrequency(doc.image, 0), doc.bandLimits) == kInsideBands || stored == 0);
}

}  // namespace

// The same input is used twice, as the bytes of the image and as the text for the parsers.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The new document is built once, on the first call, and copied for each input, so no run sees
    // what an earlier one stored.
    static const CTorviaDoc newDocument = [] {
        CTorviaDoc doc;
        doc.OnNewDocument();
        return doc;
    }();
    CTorviaDoc doc = newDocument;
    // Input beyond kImageSize is left out of the image, and a shorter input leaves the new
    // document's bytes after it. The band limits are not part of the image and stay those of a new
    // document.
    std::copy_n(data, std::min(size, kImageSize), doc.image.begin());
    FormatEverything(doc.image);
    // The text has no terminator and may hold zero bytes; its length comes from the view alone.
    ParseEverything(std::string_view(reinterpret_cast<const char*>(data), size), doc);
    return 0;
}
