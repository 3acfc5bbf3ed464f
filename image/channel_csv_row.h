#pragma once
// One memory channel as one row of the channel list that spreadsheets and
// other radio programming tools exchange: the columns of that layout, the
// channel's fields written into them, and a row read back into the texts the
// channel store operations take. Names are UTF-8 in the row and the code
// page's bytes in the image.

#include "image/memory_image.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CTorviaDoc;

// The columns, in the order an exported list has them.
enum class CsvColumn {
    location,
    name,
    frequency,
    duplex,
    offset,
    tone,
    rToneFreq,
    cToneFreq,
    dtcsCode,
    dtcsPolarity,
    rxDtcsCode,
    crossMode,
    mode,
    tStep,
    skip,
    power,
    comment,
    urcall,
    rpt1call,
    rpt2call,
    dvcode,
};
inline constexpr std::array<std::string_view, 21> kChannelCsvHeader = {
    "Location",  "Name",     "Frequency",    "Duplex",     "Offset",    "Tone",     "rToneFreq",
    "cToneFreq", "DtcsCode", "DtcsPolarity", "RxDtcsCode", "CrossMode", "Mode",     "TStep",
    "Skip",      "Power",    "Comment",      "URCALL",     "RPT1CALL",  "RPT2CALL", "DVCODE"};
inline constexpr std::size_t kCsvColumnCount = kChannelCsvHeader.size();

// What can be wrong with a row. The first group skips the row; the second
// is a warning, and the row is imported.
enum class CsvProblem {
    badLocation,            // not a number 1-128
    duplicateLocation,      // an earlier row names the same channel
    noFreeChannel,          // appending, and every channel is in use
    pastLastChannel,        // pasting, and the rows before it took the places down to channel 128; the
                            // detail counts this row and the rows without a Location after it
    rowsNotRead,            // the list goes on beyond what any channel list holds: the detail counts the rows left
    badFrequency,           // not a frequency
    outsideBands,           // receive frequency outside both bands
    badDuplex,              // not "", "+", "-", "split" or "off"
    badOffset,              // not a frequency difference
    transmitOutsideBands,   // transmit frequency outside both bands
    badTone,                // a tone mode, CTCSS tone, DCS code or polarity the radio does not have
    toneNotRepresentable,   // "TSQL-R", "DTCS-R": the radio has no reverse tone squelch
    badMode,                // neither "FM" nor "NFM"
    nameCharacterReplaced,  // the code page cannot hold a character: "?" stands for it
    nameControlReplaced,    // a control character: "?" stands for it
    nameFirstByteReplaced,  // a first byte 0xFF ("ÿ" in Windows-1252) marks no name: "?" stands for it
    nameCut,                // longer than the 10 bytes of a name
    unknownPower,           // imported as "High"
    unknownSkip,            // neither "" nor "S": the channel is scanned
    frequencyMoved,         // not on the channel grid: stored on the nearest grid step
    transmitRemoved,        // a receive frequency below 136 MHz leaves no transmit frequency
    transmitMoved,          // the transmit frequency is not on the channel grid: stored on the nearest step
    toneNotStandard,        // a CTCSS tone within the radio's range that is no standard tone; other tools refuse it
    crossModeAssumed,       // "Cross" in a list without a CrossMode column: taken as Tone->Tone
    readInCodePage,         // the file is not UTF-8: read in the code page of the language in use
    noHeaderRow,            // the cells are read in the export's column order
};
bool SkipsRow(CsvProblem problem);

struct CsvIssue {
    CsvProblem problem;
    std::string detail;  // the text at fault, UTF-8
};

// The texts of a row, one per column, UTF-8; nullopt for a column the file
// does not have.
using CsvRowTexts = std::array<std::optional<std::string>, kCsvColumnCount>;

// The channel values a row gives, as the store operations take them. A field
// left nullopt had no column in the file: it keeps its value on a channel in
// use and takes the new-channel value on an empty one.
struct CsvChannel {
    std::string rxFrequency;  // "145.12500"
    std::string txFrequency;  // "" for none
    std::string rxTone;       // "" for none, "88.5", "D023N"
    std::string txTone;
    std::optional<int> bandwidth;
    std::optional<int> txPower;
    std::optional<int> scanAdd;       // optionB
    std::optional<std::string> name;  // code-page bytes, at most 10
};

// The 21 texts of channel n, which must be in use. Nullopt when its receive
// frequency bytes hold no frequency.
std::optional<std::vector<std::string>> ChannelCsvFields(const Image& image, int n);

// Whether a list field of channel n with a column (power, mode, skip) holds
// a value beyond the column's words; its cell is left empty.
bool HasUnnamedListValue(const Image& image, int n);

// Whether a cell reads as a frequency in MHz ("145.5", "145,5").
bool IsMegahertzText(std::string_view text);

// Reads a row (Location aside) against the document's band limits. Nullopt
// when the row is skipped; `issues` then ends with the reason. Warnings are
// added to `issues` either way.
std::optional<CsvChannel> ReadCsvChannel(const CsvRowTexts& row, const CTorviaDoc& doc, std::vector<CsvIssue>& issues);

// Stores the values through the channel store operations: an empty channel
// becomes a new channel first, then every value the row gives is stored.
void StoreCsvChannel(Image& image, int n, const CsvChannel& channel);
