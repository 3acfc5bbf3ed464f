/*
 * Turns separated text into records and fields back into text. ReadCsv walks the characters once,
 * keeping the open field, the open record and the quote state in locals that two lambdas share,
 * and an error drops the records gathered so far. CsvLine asks NeedsQuotes which fields ReadCsv
 * would otherwise split or end early, and CsvSeparatorOf picks a separator from the first line
 * alone.
 */
#include "image/csv_text.h"

#include <algorithm>

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool NeedsQuotes(std::string_view field, char separator) {
    if (field.find_first_of("\"\r\n") != std::string_view::npos) return true;
    if (field.find(separator) != std::string_view::npos) return true;
    // The empty check comes first because front() and back() need a character.
    return !field.empty() && (field.front() == ' ' || field.back() == ' ');
}

}  // namespace

CsvReadResult ReadCsv(std::string_view text, char separator) {
    CsvReadResult result;
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());

    CsvRecord record;
    std::string field;
    bool quoted = false;        // inside a quoted field
    bool fieldStarted = false;  // the record has a field, even an empty one
    int line = 1;
    int quoteLine = 0;
    record.line = line;

    const auto endField = [&] {
        record.fields.push_back(std::move(field));
        field.clear();
        fieldStarted = true;
    };
    const auto endRecord = [&] {
        // For "a," the separator has closed "a" and set fieldStarted, so the empty field behind it
        // is still added and the record has two fields; a line with nothing on it adds none.
        if (fieldStarted || !field.empty()) endField();
        // A line with nothing on it, or only empty fields (a spreadsheet's
        // unused row), is no record.
        const bool blank = std::ranges::all_of(record.fields, [](const std::string& f) { return f.empty(); });
        if (!blank) result.records.push_back(std::move(record));
        record = CsvRecord{};
        record.line = line;
        fieldStarted = false;
    };

    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\0') {
            result.error = CsvReadError::notText;
            result.errorLine = line;
            result.records.clear();
            return result;
        }
        if (quoted) {
            // Must be tested before the closing quote: "a""b" reads as a"b, and the extra ++i
            // keeps the second quote of the pair from closing the field.
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                if (c == '\n') ++line;
                field += c;
            }
            continue;
        }
        if (c == separator) {
            endField();
            continue;
        }
        switch (c) {
        case '"':
            quoted = true;
            quoteLine = line;
            break;
        case '\r':
            if (i + 1 < text.size() && text[i + 1] == '\n') break;  // the LF ends the record
            // A carriage return alone ends a line too, as older
            // spreadsheets write them.
            ++line;
            endRecord();
            break;
        case '\n':
            // Counted before endRecord, which stamps the new line number on the next record.
            ++line;
            endRecord();
            break;
        default: field += c; break;
        }
    }
    if (quoted) {
        result.error = CsvReadError::unclosedQuote;
        result.errorLine = quoteLine;
        result.records.clear();
        return result;
    }
    // Text without a final line end still has its last record open; after a final line end this
    // closes a blank one, which is dropped.
    endRecord();
    return result;
}

std::string CsvLine(const std::vector<std::string>& fields, char separator) {
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) line += separator;
        const std::string& field = fields[i];
        if (!NeedsQuotes(field, separator)) {
            line += field;
            continue;
        }
        line += '"';
        for (const char c : field) {
            if (c == '"') line += '"';
            line += c;
        }
        line += '"';
    }
    line += "\r\n";
    return line;
}

// "Name;1,5;2" holds two semicolons and one comma and gives ';'; a tie, or a line with neither,
// gives ','.
char CsvSeparatorOf(std::string_view text) {
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    const std::string_view firstLine = text.substr(0, text.find('\n'));
    if (firstLine.find('\t') != std::string_view::npos) return '\t';
    // Cells with decimal commas between semicolons hold commas too: the
    // separator is the one that splits the line more often.
    return std::ranges::count(firstLine, ';') > std::ranges::count(firstLine, ',') ? ';' : ',';
}
