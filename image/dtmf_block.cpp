#include "image/dtmf_block.h"

#include "image/value_codecs.h"

#include <stdexcept>

std::size_t DtmfCodeOffset(int slot) {
    if (slot < 0 || slot >= DtmfBlock::kCodeCount) throw std::out_of_range("DTMF code slot outside 0-14");
    return kDtmfBlockBase + kDtmfSlotSize * static_cast<std::size_t>(slot);
}

std::string FormatDtmfCodeAt(const Image& image, int slot) {
    return FormatDtmfCode(BytesAt<5>(image, DtmfCodeOffset(slot)));
}

std::string FormatLocalId(const Image& image) {
    return FormatDtmfCode(BytesAt<5>(image, DtmfBlock::kLocalId));
}

void SetDtmfCodeText(Image& image, int slot, std::string_view text) {
    ParseDtmfCode(text, BytesAt<5>(image, DtmfCodeOffset(slot)));
}

void SetLocalIdText(Image& image, std::string_view text) {
    ParseDtmfCode(text, BytesAt<5>(image, DtmfBlock::kLocalId));
}

int DtmfTimeToMs(int value) { return 80 + 10 * value; }

int MsToDtmfTime(int ms) { return (ms - 80) / 10; }

bool SetDtmfTimeMs(Image& image, Field field, int ms) {
    if (ms < 80) return false;  // (ms - 80) / 10 would round a negative value up to 0
    return Write(image, field, MsToDtmfTime(ms));
}

void ApplyDtmfDefaults(Image& image) {
    using namespace DtmfBlock;
    SetDtmfCodeText(image, 0, "20202");
    for (int slot = 1; slot < kCodeCount - 1; ++slot) SetDtmfCodeText(image, slot, "");
    SetDtmfCodeText(image, kCodeCount - 1, "30303");
    SetLocalIdText(image, "80808");
    Write(image, sendOnPttPress, 0);
    Write(image, sendOnPttRelease, 1);
    Write(image, digitDuration, 0);
    Write(image, digitInterval, 0);
    Write(image, groupCallCode, 14);  // "*"
}
