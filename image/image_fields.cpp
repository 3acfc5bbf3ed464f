#include "image/image_fields.h"

#include "image/band_records.h"
#include "image/channel_records.h"
#include "image/dtmf_block.h"
#include "image/settings_block.h"
#include "platform/code_page.h"

#include <cstdio>
#include <string_view>

namespace {

enum class Shown {
    byte,
    channelFrequency,
    channelTone,
    channelName,
    vfoFrequency,
    vfoTone,
    vfoOffset,
    fmFrequency,
    dtmfCode,
    dtmfDigits
};

// What a named span holds, so that its value can be shown.
struct SpanKind {
    Shown shown;
    int index;  // channel, band or DTMF slot
    Side side;
};

std::string Hex(std::size_t value, int digits) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%0*zX", digits, value);
    return text;
}

std::string ChannelLabel(int n) { return "Channel " + std::to_string(n + 1); }
std::string BandLabel(int band) { return band == 0 ? "Band A" : "Band B"; }

// The names of the settings declared at image offset `offset` (several share
// a byte), "/"-separated; empty when none is.
template <class Fields>
std::string SettingNames(const Fields& fields, std::size_t recordBase, std::size_t offset) {
    std::string names;
    for (const SettingField* setting : fields) {
        if (recordBase + setting->field.offset != offset) continue;
        if (!names.empty()) names += '/';
        names += setting->name;
    }
    return names;
}

struct Named {
    ImageFieldName field;
    SpanKind kind;
};

Named Span(std::string name, std::size_t offset, std::size_t size, SpanKind kind) {
    return {{std::move(name), offset, size}, kind};
}

Named NameChannelRecordByte(std::size_t offset) {
    const int n = static_cast<int>((offset - kChannelRecordBase) / kChannelRecordSize);
    const std::size_t base = ChannelRecordOffset(n);
    const std::size_t r = offset - base;
    const std::string label = ChannelLabel(n);
    if (r < ChannelRecord::kTxFrequency)
        return Span(label + " RX frequency", base, 4, {Shown::channelFrequency, n, Side::receive});
    if (r < ChannelRecord::kRxTone)
        return Span(label + " TX frequency", base + 4, 4, {Shown::channelFrequency, n, Side::transmit});
    if (r < ChannelRecord::kTxTone)
        return Span(label + " RX tone", base + 8, 2, {Shown::channelTone, n, Side::receive});
    if (r < ChannelRecord::signalCode.field.offset)
        return Span(label + " TX tone", base + 10, 2, {Shown::channelTone, n, Side::transmit});
    static constexpr std::string_view kByteNames[] = {"signal code", "PTT-ID", "TX power", "flags"};
    return Span(label + " " + std::string(kByteNames[r - ChannelRecord::signalCode.field.offset]), offset, 1,
                {Shown::byte, n, Side::receive});
}

Named NameBandByte(std::size_t offset) {
    const int band = offset >= VfoRecordOffset(1) ? 1 : 0;
    const std::size_t base = VfoRecordOffset(band);
    const std::size_t r = offset - base;
    const std::string label = BandLabel(band);
    if (r < VfoRecord::kRxTone)
        return Span(label + " RX frequency", base, 8, {Shown::vfoFrequency, band, Side::receive});
    if (r < VfoRecord::kTxTone) return Span(label + " RX tone", base + 8, 2, {Shown::vfoTone, band, Side::receive});
    if (r < VfoRecord::kTxTone + 2)
        return Span(label + " TX tone", base + 10, 2, {Shown::vfoTone, band, Side::transmit});
    if (r >= VfoRecord::kOffset && r < VfoRecord::kOffset + 5)
        return Span(label + " offset", base + VfoRecord::kOffset, 5, {Shown::vfoOffset, band, Side::receive});
    const std::string names = SettingNames(VfoRecord::kFields, base, offset);
    return Span(names.empty() ? "Byte " + Hex(offset, 4) : label + " " + names, offset, 1,
                {Shown::byte, band, Side::receive});
}

Named NameDtmfByte(std::size_t offset) {
    const int slot = static_cast<int>((offset - kDtmfBlockBase) / kDtmfSlotSize);
    if (slot < DtmfBlock::kCodeCount && offset < DtmfCodeOffset(slot) + DtmfBlock::kCodeLength) {
        return Span("DTMF code " + std::to_string(slot + 1), DtmfCodeOffset(slot), DtmfBlock::kCodeLength,
                    {Shown::dtmfCode, slot, Side::receive});
    }
    for (const DtmfSetting& setting : kDtmfSettings) {
        const std::size_t size = setting.kind == DtmfKind::digits ? DtmfBlock::kCodeLength : 1;
        if (offset < setting.field.offset || offset >= setting.field.offset + size) continue;
        std::string name = setting.name;
        for (const DtmfSetting& other : kDtmfSettings) {
            if (&other != &setting && other.field.offset == setting.field.offset) name += std::string("/") + other.name;
        }
        if (setting.kind == DtmfKind::digits)
            return Span("DTMF " + name, setting.field.offset, size, {Shown::dtmfDigits, 0, Side::receive});
        return Span("DTMF " + name, offset, 1, {Shown::byte, 0, Side::receive});
    }
    return Span("Byte " + Hex(offset, 4), offset, 1, {Shown::byte, 0, Side::receive});
}

Named NameByte(std::size_t offset) {
    if (offset >= kChannelRecordBase && offset < kChannelRecordBase + kChannelCount * kChannelRecordSize) {
        return NameChannelRecordByte(offset);
    }
    if (offset >= kChannelNameBase && offset < kChannelNameBase + kChannelCount * kChannelNameSlotSize) {
        const int n = static_cast<int>((offset - kChannelNameBase) / kChannelNameSlotSize);
        if (offset < ChannelNameOffset(n) + 10)
            return Span(ChannelLabel(n) + " name", ChannelNameOffset(n), 10, {Shown::channelName, n, Side::receive});
    }
    if (offset >= SettingsBlock::kFmFrequencyLow && offset < SettingsBlock::kFmFrequencyLow + 2) {
        return Span("fmFrequency", SettingsBlock::kFmFrequencyLow, 2, {Shown::fmFrequency, 0, Side::receive});
    }
    if (offset >= kSettingsBlockBase && offset < kBandRecordBase) {
        const std::string names = SettingNames(SettingsBlock::kFields, 0, offset);
        if (!names.empty()) return Span(names, offset, 1, {Shown::byte, 0, Side::receive});
    }
    if (offset >= kBandRecordBase && offset < kBandRecordBase + kBandCount * kBandRecordSize)
        return NameBandByte(offset);
    if (offset >= kDtmfBlockBase && offset < kReadOnlyAreaBase) return NameDtmfByte(offset);
    return Span("Byte " + Hex(offset, 4), offset, 1, {Shown::byte, 0, Side::receive});
}

std::string Quoted(const std::string& text) { return '"' + text + '"'; }

std::string ValueText(const Image& image, const Named& named) {
    const SpanKind& k = named.kind;
    auto orNone = [](std::string text) { return text.empty() ? std::string("none") : text; };
    switch (k.shown) {
    case Shown::channelFrequency: return orNone(FormatChannelFrequency(image, k.index, k.side));
    case Shown::channelTone: return orNone(FormatChannelTone(image, k.index, k.side));
    case Shown::channelName: return Quoted(platform::CodePage::ToUtf8(FormatChannelName(image, k.index)));
    case Shown::vfoFrequency: return FormatVfoFrequency(image, k.index);
    case Shown::vfoTone: return orNone(FormatVfoTone(image, k.index, k.side));
    case Shown::vfoOffset: return FormatVfoOffset(image, k.index);
    case Shown::fmFrequency: return FormatFmFrequency(image);
    case Shown::dtmfCode: return Quoted(FormatDtmfCodeAt(image, k.index));
    case Shown::dtmfDigits: return Quoted(FormatLocalId(image));
    case Shown::byte: return Hex(image[named.field.offset], 2);
    }
    return {};
}

// "bytes 12 34 FF".
std::string BytesText(const Image& image, const ImageFieldName& field) {
    std::string text = "bytes";
    for (std::size_t i = 0; i < field.size; ++i) text += ' ' + Hex(image[field.offset + i], 2).substr(2);
    return text;
}

}  // namespace

ImageFieldName NameImageByte(std::size_t offset) { return NameByte(offset).field; }

ImageComparison CompareImages(const Image& wrote, const Image& holds, std::size_t end, std::size_t listed) {
    ImageComparison comparison;
    std::size_t offset = 0;
    while (offset < end) {
        if (wrote[offset] == holds[offset]) {
            ++offset;
            continue;
        }
        const Named named = NameByte(offset);
        ++comparison.count;
        if (comparison.first.size() < listed) {
            ImageDifference difference{named.field, ValueText(wrote, named), ValueText(holds, named)};
            // Values that read alike (two frequencies that are no numbers)
            // are told apart by their bytes.
            if (difference.wrote == difference.holds) {
                difference.wrote = BytesText(wrote, named.field);
                difference.holds = BytesText(holds, named.field);
            }
            comparison.first.push_back(std::move(difference));
        }
        offset = named.field.offset + named.field.size;
    }
    return comparison;
}

std::string DifferenceText(const ImageDifference& difference) {
    return difference.field.name + ": wrote " + difference.wrote + ", the radio holds " + difference.holds;
}
