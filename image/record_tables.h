#pragma once
// Every table of list fields in the image with the records it describes:
// the 128 channel records, the settings block and the two band records.
// Whatever goes over every setting of the image (the check before a write,
// the tests) loops over these, so that a field added to a table is covered
// without another word.

#include "image/memory_image.h"
#include "image/setting_field.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

struct RecordTable {
    int records;
    // Image offset of record n; the fields' offsets are relative to it.
    std::size_t (*recordBase)(int n);
    // The record's fields mean something; nullptr: always.
    bool (*inUse)(const Image& image, int n);
    // "Channel 5 ", "Band A ", or "" for the one settings block.
    std::string (*label)(int n);
    std::vector<const SettingField*> fields;
};

std::span<const RecordTable> RecordTables();

// How many entries a setting's list has, where it is known: lists from the
// language file count the current file's entries (unknown while it has
// none), and a one-bit field always fits.
std::optional<int> ListLength(const SettingField& setting);
