#include "image/channel_csv.h"

#include "image/channel_records.h"
#include "image/csv_text.h"
#include "image/image_rules.h"
#include "image/tone_tables.h"
#include "image/torvia_doc.h"
#include "platform/code_page.h"
#include "platform/whole_file.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <optional>
#include <set>

namespace {

// Notes in `result` that `rows` rows from line `line` on were not read.
void NoteRowsNotRead(ChannelCsvImport& result, int line, std::size_t rows) {
    result.report.push_back({line, {CsvProblem::rowsNotRead, std::to_string(rows)}});
    result.skipped += static_cast<int>(rows);
}

bool SameColumnName(std::string_view field, std::string_view name) {
    while (!field.empty() && field.front() == ' ') field.remove_prefix(1);
    while (!field.empty() && field.back() == ' ') field.remove_suffix(1);
    return std::ranges::equal(field, name, [](char a, char b) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        return lower(a) == lower(b);
    });
}

// Where each column stands in the file's header; nullopt when it is missing.
using ColumnPlaces = std::array<std::optional<std::size_t>, kCsvColumnCount>;

ColumnPlaces FindColumns(const std::vector<std::string>& header) {
    ColumnPlaces places;
    for (std::size_t column = 0; column < kCsvColumnCount; ++column) {
        const auto found = std::ranges::find_if(
            header, [&](const std::string& field) { return SameColumnName(field, kChannelCsvHeader[column]); });
        if (found != header.end()) places[column] = static_cast<std::size_t>(found - header.begin());
    }
    return places;
}

// A first line is a header when it reads as one: it starts with Location,
// or at least half of its cells name a column. One cell that happens to hold a
// column's name (a channel named "Mode", a Tone of "Tone") makes no header.
bool IsHeaderRow(const std::vector<std::string>& fields) {
    const auto namesColumn = [](const std::string& field) {
        return std::ranges::any_of(kChannelCsvHeader,
                                   [&](std::string_view name) { return SameColumnName(field, name); });
    };
    if (!fields.empty() && SameColumnName(fields.front(), kChannelCsvHeader[0])) return true;
    const auto filled = std::ranges::count_if(
        fields, [](const std::string& field) { return field.find_first_not_of(' ') != std::string::npos; });
    const auto named = std::ranges::count_if(fields, namesColumn);
    return named > 0 && 2 * named >= filled;
}

// Spreadsheets' AutoCorrect turns "->" into an arrow.
std::string WithPlainArrows(std::string text) {
    static constexpr std::string_view kArrow = "\u2192";
    for (std::size_t at; (at = text.find(kArrow)) != std::string::npos;) text.replace(at, kArrow.size(), "->");
    return text;
}

// A row's texts by column; a row shorter than the header reads "" in the
// columns it lacks.
CsvRowTexts RowTexts(const CsvRecord& record, const ColumnPlaces& places) {
    CsvRowTexts texts;
    for (std::size_t column = 0; column < kCsvColumnCount; ++column) {
        if (!places[column]) continue;
        const std::size_t at = *places[column];
        texts[column] = at < record.fields.size() ? WithPlainArrows(record.fields[at]) : std::string();
    }
    return texts;
}

bool IsBlank(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

// A Location 1-128 as the channel number 0-127.
std::optional<int> ChannelOfLocation(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    if (text.empty() || text.size() > 3 || !std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    const int location = std::stoi(std::string(text));
    if (location < 1 || location > kChannelCount) return std::nullopt;
    return location - 1;
}

// Whether the bytes are well-formed UTF-8 (no overlong forms, no surrogates).
bool IsUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const std::size_t length = byte < 0x80                    ? 1
                                   : byte >= 0xC2 && byte <= 0xDF ? 2
                                   : byte >= 0xE0 && byte <= 0xEF ? 3
                                   : byte >= 0xF0 && byte <= 0xF4 ? 4
                                                                  : 0;
        if (length == 0 || i + length > text.size()) return false;
        for (std::size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
        }
        if (length == 3) {
            const auto second = static_cast<unsigned char>(text[i + 1]);
            if ((byte == 0xE0 && second < 0xA0) || (byte == 0xED && second >= 0xA0)) return false;
        }
        if (length == 4) {
            const auto second = static_cast<unsigned char>(text[i + 1]);
            if ((byte == 0xF0 && second < 0x90) || (byte == 0xF4 && second >= 0x90)) return false;
        }
        i += length;
    }
    return true;
}

bool HasNonStandardTone(const Image& image, int n) {
    return std::ranges::any_of(std::array{Side::receive, Side::transmit}, [&](Side side) {
        const std::string tone = FormatChannelTone(image, n, side);
        if (tone.empty() || tone.front() == 'D') return false;
        return std::ranges::find(CtcssToneTable, tone) == CtcssToneTable.end();
    });
}

// A first line that names no column is the first row of cells when it fits
// the export's columns: no more cells than they are, and a frequency where
// the Frequency column stands.
bool InExportOrder(const CsvRecord& record) {
    constexpr auto frequency = static_cast<std::size_t>(CsvColumn::frequency);
    return record.fields.size() > frequency && record.fields.size() <= kCsvColumnCount &&
           IsMegahertzText(record.fields[frequency]);
}

// A text at fault cut to what a report line can show, on a character's start.
std::string Quotable(std::string text) {
    if (text.size() <= kReportDetailLimit) return text;
    std::size_t end = kReportDetailLimit;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    text.resize(end);
    return text + "\u2026";
}

CsvRefusal RefusalOf(CsvReadError error) {
    switch (error) {
    case CsvReadError::none: return CsvRefusal::none;
    case CsvReadError::notText: return CsvRefusal::notText;
    case CsvReadError::unclosedQuote: return CsvRefusal::unclosedQuote;
    }
    return CsvRefusal::notText;
}

}  // namespace

ChannelCsvExport ExportChannelsCsv(const Image& image) {
    std::vector<int> all(kChannelCount);
    std::iota(all.begin(), all.end(), 0);
    return ExportChannelsCsv(image, all);
}

ChannelCsvExport ExportChannelsCsv(const Image& image, const std::vector<int>& channels, char separator,
                                   char decimalPoint) {
    ChannelCsvExport result;
    result.text = CsvLine({kChannelCsvHeader.begin(), kChannelCsvHeader.end()}, separator);
    for (const int n : channels) {
        if (!IsChannelInUse(image, n)) continue;
        if (auto fields = ChannelCsvFields(image, n)) {
            for (const CsvColumn number : {CsvColumn::frequency, CsvColumn::offset, CsvColumn::rToneFreq,
                                           CsvColumn::cToneFreq, CsvColumn::tStep}) {
                std::ranges::replace((*fields)[static_cast<std::size_t>(number)], '.', decimalPoint);
            }
            result.text += CsvLine(*fields, separator);
            if (HasNonStandardTone(image, n)) result.nonStandardToneChannels.push_back(n + 1);
            if (HasUnnamedListValue(image, n)) result.unnamedValueChannels.push_back(n + 1);
        } else {
            result.unreadableChannels.push_back(n + 1);
        }
    }
    return result;
}

ChannelListStart StartOfChannelList(std::string_view list) {
    if (list.size() <= kChannelListFileLimit) return {list, 0};
    const std::size_t end = list.rfind('\n', kChannelListFileLimit - 1) + 1;  // 0 without a line end
    const std::string_view rest = list.substr(end);
    const auto lines = static_cast<std::size_t>(std::ranges::count(rest, '\n'));
    return {list.substr(0, end), lines + (rest.ends_with('\n') ? 0 : 1)};
}

std::error_code ReadChannelListFile(const std::filesystem::path& path, ChannelList& list) {
    list = {};
    if (const std::error_code error = platform::ReadWholeFile(path, platform::kTextFileLimit, list.text)) return error;
    const ChannelListStart start = StartOfChannelList(list.text);
    list.linesLeft = start.linesLeft;
    list.text.resize(start.text.size());
    return {};
}

ChannelCsvImport ImportChannelsCsv(const CTorviaDoc& doc, const ChannelList& list, CsvPlacement placement, int first) {
    ChannelCsvImport result = ImportChannelsCsv(doc, list.text, placement, first);
    if (list.linesLeft > 0 && result.refusal == CsvRefusal::none) {
        NoteRowsNotRead(result, static_cast<int>(std::ranges::count(list.text, '\n')) + 1, list.linesLeft);
    }
    return result;
}

ChannelCsvImport ImportChannelsCsv(const CTorviaDoc& doc, std::string_view csv, CsvPlacement placement, int first) {
    ChannelCsvImport result;
    result.image = doc.image;
    // A spreadsheet's "CSV" in the system's code page: read in the code page
    // of the language in use, and said once.
    std::string converted;
    if (!IsUtf8(csv)) {
        converted = platform::CodePage::ToUtf8(csv);
        csv = converted;
        result.report.push_back({1, {CsvProblem::readInCodePage, platform::CodePage::Name()}});
        ++result.warnings;
    }
    const CsvReadResult read = ReadCsv(csv, CsvSeparatorOf(csv));
    if (read.error != CsvReadError::none) {
        result.refusal = RefusalOf(read.error);
        result.refusalLine = read.errorLine;
        return result;
    }
    if (read.records.empty()) {
        result.refusal = CsvRefusal::empty;
        return result;
    }
    ColumnPlaces places;
    auto firstRow = read.records.begin() + 1;
    if (IsHeaderRow(read.records.front().fields)) {
        places = FindColumns(read.records.front().fields);
    } else {
        if (!InExportOrder(read.records.front())) {
            result.refusal = CsvRefusal::noHeaderRow;
            return result;
        }
        for (std::size_t column = 0; column < kCsvColumnCount; ++column) places[column] = column;
        firstRow = read.records.begin();
        result.report.push_back({firstRow->line, {CsvProblem::noHeaderRow, {}}});
        ++result.warnings;
    }
    const bool byLocation = placement == CsvPlacement::byLocation || placement == CsvPlacement::replace;
    if (placement != CsvPlacement::consecutive && !places[static_cast<std::size_t>(CsvColumn::location)]) {
        result.refusal = CsvRefusal::noLocationColumn;
        return result;
    }
    if (!places[static_cast<std::size_t>(CsvColumn::frequency)]) {
        result.refusal = CsvRefusal::noFrequencyColumn;
        return result;
    }

    std::set<int> namedChannels;   // the channels earlier rows stored
    std::set<int> listedChannels;  // the channels any row names
    int next = 0;                  // appending: the first channel that may be free
    int place = first;             // pasting: the channel of this row when it names none
    // Rows beyond what any channel list holds are counted, not read.
    const auto endRow = firstRow + std::min<std::ptrdiff_t>(read.records.end() - firstRow,
                                                            static_cast<std::ptrdiff_t>(kMostChannelListRows));
    // Pasting: the rows without a Location that found no channel left are
    // said once, counted, at the first of them.
    std::optional<CsvReportEntry> pastLast;
    int pastLastRows = 0;
    for (auto record = firstRow; record != endRow; ++record, ++place) {
        const CsvRowTexts texts = RowTexts(*record, places);
        std::vector<CsvIssue> issues;
        std::optional<int> n;
        // A pasted row goes to the channel its Location names, as an import
        // does; one without a Location to its place in order, so a skipped
        // row keeps its place and the rows after it stay where they were.
        const std::optional<std::string>& location = texts[static_cast<std::size_t>(CsvColumn::location)];
        const bool located = byLocation || (placement == CsvPlacement::consecutive && location && !IsBlank(*location));
        if (located) {
            n = ChannelOfLocation(*location);
            if (n) listedChannels.insert(*n);
            if (!n) issues.push_back({CsvProblem::badLocation, *location});
        } else if (placement == CsvPlacement::consecutive) {
            if (place >= kChannelCount) {
                if (!pastLast) pastLast = CsvReportEntry{record->line, {CsvProblem::pastLastChannel, {}}};
                ++result.skipped;
                ++pastLastRows;
                continue;
            }
            n = place;
        }
        if (n && namedChannels.contains(*n)) {
            issues.push_back({CsvProblem::duplicateLocation, std::to_string(*n + 1)});
            n.reset();
        }
        std::optional<CsvChannel> channel;
        if (issues.empty()) channel = ReadCsvChannel(texts, doc, issues);
        if (channel && placement == CsvPlacement::append) {
            while (next < kChannelCount && IsChannelInUse(result.image, next)) ++next;
            if (next < kChannelCount) {
                n = next++;
            } else {
                issues.push_back({CsvProblem::noFreeChannel, {}});
            }
        }
        if (channel && n) {
            // Only a row that is stored claims its channel: a later row for
            // the channel of a skipped one is imported.
            namedChannels.insert(*n);
            if (!located) ++result.placedInOrder;
            StoreCsvChannel(result.image, *n, *channel);
            ++result.imported;
            result.warnings += static_cast<int>(issues.size());
        } else {
            ++result.skipped;
            // Warnings of a row that is not imported would only confuse.
            std::erase_if(issues, [](const CsvIssue& issue) { return !SkipsRow(issue.problem); });
        }
        for (CsvIssue& issue : issues) {
            issue.detail = Quotable(std::move(issue.detail));
            result.report.push_back({record->line, std::move(issue)});
        }
    }
    if (pastLast) {
        pastLast->issue.detail = std::to_string(pastLastRows);
        result.report.insert(std::ranges::upper_bound(result.report, pastLast->line, {}, &CsvReportEntry::line),
                             *pastLast);
    }
    if (endRow != read.records.end()) {
        NoteRowsNotRead(result, endRow->line, static_cast<std::size_t>(read.records.end() - endRow));
    }
    result.storedChannels.assign(namedChannels.begin(), namedChannels.end());
    if (byLocation) {
        for (int n = 0; n < kChannelCount; ++n) {
            if (!IsChannelInUse(doc.image, n) || listedChannels.contains(n)) continue;
            result.unlistedChannels.push_back(n + 1);
            if (placement == CsvPlacement::replace) ClearChannel(result.image, n);
        }
    }
    // What is shown before the import is what the document will hold.
    ApplyImageRules(result.image);
    return result;
}
