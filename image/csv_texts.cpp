/*
 * Maps each import problem and refusal to a language key and an English text. Both functions are
 * plain switches without state: they return pointers to string literals, which live as long as the
 * program, and leave %1 in the text for the caller to fill in. The texts of problems stand on
 * their own, while those of refusals continue a sentence that names the file.
 */
#include "image/csv_texts.h"

// The switch has no default label, so a compiler that warns about unhandled enumerators can point
// at a problem added without a text. Some texts, such as that of noFreeChannel, hold no %1.
CsvText CsvProblemText(CsvProblem problem) {
    switch (problem) {
    case CsvProblem::badLocation: return {"IDS_CSV_BAD_LOCATION", "Location '%1' is not a channel number 1-128"};
    case CsvProblem::duplicateLocation:
        return {"IDS_CSV_DUPLICATE_LOCATION", "an earlier row already names Location %1"};
    case CsvProblem::noFreeChannel: return {"IDS_CSV_NO_FREE_CHANNEL", "no empty channel is left"};
    // %1 is a number of rows here and in rowsNotRead, not the text of a cell, so one message can
    // cover a whole run of rows.
    case CsvProblem::pastLastChannel:
        return {"IDS_CSV_PAST_LAST_CHANNEL", "%1 rows from here on found no channel left below channel 128"};
    case CsvProblem::rowsNotRead:
        return {"IDS_CSV_ROWS_NOT_READ", "%1 more rows were not read: no channel list has that many"};
    case CsvProblem::badFrequency: return {"IDS_CSV_BAD_FREQUENCY", "Frequency '%1' is not a frequency in MHz"};
    case CsvProblem::outsideBands: return {"IDS_CSV_OUTSIDE_BANDS", "Frequency %1 MHz lies outside both bands"};
    case CsvProblem::badDuplex: return {"IDS_CSV_BAD_DUPLEX", "Duplex '%1' is not one of '', +, -, split, off"};
    case CsvProblem::badOffset: return {"IDS_CSV_BAD_OFFSET", "Offset '%1' does not give a transmit frequency"};
    case CsvProblem::transmitOutsideBands:
        return {"IDS_CSV_TX_OUTSIDE_BANDS", "the transmit frequency %1 MHz lies outside both bands"};
    case CsvProblem::badTone: return {"IDS_CSV_BAD_TONE", "'%1' is no tone setting of this radio"};
    case CsvProblem::toneNotRepresentable:
        return {"IDS_CSV_TONE_NOT_REPRESENTABLE", "tone mode %1 cannot be represented on this radio"};
    case CsvProblem::badMode: return {"IDS_CSV_BAD_MODE", "Mode '%1' is neither FM nor NFM"};
    case CsvProblem::nameCharacterReplaced:
        return {"IDS_CSV_NAME_REPLACED",
                "the name '%1' holds characters the code page cannot hold; '?' stands for them"};
    case CsvProblem::nameControlReplaced:
        return {"IDS_CSV_NAME_CONTROL", "the name '%1' holds control characters; '?' stands for them"};
    case CsvProblem::nameFirstByteReplaced:
        return {"IDS_CSV_NAME_FIRST_BYTE",
                "the name '%1' cannot start with that character on this radio; '?' stands for it"};
    // The limit counts bytes, not characters: in a code page with two-byte characters, five of
    // them fill the name.
    case CsvProblem::nameCut: return {"IDS_CSV_NAME_CUT", "the name '%1' is longer than 10 bytes and was cut"};
    case CsvProblem::unknownPower: return {"IDS_CSV_UNKNOWN_POWER", "Power '%1' is unknown; High is used"};
    case CsvProblem::unknownSkip: return {"IDS_CSV_UNKNOWN_SKIP", "Skip '%1' is unknown; the channel is scanned"};
    case CsvProblem::frequencyMoved:
        return {"IDS_CSV_FREQUENCY_MOVED", "Frequency %1 MHz: moved to the nearest channel step"};
    case CsvProblem::transmitRemoved:
        return {"IDS_CSV_TX_REMOVED", "Frequency %1 MHz is below 136 MHz: the channel only receives"};
    case CsvProblem::transmitMoved:
        return {"IDS_CSV_TX_MOVED", "TX frequency %1 MHz: moved to the nearest channel step"};
    case CsvProblem::toneNotStandard:
        return {"IDS_CSV_TONE_NOT_STANDARD", "%1 Hz is no standard tone; other tools refuse it"};
    // %1 is the cross mode taken in place of the absent column, not something read from the file.
    case CsvProblem::crossModeAssumed:
        return {"IDS_CSV_CROSS_MODE_ASSUMED", "Cross without a CrossMode column is taken as %1"};
    case CsvProblem::readInCodePage: return {"IDS_CSV_CODE_PAGE", "the file is not UTF-8; read in code page %1"};
    case CsvProblem::noHeaderRow:
        return {"IDS_CSV_NO_HEADER_ROW", "no header row: the cells are read in the columns of an exported list"};
    }
    // Reached only by a value that matches no case: the key is empty and the text is the bare
    // argument, so what the caller passes still shows.
    return {"", "%1"};
}

CsvText CsvRefusalText(CsvRefusal refusal) {
    switch (refusal) {
    // Two empty strings rather than null pointers, so both members can be read as strings here
    // too.
    case CsvRefusal::none: return {"", ""};
    case CsvRefusal::notText: return {"IDS_CSV_NOT_TEXT", "is not a comma-separated text (binary data in line %1)"};
    // ReadCsv reports the line the quote opened on, not the end of the text where the error came
    // to light, and the message words it that way.
    case CsvRefusal::unclosedQuote:
        return {"IDS_CSV_UNCLOSED_QUOTE", "is not a comma-separated text (the quote opened in line %1 never closes)"};
    case CsvRefusal::empty: return {"IDS_CSV_EMPTY", "is empty"};
    case CsvRefusal::noLocationColumn: return {"IDS_CSV_NO_LOCATION", "has no Location column"};
    case CsvRefusal::noFrequencyColumn: return {"IDS_CSV_NO_FREQUENCY", "has no Frequency column"};
    case CsvRefusal::noHeaderRow:
        return {"IDS_CSV_NO_HEADER",
                "has no header row (Location, Name, Frequency, ...) and its cells are not in the columns of an "
                "exported list"};
    }
    return {"", ""};
}
