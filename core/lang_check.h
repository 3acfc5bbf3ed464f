#pragma once
// The translators' check: which keys of a reference language file another
// language file lacks.

#include "core/lang_file.h"

#include <vector>

// The keys of `reference`, section by section in its order, that `file` does
// not define. Names compare without regard to case; each is listed once.
std::vector<LangFile::Key> MissingLangKeys(const LangFile& file, const LangFile& reference);
