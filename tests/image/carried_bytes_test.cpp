// Every byte and bit that no store operation names must pass through it
// unchanged: on an image of random bytes, each operation may change only the
// bits listed for it here. The offsets are written out independently of the
// field declarations, so a field declared at the wrong place fails here.

#include "image/band_limits.h"
#include "image/band_records.h"
#include "image/channel_records.h"
#include "image/dtmf_block.h"
#include "image/factory_content.h"
#include "image/settings_block.h"
#include "tests/image/image_fixtures.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// A run of count bytes from offset on, in which the bits set in mask may change. The mask applies
// to each byte of the run; by default the whole byte is free.
struct Bits {
    std::size_t offset;
    std::size_t count;
    std::uint8_t mask = 0xFF;
};

// One operation with the bits it may touch. The name appears in the failure message, and entries
// of mayChange may overlap, since they are merged.
struct StoreCase {
    std::string name;
    std::function<void(Image&)> store;
    std::vector<Bits> mayChange;
};

std::vector<Bits> ChannelBits(int n) {
    // A channel has a record of 16 bytes and, from 0x0C00 on, a name slot of 16: channel 5 has
    // them at 0x0050 and 0x0C50. The top bit of the record's last byte and the 6 bytes after the
    // name's 10 must be kept.
    const std::size_t record = 16 * static_cast<std::size_t>(n);
    return {{record, 15}, {record + 15, 1, 0x7F}, {0x0C00 + 16 * static_cast<std::size_t>(n), 10}};
}

std::vector<Bits> AllChannelBits() {
    std::vector<Bits> bits;
    // The count is a plain number here for the same reason as the offsets: a wrong constant in the
    // tested code would otherwise go unnoticed.
    for (int n = 0; n < 128; ++n) {
        for (const Bits& b : ChannelBits(n)) bits.push_back(b);
    }
    return bits;
}

std::vector<Bits> SettingsDefaultBits() {
    std::vector<Bits> bits;
    // The first list holds settings that take a whole byte, the second those that take bit 0 and
    // leave the other seven alone. An offset in neither list, such as 0x1A13, must keep its value.
    for (std::size_t offset : {0x1A00, 0x1A01, 0x1A02, 0x1A03, 0x1A05, 0x1A09, 0x1A0A, 0x1A0B, 0x1A0C, 0x1A11,
                               0x1A14, 0x1A17, 0x1A18, 0x1A1E, 0x1A21, 0x1A26, 0x1A30, 0x1A31, 0x1A3E, 0x1A3F}) {
        bits.push_back({offset, 1});
    }
    for (std::size_t offset :
         {0x1A04, 0x1A06, 0x1A07, 0x1A08, 0x1A0D, 0x1A0E, 0x1A0F, 0x1A10, 0x1A12, 0x1A19, 0x1A1A, 0x1A1B}) {
        bits.push_back({offset, 1, 0x01});
    }
    // The two band records are 32 bytes each. Mask 0x73 joins the fields of byte 17 listed further
    // down, 0x40, 0x30, 0x02 and 0x01, so bits 0x80 and 0x0C are kept. Bytes 12, 13, 15, 18, 20
    // and 26 to 31 must not change at all.
    for (std::size_t band : {0x1A40, 0x1A60}) {
        bits.push_back({band, 12});
        bits.push_back({band + 14, 1});
        bits.push_back({band + 16, 1});
        bits.push_back({band + 17, 1, 0x73});
        bits.push_back({band + 19, 1, 0x0F});
        bits.push_back({band + 21, 5});
    }
    return bits;
}

std::vector<Bits> DtmfDefaultBits() {
    std::vector<Bits> bits;
    // The 15 codes lie 16 bytes apart and use 5 bytes each; the other 11 are kept. The slots end
    // at 0x1BF0, where the local ID begins.
    for (std::size_t slot = 0; slot < 15; ++slot) bits.push_back({0x1B00 + 16 * slot, 5});
    // Five bytes of local ID and the group call code at 0x1BF5. In the next byte the two PTT
    // switches own one bit each, hence mask 0x03.
    bits.push_back({0x1BF0, 6});
    bits.push_back({0x1BF6, 1, 0x03});
    bits.push_back({0x1BF7, 2});
    return bits;
}

std::vector<StoreCase> StoreCases() {
    // An RX frequency may change the whole channel, since it can bring an empty channel into use
    // or, when empty itself, clear one. A receive tone may change the transmit tone behind it, so
    // it gets 4 bytes; a transmit tone gets just its own 2.
    std::vector<StoreCase> cases = {
        {"ClearChannel", [](Image& image) { ClearChannel(image, 5); }, ChannelBits(5)},
        {"ClearAllChannels", [](Image& image) { ClearAllChannels(image); }, AllChannelBits()},
        {"LoadFactoryChannels", [](Image& image) { LoadFactoryChannels(image); }, AllChannelBits()},
        {"SetChannelRxFrequencyText", [](Image& image) { SetChannelRxFrequencyText(image, 7, "145.5"); },
         ChannelBits(7)},
        {"SetChannelRxFrequencyText low", [](Image& image) { SetChannelRxFrequencyText(image, 7, "66"); },
         ChannelBits(7)},
        {"SetChannelRxFrequencyText empty", [](Image& image) { SetChannelRxFrequencyText(image, 7, ""); },
         ChannelBits(7)},
        {"SetChannelTxFrequencyText",
         [](Image& image) { SetChannelTxFrequencyText(image, 9, "433"); },
         {{9 * 16 + 4, 4}}},
        {"SetChannelToneText decode",
         [](Image& image) { SetChannelToneText(image, 9, Side::receive, "D023N"); },
         {{9 * 16 + 8, 4}}},
        {"SetChannelToneText encode",
         [](Image& image) { SetChannelToneText(image, 9, Side::transmit, "88.5"); },
         {{9 * 16 + 10, 2}}},
        {"SetChannelNameText",
         [](Image& image) { SetChannelNameText(image, 9, "ABCDEFGHIJKLM"); },
         {{0x0C00 + 9 * 16, 10}}},
        {"NormalizeSpecialTone", [](Image& image) { NormalizeSpecialTone(image, 9); }, {{9 * 16 + 15, 1, 0x01}}},
        {"ApplySettingsDefaults", [](Image& image) { ApplySettingsDefaults(image); }, SettingsDefaultBits()},
        {"SetVfoFrequencyText",
         [](Image& image) { SetVfoFrequencyText(image, kConstructedBandLimits, 1, "145.5"); },
         {{0x1A60, 8}}},
        {"SetVfoFrequencyText empty",
         [](Image& image) { SetVfoFrequencyText(image, kConstructedBandLimits, 0, ""); },
         {{0x1A40, 8}}},
        {"SetVfoToneText decode", [](Image& image) { SetVfoToneText(image, 0, Side::receive, "67.0"); }, {{0x1A48, 4}}},
        {"SetVfoToneText encode",
         [](Image& image) { SetVfoToneText(image, 1, Side::transmit, "D754I"); },
         {{0x1A6A, 2}}},
        {"SetVfoOffsetText", [](Image& image) { SetVfoOffsetText(image, 1, "600.5"); }, {{0x1A60 + 21, 5}}},
        {"StoreBacklight", [](Image& image) { StoreBacklight(image, 12); }, {{0x1A03, 1}}},
        {"NormalizeBacklight", [](Image& image) { NormalizeBacklight(image); }, {{0x1A03, 1}}},
        {"SetFmRadioAllowed", [](Image& image) { SetFmRadioAllowed(image, false); }, {{0x1A19, 1, 0x01}}},
        {"SetFmFrequencyText", [](Image& image) { SetFmFrequencyText(image, "99.9"); }, {{0x1A3E, 2}}},
        {"SetDtmfCodeText", [](Image& image) { SetDtmfCodeText(image, 14, "1234567"); }, {{0x1BE0, 5}}},
        {"SetLocalIdText", [](Image& image) { SetLocalIdText(image, "#"); }, {{0x1BF0, 5}}},
        {"SetDtmfTimeMs", [](Image& image) { SetDtmfTimeMs(image, DtmfBlock::digitDuration, 1000); }, {{0x1BF7, 1}}},
        {"ApplyDtmfDefaults", [](Image& image) { ApplyDtmfDefaults(image); }, DtmfDefaultBits()},
    };

    // Each list column of the channel grid, with every position its list
    // could offer and a few it could not.
    const std::pair<int, Bits> channelColumns[] = {
        {5, {9 * 16 + 15, 1, 0x40}},  {6, {9 * 16 + 15, 1, 0x30}}, {7, {9 * 16 + 14, 1}},
        {8, {9 * 16 + 13, 1}},        {9, {9 * 16 + 15, 1, 0x08}}, {10, {9 * 16 + 15, 1, 0x04}},
        {11, {9 * 16 + 15, 1, 0x02}}, {12, {9 * 16 + 12, 1}},      {13, {9 * 16 + 15, 1, 0x01}},
    };
    // Six of these columns share byte 15 of the record, and their masks add up to 0x7F, the part
    // of that byte a channel owns. Storing one of them must leave its neighbours' bits alone.
    for (const auto& [column, bits] : channelColumns) {
        // The values sit around the limits of the field widths: 3 and 4 for two bits, 15 and 16
        // for four, 255 and 256 for a byte. -1 stands for no selection in a list.
        for (int index : {-1, 0, 1, 2, 3, 4, 15, 16, 255, 256}) {
            // Column and index are captured by value, because the operation runs after this
            // function has returned and the loop variables are gone.
            cases.push_back({"SetChannelOption column " + std::to_string(column) + " index " + std::to_string(index),
                             [column, index](Image& image) { SetChannelOption(image, 9, column, index); },
                             {bits}});
        }
    }

    // Each list and switch of the settings and band records.
    using namespace SettingsBlock;
    // Each field is paired with the place it should have. Where the mask is 0x01, a position of 2
    // or more does not fit and must not spill into the higher bits.
    const std::pair<Field, Bits> settingsFields[] = {
        {squelchLevel, {0x1A00, 1}},
        {batterySave, {0x1A01, 1}},
        {voxLevel, {0x1A02, 1}},
        {dualWatch, {0x1A04, 1, 0x01}},
        {txTimeout, {0x1A05, 1}},
        {beep, {0x1A06, 1, 0x01}},
        {voicePrompt, {0x1A07, 1, 0x01}},
        {voiceBeepTone, {0x1A08, 1, 0x01}},
        {dtmfSideTone, {0x1A09, 1}},
        {scanType, {0x1A0A, 1}},
        {pttIdMode, {0x1A0B, 1}},
        {sendIdDelay, {0x1A0C, 1}},
        {channelDisplayA, {0x1A0D, 1, 0x01}},
        {channelDisplayB, {0x1A0E, 1, 0x01}},
        {busyLockout, {0x1A0F, 1, 0x01}},
        {autoKeyLock, {0x1A10, 1, 0x01}},
        {alarmMode, {0x1A11, 1}},
        {alarmSound, {0x1A12, 1, 0x01}},
        {tailReversal, {0x1A14, 1}},
        {txEndTone, {0x1A17, 1}},
        {workBand, {0x1A18, 1}},
        {fmRadioDisabled, {0x1A19, 1, 0x01}},
        {workMode, {0x1A1A, 1, 0x01}},
        {keypadLock, {0x1A1B, 1, 0x01}},
        {repeaterTone, {0x1A1E, 1}},
        {menuExitTime, {0x1A21, 1}},
        {currentChannel1, {0x1A26, 1}},
        {currentChannel2, {0x1A30, 1}},
        {currentChannel3, {0x1A31, 1}},
        {DtmfBlock::groupCallCode, {0x1BF5, 1}},
        {DtmfBlock::sendOnPttPress, {0x1BF6, 1, 0x01}},
        {DtmfBlock::sendOnPttRelease, {0x1BF6, 1, 0x02}},
    };
    for (const auto& [field, bits] : settingsFields) {
        // 2 is too large for a one-bit switch, and 256 for any byte.
        for (int position : {-1, 0, 1, 2, 128, 256}) {
            cases.push_back({"StoreChoice " + std::to_string(bits.offset) + " position " + std::to_string(position),
                             [field, position](Image& image) { StoreChoice(image, field, position); },
                             {bits}});
        }
    }
    // These offsets are relative to a band record, so StoreChoice gets the start of band B,
    // 0x1A60, as well. Direction and signal code share byte 14, one half each.
    const std::pair<Field, Bits> bandFields[] = {
        {VfoRecord::offsetDirection, {0x1A60 + 14, 1, 0xF0}},
        {VfoRecord::signalCode, {0x1A60 + 14, 1, 0x0F}},
        {VfoRecord::txPower, {0x1A60 + 16, 1}},
        {VfoRecord::bandwidth, {0x1A60 + 17, 1, 0x40}},
        {VfoRecord::scrambler, {0x1A60 + 17, 1, 0x30}},
        {VfoRecord::compander, {0x1A60 + 17, 1, 0x02}},
        {VfoRecord::specialTone, {0x1A60 + 17, 1, 0x01}},
        {VfoRecord::step, {0x1A60 + 19, 1, 0x0F}},
    };
    for (const auto& [field, bits] : bandFields) {
        for (int position : {-1, 0, 1, 2, 3, 4, 14, 15, 16, 255, 256}) {
            cases.push_back(
                {"band B field " + std::to_string(bits.offset) + "/" + std::to_string(bits.mask) + " position " +
                     std::to_string(position),
                 [field, position](Image& image) { StoreChoice(image, VfoRecordOffset(1), field, position); },
                 {bits}});
        }
    }
    return cases;
}

TEST(CarriedBytes, EveryStoreChangesOnlyTheBitsItNames) {
    for (const StoreCase& c : StoreCases()) {
        // The list is spread out into one mask per byte of the image. Bytes that are not listed
        // keep the mask 0, which means that no bit of them may change.
        std::array<std::uint8_t, kImageSize> mayChange{};
        for (const Bits& bits : c.mayChange) {
            for (std::size_t i = 0; i < bits.count; ++i) mayChange[bits.offset + i] |= bits.mask;
        }
        // A stray write goes unseen when it happens to store the value already there. Several
        // different images make that unlikely, and odd and even seeds give both states of the
        // channels.
        for (unsigned seed : {1u, 2u, 3u, 4u}) {
            Image image = RandomImage(seed);
            // Half the runs start with channel 9 and 7 in use, half with them empty.
            image[9 * 16 + 3] = image[7 * 16 + 3] = seed % 2 ? 0x14 : 0xFF;
            // The copy is taken after the in-use bytes are set, so that this preparation is not
            // counted as a change.
            const Image before = image;
            c.store(image);
            for (std::size_t i = 0; i < kImageSize; ++i) {
                // The XOR leaves the bits that changed, and the inverted mask those that had to
                // stay. From 0x35 to 0x75 the change is 0x40: allowed with mask 0x40, a failure
                // with 0x30. The first such byte ends the whole test.
                ASSERT_EQ((image[i] ^ before[i]) & ~mayChange[i], 0)
                    << c.name << ": byte 0x" << std::hex << i << " changed from 0x" << int(before[i]) << " to 0x"
                    << int(image[i]);
            }
        }
    }
}

}  // namespace
