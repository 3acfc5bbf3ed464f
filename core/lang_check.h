#pragma once
// The translators' check: which keys of a reference language file another
// language file lacks, and which entries of a list it has beyond the
// reference's.

#include "core/lang_file.h"

#include <vector>

// The keys of `reference`, section by section in its order, that `file` does
// not define. Names compare without regard to case; each is listed once.
std::vector<LangFile::Key> MissingLangKeys(const LangFile& file, const LangFile& reference);

// The keys of `file`, in its order, that stand in a list of `reference` (a
// section whose keys are all numbers, the values of a setting) beyond the
// reference's entries: the radio has no value they could name.
std::vector<LangFile::Key> ExtraListEntries(const LangFile& file, const LangFile& reference);
