#pragma once
// Every field of the image, declared once, in tables of records: the 128
// channel records and their 128 name slots, the settings block, the two band
// records, the fifteen DTMF codes and the DTMF settings. A field has its
// name as people say it, its place in the record, its size and the kind of
// value it holds; a list field also its setting (list, limits, default).
// Whatever goes over the fields of the image (the check before a write, the
// naming and comparison of fields, the tests) loops over these tables, so
// that a field added here is covered without another word.

#include "image/dtmf_block.h"
#include "image/memory_image.h"
#include "image/setting_field.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

enum class ValueKind {
    packedFrequency,  // 4 bytes of packed decimal digits; all 0xFF for none
    digitFrequency,   // 8 decimal digit bytes, hundreds of MHz first
    digitOffset,      // 5 decimal digit bytes, tens of MHz first
    tone,             // a 2-byte tone code; 0 for none
    name,             // bytes of the code page
    fmFrequency,      // 16 bits, low byte first, tenths of a MHz
    dtmfDigits,       // DTMF symbols 0-15, 0xFF where unused
    list,             // `setting`: a list position or a flag
    dtmfSetting,      // `dtmf`: a DTMF option (a list, a flag or a time)
};

struct ImageField {
    const char* name;    // as people say it: "RX frequency", "TX power"
    std::size_t offset;  // within the record
    std::size_t size;
    ValueKind kind;
    const SettingField* setting = nullptr;  // list
    const DtmfSetting* dtmf = nullptr;      // dtmfSetting
    // The field's identifier for scripts, the one dump --json writes
    // ("rxFrequency"); a list's or DTMF setting's is its declared name.
    const char* id = nullptr;
    // What the grid column or form label shows; the name above where the
    // language file has no caption.
    Caption caption = {};

    const char* Id() const { return id ? id : setting ? setting->name : dtmf ? dtmf->name : name; }
};

// What part of the radio's memory a table describes.
enum class RecordArea { channels, settings, bands, dtmf };

struct RecordTable {
    RecordArea area;
    int records;
    // Image offset of record n; its fields' offsets are relative to it.
    std::size_t (*recordBase)(int n);
    // The bytes from one record to the next, none of them beyond its
    // fields; 0 in a table of one record.
    std::size_t recordSize;
    // The record's fields mean something; nullptr: always.
    bool (*inUse)(const Image& image, int n);
    // "Channel 5", "Band A", "DTMF code 3" in the language in use; "" for
    // the settings block.
    std::string (*label)(int n);
    std::vector<ImageField> fields;
};

std::span<const RecordTable> RecordTables();

// A declared name as people say it: "txPower" is "TX power",
// "channelDisplayA" "channel display A"; a name with spaces or a hyphen
// ("PTT-ID") stays.
std::string SpokenName(std::string_view name);

// "Channel 5" in the language in use.
std::string ChannelLabel(int n);

// The field as the user sees it, in the language in use: "Channel 5 RX
// Frequency", "Squelch Level", "Band B Power Level", "DTMF code 3"; where
// no language file gives a caption, the declared name as people say it
// ("Channel 5 RX frequency").
std::string FieldName(const RecordTable& table, int n, const ImageField& field);

// A caption as a field's name: the language file's text without its
// mnemonic and its unit ("RX Frequency [MHz]" is "RX Frequency"); "" where
// the language file has none.
std::string CaptionText(Caption caption);

// How many values a setting's list has, where it is known: the count the
// field declares, whatever the language file lists; a one-bit field always
// fits.
std::optional<int> ListLength(const SettingField& setting);
