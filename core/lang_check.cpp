/*
 * Compares the key names of two language files, never their values. Each check folds one file's
 * names into sets, then walks the other file's keys, so results keep that file's order and
 * spelling.
 */
#include "core/lang_check.h"

#include <algorithm>
#include <set>
#include <string>
#include <utility>

namespace {

std::string Folded(std::string text) {
    std::ranges::transform(text, text.begin(),
                           [](char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; });
    return text;
}

// A pair keeps section and key apart: "A" with "BC" never equals "AB" with "C".
std::pair<std::string, std::string> Folded(const LangFile::Key& key) { return {Folded(key.section), Folded(key.key)}; }

bool IsNumber(const std::string& key) {
    return !key.empty() && std::ranges::all_of(key, [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::vector<LangFile::Key> MissingLangKeys(const LangFile& file, const LangFile& reference) {
    std::set<std::pair<std::string, std::string>> present;
    for (const auto& key : file.Keys()) present.insert(Folded(key));

    std::vector<LangFile::Key> missing;
    std::set<std::pair<std::string, std::string>> listed;
    for (const auto& key : reference.Keys()) {
        const auto name = Folded(key);
        // The insert runs only for an absent key and fails on its repeat, so the first spelling is
        // the one listed.
        if (!present.contains(name) && listed.insert(name).second) missing.push_back(key);
    }
    return missing;
}

std::vector<LangFile::Key> ExtraListEntries(const LangFile& file, const LangFile& reference) {
    std::set<std::string> sections;
    std::set<std::string> notLists;
    std::set<std::pair<std::string, std::string>> entries;
    for (const auto& key : reference.Keys()) {
        // One key that is no number rules out its whole section: 0, 1 and "Title" make no list.
        const auto name = Folded(key);
        (IsNumber(key.key) ? sections : notLists).insert(name.first);
        entries.insert(name);
    }
    std::vector<LangFile::Key> extra;
    for (const auto& key : file.Keys()) {
        const auto name = Folded(key);
        // Numbers compare as text, so "01" is extra beside a reference "1"; repeated extras are
        // each listed.
        if (sections.contains(name.first) && !notLists.contains(name.first) && IsNumber(key.key) &&
            !entries.contains(name)) {
            extra.push_back(key);
        }
    }
    return extra;
}
