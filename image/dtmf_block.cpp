/*
 * Reads, writes and resets the DTMF codes and settings inside the image. Code slots are reached
 * through DtmfCodeOffset, digit settings through their field's offset, and both end in the same
 * five-byte format and parse calls. ApplyDtmfDefaults covers both, taking the settings from
 * kDtmfSettings.
 */
#include "image/dtmf_block.h"

#include "image/value_codecs.h"

std::size_t DtmfCodeOffset(int slot) {
    // Slot 15 must be kept out: its address, 0x1BF0, holds the local ID, and a code written there
    // would overwrite it.
    if (slot < 0 || slot >= DtmfBlock::kCodeCount) throw std::out_of_range("DTMF code slot outside 0-14");
    return kDtmfBlockBase + kDtmfSlotSize * static_cast<std::size_t>(slot);
}

std::string FormatDtmfCodeAt(const Image& image, int slot) {
    return FormatDtmfCode(BytesAt<DtmfBlock::kCodeLength>(image, DtmfCodeOffset(slot)));
}

std::string FormatLocalId(const Image& image) { return FormatDtmfDigits(image, DtmfBlock::localId); }

void SetDtmfCodeText(Image& image, int slot, std::string_view text) {
    ParseDtmfCode(text, BytesAt<DtmfBlock::kCodeLength>(image, DtmfCodeOffset(slot)));
}

void SetLocalIdText(Image& image, std::string_view text) { SetDtmfDigitsText(image, DtmfBlock::localId, text); }

std::string FormatDtmfDigits(const Image& image, Field field) {
    return FormatDtmfCode(BytesAt<DtmfBlock::kCodeLength>(image, field.offset));
}

void SetDtmfDigitsText(Image& image, Field field, std::string_view text) {
    ParseDtmfCode(text, BytesAt<DtmfBlock::kCodeLength>(image, field.offset));
}

using DtmfBlock::kShortestTimeMs;
using DtmfBlock::kTimeStepMs;

int DtmfTimeToMs(int value) { return kShortestTimeMs + kTimeStepMs * value; }

// The division drops the remainder: 80 gives 0, 95 gives 1 and 2000 gives 192.
int MsToDtmfTime(int ms) { return (ms - kShortestTimeMs) / kTimeStepMs; }

bool SetDtmfTimeMs(Image& image, Field field, int ms) {
    // (ms - 80) / 10 would round a negative value up to 0.
    if (ms < kShortestTimeMs) return false;
    // Write refuses what exceeds the byte: 2630 ms gives 255 and is stored, 2640 ms gives 256 and
    // is not.
    return Write(image, field, MsToDtmfTime(ms));
}

void ApplyDtmfDefaults(Image& image) {
    for (int slot = 0; slot < DtmfBlock::kCodeCount; ++slot) {
        SetDtmfCodeText(image, slot, DtmfBlock::CodeDefault(slot));
    }
    for (const DtmfSetting& setting : kDtmfSettings) {
        if (setting.kind == DtmfKind::digits) {
            SetDtmfDigitsText(image, setting.field, setting.defaultDigits);
        } else {
            Write(image, setting.field, setting.defaultValue);
        }
    }
}
