#pragma once
// What each problem and refusal of a channel-list import is called, in one
// table for the program and torvia-cli: the language key whose text the
// program shows, and the English text torvia-cli prints. Both take the text
// at fault (a problem) or the line number (a refusal) as %1.

#include "image/channel_csv.h"
#include "image/channel_csv_row.h"

#include <string>

struct CsvText {
    const char* key;
    const char* english;
};

CsvText CsvProblemText(CsvProblem problem);
// A refusal's English text completes "torvia-cli import: FILE ...".
CsvText CsvRefusalText(CsvRefusal refusal);

