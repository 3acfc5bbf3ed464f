#include "core/file_locations.h"

#include "platform/module_path.h"
#include "platform/user_folders.h"

#include <cstdlib>
#include <cstring>
#include <map>

namespace fs = std::filesystem;

namespace {

constexpr const char* kDataFolderName = "Data";
// Below the installation prefix, beside bin/.
constexpr const char* kInstalledProgramFolder = "share/torvia";
// The folder the file dialogs start in when the program keeps its files
// beside itself, as it always did.
constexpr const char* kBesideProgramDataFolder = "Bin";

// The user's own folder; empty when the user has no configuration folder.
fs::path UserFolder(const LocationFacts& facts) {
    return facts.configFolder.empty() ? fs::path() : facts.configFolder / FileLocations::kUserFolderName;
}

fs::path Absolute(const fs::path& path) {
    std::error_code error;
    fs::path absolute = fs::absolute(path, error);
    if (error) absolute = path;
    // Without a trailing separator, as every path built on it expects.
    absolute = absolute.lexically_normal();
    if (!absolute.has_filename() && absolute.has_relative_path()) absolute = absolute.parent_path();
    return absolute;
}

bool IsFile(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

FileLocations BesideProgram(const fs::path& folder, const LocationFacts& facts) {
    FileLocations locations;
    locations.programFolder = folder;
    locations.shippedData = folder / kDataFolderName;
    locations.userFolder = locations.shippedData;
    locations.defaultDataFolder = folder / kBesideProgramDataFolder;
    // A settings file the user may not write is read as shipped; the user
    // gets a settings file of their own.
    const fs::path settings = locations.SettingsFile();
    if (facts.mayWrite && IsFile(settings) && !facts.mayWrite(settings)) {
        locations.userFolder = UserFolder(facts);
        locations.defaultDataFolder = facts.homeFolder;
    }
    return locations;
}

}  // namespace

LocationFacts LocationFacts::OfThisProcess() {
    LocationFacts facts;
    if (const char* home = std::getenv("TORVIA_HOME")) facts.torviaHome = home;
    facts.executableFolder = platform::ExecutableFolder();
    facts.configFolder = platform::ConfigFolder();
    facts.homeFolder = platform::HomeFolder();
    facts.mayWrite = platform::MayWrite;
    return facts;
}

FileLocations LocateFiles(const LocationFacts& facts) {
    if (!facts.torviaHome.empty()) return BesideProgram(Absolute(facts.torviaHome), facts);
    const fs::path executableFolder = Absolute(facts.executableFolder);
    if (IsFile(executableFolder / kDataFolderName / FileLocations::kSettingsName)) {
        return BesideProgram(executableFolder, facts);
    }
    FileLocations locations;
    locations.programFolder = (executableFolder.parent_path() / kInstalledProgramFolder).lexically_normal();
    locations.shippedData = locations.programFolder / kDataFolderName;
    locations.userFolder = UserFolder(facts);
    locations.defaultDataFolder = facts.homeFolder;
    return locations;
}

bool FileLocations::IsLanguageName(const std::string& name) {
    constexpr std::size_t kLongestFileName = 255;
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.size() + std::strlen(kLanguageExtension) <= kLongestFileName;
}

fs::path FileLocations::LanguageFile(const std::string& name) const {
    const fs::path own = userFolder / (name + kLanguageExtension);
    return !userFolder.empty() && IsFile(own) ? own : shippedData / (name + kLanguageExtension);
}

bool FileLocations::HasLanguageFile(const std::string& name) const { return IsFile(LanguageFile(name)); }

std::vector<fs::path> FileLocations::LanguageFiles() const {
    // Keyed by file name: the user's folder is listed first, so its file
    // keeps the name's place.
    std::map<std::string, fs::path> byName;
    for (const fs::path& folder : {userFolder, shippedData}) {
        std::error_code error;
        for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
            const fs::path& path = entry->path();
            if (path.extension() == kLanguageExtension && IsFile(path)) {
                byName.emplace(path.filename().string(), path);
            }
        }
    }
    std::vector<fs::path> files;
    for (auto& [name, path] : byName) files.push_back(path);
    return files;
}
