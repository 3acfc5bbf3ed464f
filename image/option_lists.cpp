/*
 * Builds the entries of choice lists, mostly as runs of numbers from one helper. An entry's
 * position decides the value it stands for, so inserting or reordering entries changes what stored
 * values mean.
 */
#include "image/option_lists.h"

#include "image/tone_tables.h"
#include "image/value_codecs.h"

namespace {

std::vector<std::string> Numbers(int first, int last, int step) {
    std::vector<std::string> texts;
    for (int value = first; value <= last; value += step) texts.push_back(std::to_string(value));
    return texts;
}

}  // namespace

std::vector<std::string> SquelchLevelTexts() { return Numbers(0, 9, 1); }

std::vector<std::string> LevelTexts() { return Numbers(1, 10, 1); }

std::vector<std::string> TxTimeoutTexts() { return Numbers(15, 600, 15); }

std::vector<std::string> SendIdDelayTexts() { return Numbers(0, 30, 1); }

std::vector<std::string> RepeaterToneTexts() { return {"1000hz", "1450hz", "1750hz", "2100hz"}; }

std::vector<std::string> MenuExitTimeTexts() {
    std::vector<std::string> texts{"5"};
    // The step from 5 to 10 breaks the run of tens, so "5" is put in by hand above.
    for (std::string& text : Numbers(10, 60, 10)) texts.push_back(std::move(text));
    return texts;
}

std::vector<std::string> WorkBandTexts() { return {"A", "B"}; }

std::vector<std::string> SignalCodeTexts() { return Numbers(1, 15, 1); }

std::vector<std::string> ToneChoiceTexts() {
    std::vector<std::string> texts(CtcssToneTable.begin(), CtcssToneTable.end());
    for (const DcsPolarity polarity : {DcsPolarity::normal, DcsPolarity::inverted}) {
        // DCS entries are counted from 1. With 50 CTCSS tones and 105 codes, the inverted codes
        // start at position 155 of this list.
        for (int entry = 1; entry <= static_cast<int>(DcsCodeTable.size()); ++entry) {
            texts.push_back(DcsCodeText(entry, polarity));
        }
    }
    return texts;
}

std::string ChannelChoiceText(int channelNumber) { return "CH " + std::to_string(channelNumber); }

std::vector<std::string> GroupCallCodeTexts() {
    std::vector<std::string> texts;
    // The list ends at the first value for which DtmfSymbol gives a null character.
    for (std::uint8_t value = 0; const char symbol = DtmfSymbol(value); ++value) texts.emplace_back(1, symbol);
    return texts;
}
