#pragma once
// Comma-separated text as spreadsheets write it: fields separated by commas,
// records by LF or CRLF, a field in double quotes may hold commas, line
// breaks and doubled quotes. A UTF-8 byte-order mark in front is skipped.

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

CsvReadResult ReadCsv(std::string_view text);

// A spreadsheet puts copied cells on the clipboard separated by tabs: a text
// whose first line holds tabs and no comma becomes the comma-separated form
// (each line a record, each tab a field boundary); any other text is
// returned as it is.
std::string CommaSeparated(std::string_view text);

// One record with its CRLF line end; a field is quoted when it holds a comma,
// a quote, a line break, or blanks at either end.
std::string CsvLine(const std::vector<std::string>& fields);
