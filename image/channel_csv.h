#pragma once
// The whole channel list as a comma-separated text in the column layout that
// spreadsheets and other radio programming tools exchange: written from the
// channels in use, and read back row by row through the channel store
// operations. Reading works on a copy of the image and reports every row it
// skips or changes, so the caller can show the report before applying it.

#include "image/channel_csv_row.h"
#include "image/memory_image.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

class CTorviaDoc;

struct ChannelCsvExport {
    std::string text;  // the header, then a row per channel in use
    // Channels (1-128) in use whose receive frequency bytes hold no
    // frequency; they are left out.
    std::vector<int> unreadableChannels;
    // Channels (1-128) written with a CTCSS tone that is no standard tone:
    // other tools refuse those rows.
    std::vector<int> nonStandardToneChannels;
    // Channels (1-128) with a power, mode or skip value beyond the list's
    // words (a byte no editor writes): the cell is empty, and reading the
    // row back gives the usual value.
    std::vector<int> unnamedValueChannels;
};
ChannelCsvExport ExportChannelsCsv(const Image& image);
// The same for the channels of `channels` (0-127, ascending) only, with
// `separator` between the fields (a tab for a spreadsheet's cells) and
// `decimalPoint` in the numbers (a comma for a spreadsheet that writes
// decimal commas).
ChannelCsvExport ExportChannelsCsv(const Image& image, const std::vector<int>& channels, char separator = ',',
                                   char decimalPoint = '.');

// Why a whole file is refused; nothing of it is read then.
enum class CsvRefusal {
    none,
    notText,        // a binary file
    unclosedQuote,  // a quoted field never ends
    empty,          // no header line
    noLocationColumn,
    noFrequencyColumn,
    noHeaderRow,  // the first line names no column, and the cells are not in the export's order
};

// A channel list has 128 channels, a few hundred rows at the most in the
// lists other tools keep; a file far beyond that is no channel list for
// this radio, and reading it whole would only keep the user waiting: the
// rows beyond kMostChannelListRows are counted, not read.
inline constexpr std::size_t kChannelListFileLimit = 1024 * 1024;
inline constexpr std::size_t kMostChannelListRows = 10000;

// Where the rows go: to the channel each row's Location names, keeping or
// clearing the channels in use that no row names; in order, into the
// channels that are empty, whatever Location says; or (a paste) to the
// channel a row's Location names, and a row without one to its place in
// order from a given channel on, a skipped row keeping its place. A paste
// needs no Location column at all.
enum class CsvPlacement { byLocation, replace, append, consecutive };

struct CsvReportEntry {
    int line = 0;  // of the row in the file, from 1 (the header is line 1)
    CsvIssue issue;
};

struct ChannelCsvImport {
    CsvRefusal refusal = CsvRefusal::none;
    int refusalLine = 0;  // for notText and unclosedQuote
    Image image{};        // the document's image with every imported row stored, the image rules applied
    int imported = 0;
    int skipped = 0;
    int warnings = 0;
    std::vector<CsvReportEntry> report;  // skipped rows and warnings, in file order
    // By Location: the channels (1-128) in use that no row of the list
    // names; kept, or cleared when replacing.
    std::vector<int> unlistedChannels;
    // The channels (0-127, ascending) a row was stored into, and how many
    // rows went to their place in order rather than to their Location.
    std::vector<int> storedChannels;
    int placedInOrder = 0;
};

// A text at fault is quoted in the report up to this many bytes: a cell of
// a megabyte would make the report unreadable.
inline constexpr std::size_t kReportDetailLimit = 60;

// Reads `csv` (UTF-8) against the document's image and band limits; the
// document itself is not changed. A list without a header row whose cells
// stand in the export's column order is read in that order, and the report
// says so; a first line is taken as a header only when it reads as one.
// A refused file leaves `image` equal to the document's image. Consecutive
// rows start at channel `first` (0-127).
ChannelCsvImport ImportChannelsCsv(const CTorviaDoc& doc, std::string_view csv, CsvPlacement placement, int first = 0);

// The start of a list longer than kChannelListFileLimit: its whole lines
// within the limit, and how many lines follow them; a shorter list whole.
struct ChannelListStart {
    std::string_view text;
    std::size_t linesLeft = 0;
};
ChannelListStart StartOfChannelList(std::string_view list);

// A channel list as far as it is read: the text, and how many lines follow
// it that were not read.
struct ChannelList {
    std::string text;
    std::size_t linesLeft = 0;
};

// The channel list in the regular file `path`: of a file longer than
// kChannelListFileLimit the start that StartOfChannelList keeps. A file
// beyond kTextFileLimit is refused as too large, unread.
std::error_code ReadChannelListFile(const std::filesystem::path& path, ChannelList& list);

// ImportChannelsCsv of the list's text; its lines not read are counted in
// the report as rows not read.
ChannelCsvImport ImportChannelsCsv(const CTorviaDoc& doc, const ChannelList& list, CsvPlacement placement,
                                   int first = 0);
