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

std::pair<std::string, std::string> Folded(const LangFile::Key& key) { return {Folded(key.section), Folded(key.key)}; }

}  // namespace

std::vector<LangFile::Key> MissingLangKeys(const LangFile& file, const LangFile& reference) {
    std::set<std::pair<std::string, std::string>> present;
    for (const auto& key : file.Keys()) present.insert(Folded(key));

    std::vector<LangFile::Key> missing;
    std::set<std::pair<std::string, std::string>> listed;
    for (const auto& key : reference.Keys()) {
        const auto name = Folded(key);
        if (!present.contains(name) && listed.insert(name).second) missing.push_back(key);
    }
    return missing;
}
