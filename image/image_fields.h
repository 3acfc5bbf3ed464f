#pragma once
// The memory image named field by field, as people speak of it: "Channel 5
// RX frequency", "Band A offset", "DTMF code 3", "squelch level". A field's
// value is shown as the editors show it (a frequency in MHz, a tone, a
// name); a byte no field names is shown by its address. The comparison of a
// written image with what the radio holds names its differences this way.

#include "image/memory_image.h"
#include "image/record_tables.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// How many problems or differences a message names; the rest are counted.
inline constexpr std::size_t kListedFirst = 5;

// The named part of the image that holds byte `offset`: its name, the span
// of bytes it covers, and how its value reads in an image.
struct ImageFieldName {
    std::string name;  // "Channel 5 RX frequency"
    std::size_t offset = 0;
    std::size_t size = 1;
    // Where it belongs: the part of the memory and the record in it (the
    // channel 1-128, band 1-2 or DTMF code 1-15; 0 in a part of one record),
    // and the field's own name ("RX frequency"); no area for a byte no field
    // names.
    std::optional<RecordArea> area;
    int record = 0;
    std::string field;
    // The field's identifier for scripts ("rxFrequency", "bandwidth"), as
    // dump --json writes it; "" for bytes no field names.
    std::string id;
    // The bits of a one-byte field that are its own: a flag or a list that
    // shares its byte with others; every bit of a larger field.
    std::uint8_t mask = 0xFF;
};

// The named field that holds byte `offset` (a one-byte "Byte 0x1234" where
// none does).
ImageFieldName NameImageByte(std::size_t offset);

// Puts the value of `field` in `from` into `to`: its bytes, or of a field
// that shares its byte, only its bits.
void CopyField(const ImageFieldName& field, const Image& from, Image& to);

// One field whose bytes differ between two images; a field that shares its
// byte with others (a flag, a small list) is a field of its own.
struct ImageDifference {
    ImageFieldName field;
    std::string wrote;  // the value in the image written ("bytes 12 34" where
    std::string holds;  // both would read alike), and in the image read back
};

struct ImageComparison {
    std::vector<ImageDifference> first;  // the first differences, in address order
    std::size_t count = 0;               // every differing field
};

// Compares bytes [0, end) of what was written with what the radio holds,
// field by field; at most `listed` differences are described.
ImageComparison CompareImages(const Image& wrote, const Image& holds, std::size_t end, std::size_t listed = 5);

// Every field that differs between images `a` and `b` (all 8192 bytes),
// grouped by area in the order channels, settings, bands, DTMF, then bytes
// no field names; within an area record by record (all of channel 3, then
// all of channel 5), in address order within a record.
std::vector<ImageDifference> DifferencesByArea(const Image& a, const Image& b);

// How much differs between two images: the channels with any difference,
// and every other differing field (settings, bands, DTMF, bytes no field
// names).
struct ChangeCounts {
    int channels = 0;
    int others = 0;
};
ChangeCounts CountChanges(const Image& a, const Image& b);

// The differences with each channel in use in one image only as one
// difference of its own, the whole channel ("Channel 7": "145.50000 "HOME""
// against "none"), in place of its fields: taking it takes the channel
// whole, or clears it.
std::vector<ImageDifference> WithWholeChannels(const std::vector<ImageDifference>& differences, const Image& a,
                                               const Image& b);
// Whether a difference of WithWholeChannels stands for a whole channel; its
// record is the channel (1-128).
bool IsWholeChannel(const ImageFieldName& field);

// The word of an area: "channels", "settings", "bands", "dtmf", or "other"
// for bytes no field names.
std::string AreaWord(const std::optional<RecordArea>& area);

// "Channel 5 RX frequency: wrote 145.65000, the radio holds 145.60000".
std::string DifferenceText(const ImageDifference& difference);
// A change from image `a` to image `b`: "Channel 5 name: HOME -> CLUB".
std::string ChangeText(const ImageDifference& difference);
