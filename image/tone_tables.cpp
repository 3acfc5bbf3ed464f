/*
 * Builds the texts of all DCS codes once for each polarity, "D" plus the code plus "N" or "I", and
 * looks them up by an entry number that starts at 1.
 */
#include "image/tone_tables.h"

#include <stdexcept>

namespace {

using DcsTexts = std::array<std::string, DcsCodeTable.size()>;

DcsTexts BuildTexts(char suffix) {
    DcsTexts texts;
    for (std::size_t k = 0; k < DcsCodeTable.size(); ++k) {
        texts[k] = "D" + std::string(DcsCodeTable[k]) + suffix;
    }
    return texts;
}

}  // namespace

const std::string& DcsCodeText(int entry, DcsPolarity polarity) {
    // Built on the first call and kept until the program ends, so returned references stay valid.
    static const DcsTexts normal = BuildTexts('N');
    static const DcsTexts inverted = BuildTexts('I');
    if (entry < 1 || entry > static_cast<int>(DcsCodeTable.size())) {
        throw std::out_of_range("DCS code entry outside 1-105");
    }
    return (polarity == DcsPolarity::normal ? normal : inverted)[entry - 1];
}
