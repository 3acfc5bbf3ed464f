#pragma once
// How a typed entry compares with what the store rules made of it, so the
// editors can say why the stored value is not the one typed. A value stored
// as typed (in another spelling at most: "145.5" for 145.50000, "d023" for
// D023N) is `asTyped`, and nothing is said.

#include <string_view>

enum class EntryOutcome {
    asTyped,
    moved,            // a number rounded, snapped to the channel step or kept within its limits
    toneNotStandard,  // a CTCSS tone within the radio's range that is no standard tone: stored as typed
    toneLimited,      // a CTCSS tone outside 65.0-260.0 Hz: the nearest limit stored
    noTone,           // text that names no tone: nothing or no tone stored
};

// `typed` and `stored` are texts of the same kind of number: a frequency, an
// offset or the FM frequency (MHz), or a time.
EntryOutcome CompareNumber(std::string_view typed, std::string_view stored, int decimals);

// `stored` is the tone text after the store ("" for no tone).
EntryOutcome CompareTone(std::string_view typed, std::string_view stored);
