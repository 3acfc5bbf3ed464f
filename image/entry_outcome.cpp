#include "image/entry_outcome.h"

#include "image/tone_tables.h"
#include "image/value_codecs.h"

#include <algorithm>
#include <cctype>

namespace {

bool IsNumberText(std::string_view text) {
    return !text.empty() &&
           (std::isdigit(static_cast<unsigned char>(text.front())) || text.front() == '.' || text.front() == ',');
}

}  // namespace

EntryOutcome CompareNumber(std::string_view typed, std::string_view stored, int decimals) {
    // Decimals beyond those the value keeps are cut by the reading below,
    // so a longer text is compared with one more decimal.
    return DecimalTextToInt(typed, decimals + 1) == DecimalTextToInt(stored, decimals + 1) ? EntryOutcome::asTyped
                                                                                           : EntryOutcome::moved;
}

EntryOutcome CompareTone(std::string_view typed, std::string_view stored) {
    if (typed.empty()) return EntryOutcome::asTyped;
    if (!IsNumberText(typed)) {
        // A DCS code is stored as typed whatever its spelling; anything else
        // names no tone.
        return stored.starts_with('D') && (typed.front() == 'D' || typed.front() == 'd') &&
                       stored.substr(1, 3) == typed.substr(1, 3)
                   ? EntryOutcome::asTyped
                   : EntryOutcome::noTone;
    }
    if (stored.empty()) return EntryOutcome::noTone;
    if (CompareNumber(typed, stored, 1) != EntryOutcome::asTyped) {
        const int hertz = DecimalTextToInt(typed, 1);
        return hertz < kLowestCtcssTone || hertz > kHighestCtcssTone ? EntryOutcome::toneLimited : EntryOutcome::moved;
    }
    const bool standard = std::ranges::any_of(CtcssToneTable, [&](std::string_view tone) {
        return DecimalTextToInt(tone, 1) == DecimalTextToInt(stored, 1);
    });
    return standard ? EntryOutcome::asTyped : EntryOutcome::toneNotStandard;
}
