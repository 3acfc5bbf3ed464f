#pragma once
// Comma-separated text as spreadsheets write it: fields separated by commas,
// records by LF or CRLF, a field in double quotes may hold commas, line
// breaks and doubled quotes. A UTF-8 byte-order mark in front is skipped.
// The same rules hold with another separator: the semicolon of spreadsheets
// in locales with a decimal comma, the tab of copied cells.

#include <string>
#include <string_view>
#include <vector>

struct CsvRecord {
    int line = 0;  // the line the record starts on, from 1
    std::vector<std::string> fields;
};

enum class CsvReadError {
    none,
    notText,        // a NUL byte: a binary file, not a comma-separated text
    unclosedQuote,  // a quoted field still open at the end of the text
};

struct CsvReadResult {
    CsvReadError error = CsvReadError::none;
    int errorLine = 0;               // where the offending byte or the open quote is
    std::vector<CsvRecord> records;  // lines without a non-empty field are left out
};

CsvReadResult ReadCsv(std::string_view text, char separator = ',');

// The separator of a list, by its first line: a tab when it holds one
// (cells copied from a spreadsheet), else a semicolon when it holds more of
// them than commas (lists of locales with a decimal comma), else a comma.
char CsvSeparatorOf(std::string_view text);

// One record with its CRLF line end; a field is quoted when it holds the
// separator, a quote, a line break, or blanks at either end.
std::string CsvLine(const std::vector<std::string>& fields, char separator = ',');
