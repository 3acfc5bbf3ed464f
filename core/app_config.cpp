#include "core/app_config.h"

#include "platform/atomic_file.h"
#include "platform/code_page.h"
#include "platform/ini_file.h"
#include "platform/system_locale.h"
#include "platform/whole_file.h"

#include <algorithm>
#include <charconv>
#include <filesystem>

namespace {

// Texts of the settings file are read into buffers of this size.
constexpr std::size_t kSettingBufferSize = 260;
// The list of checked radios: room for a few dozen device paths.
constexpr std::size_t kFleetBufferSize = 4096;
constexpr char kFleetSeparator = '|';

// The language of the user's locale among those shipped: Chinese on a
// Chinese (PRC) system, German on a German one where its file is there,
// else English.
std::string LocaleLanguage(const std::vector<std::filesystem::path>& languageFiles) {
    if (platform::IsChinesePrcLocale()) return "lang_cn";
    const bool german = platform::SystemLocaleName().starts_with("de");
    if (german && std::ranges::any_of(languageFiles, [](const auto& file) { return file.stem() == "lang_de"; })) {
        return "lang_de";
    }
    return FileLocations::kEnglishLanguage;
}

std::string UncopiedProblem(const std::filesystem::path& userFile, std::error_code error) {
    return std::string(AppConfig::kUncopiedSettingsText) + " " + userFile.string() + ": " + error.message();
}

// The first start of an installed program: the user's setting.txt begins as
// a copy of the shipped one. A user file that exists is never replaced.
bool MakeUserSettings(const FileLocations& locations, const LocationFacts& facts, std::string& problem) {
    const std::filesystem::path userFile = locations.SettingsFile();
    std::error_code error;
    if (locations.userFolder.empty()) {
        // No home folder: there is nowhere to keep the user's settings.
        problem = UncopiedProblem(userFile, std::make_error_code(std::errc::no_such_file_or_directory));
        return false;
    }
    if (std::filesystem::exists(userFile, error)) return true;
    std::string shipped;
    if (platform::ReadWholeFile(locations.ShippedSettingsFile(), platform::kSettingsFileLimit, shipped)) {
        problem = AppConfig::kMissingSettingsText;
        return false;
    }
    // The user's folder is made in an existing home folder, never the home
    // folder itself (HOME may name one that is not there).
    if (!std::filesystem::is_directory(facts.homeFolder, error)) {
        problem = UncopiedProblem(userFile, std::make_error_code(std::errc::no_such_file_or_directory));
        return false;
    }
    std::filesystem::create_directories(locations.userFolder, error);
    if (!error) platform::WriteFileAtomically(userFile, shipped, error);
    if (error) {
        problem = UncopiedProblem(userFile, error);
        return false;
    }
    return true;
}

}  // namespace

bool AppConfig::Load(const LocationFacts& facts) {
    locations = LocateFiles(facts);
    appDir = locations.programFolder.string();
    settingsFile = locations.SettingsFile().string();
    loadProblem.clear();
    if (!locations.SettingsBesideProgram() && !MakeUserSettings(locations, facts, loadProblem)) return false;
    // A settings file that is there but cannot be read (a folder, a pipe,
    // far too large) fails too, with its reason.
    std::string content;
    if (const std::error_code error = platform::ReadWholeFile(settingsFile, platform::kSettingsFileLimit, content)) {
        loadProblem = error == std::errc::no_such_file_or_directory
                          ? kMissingSettingsText
                          : std::string(kUnreadableSettingsText) + " " + error.message();
        return false;
    }

    auto readText = [](const std::string& section, const char* key, const char* defaultText) {
        return platform::ReadProfileText(settingsFile, section, key, defaultText, kSettingBufferSize);
    };

    std::string language = readText("setup", "language", "");
    // The locale's choice is used but not written back.
    if (language.empty()) language = LocaleLanguage(locations.LanguageFiles());

    dataFolder = readText("setup", "BinFile", "");
    if (dataFolder.empty()) dataFolder = locations.defaultDataFolder.string();

    // Channel names and language texts are bytes in this code page; an
    // unknown name keeps the locale's default.
    const std::string codePage = readText("setup", "CodePage", "");
    codePageProblem.clear();
    if (codePage.empty() || !platform::CodePage::Select(codePage)) {
        platform::CodePage::Select(platform::CodePage::LocaleDefault());
        if (!codePage.empty()) {
            codePageProblem = "CodePage=" + codePage + " in " + settingsFile + " is no code page known here; " +
                              platform::CodePage::Name() + " is used";
        }
    }

    // A language that cannot be used is no error: the texts are English.
    languageNameProblem.clear();
    if (!FileLocations::IsLanguageName(language)) {
        languageNameProblem = "language=" + language + " in " + settingsFile +
                              " is no language name (the name of a file in the language folder)";
        language = FileLocations::kEnglishLanguage;
    }
    languageFile = locations.LanguageFile(language).string();
    OpenLanguage(languageFile);

    editingEnabled = false;
    needsNewDocument = true;
    saveAsRequired = true;

    radioType = readText("setup", "RadioType", "Torvia");
    title = readText(radioType, "title", "Torvia");
    version = readText(radioType, "version", "1.00.00");
    echoReadback = platform::ReadProfileInt(settingsFile, radioType, "type", 0);

    commType = platform::ReadProfileInt(settingsFile, "setup", "CommType", 0);
    commPort = platform::ReadProfileInt(settingsFile, "setup", "CommPort", 1);
    verifyWrite = platform::ReadProfileInt(settingsFile, "setup", "VerifyWrite", 1) != 0;
    backupBeforeWrite = platform::ReadProfileInt(settingsFile, "setup", "BackupBeforeWrite", 1) != 0;
    ReadBackupsKept(readText("setup", "RadioBackupsKept", std::to_string(kDefaultBackupsKept).c_str()));
    fleetDevices.clear();
    const std::string fleet = platform::ReadProfileText(settingsFile, "setup", "FleetDevices", "", kFleetBufferSize);
    for (std::size_t start = 0; start < fleet.size();) {
        const std::size_t end = std::min(fleet.find(kFleetSeparator, start), fleet.size());
        if (end > start) fleetDevices.push_back(fleet.substr(start, end - start));
        start = end + 1;
    }
    return true;
}

void AppConfig::ReadBackupsKept(const std::string& text) {
    // Only a plain whole number counts: a typo must not delete backups.
    int kept = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), kept);
    const bool plain = error == std::errc() && end == text.data() + text.size() && kept >= 1;
    radioBackupsKept = plain ? kept : kDefaultBackupsKept;
    backupsKeptProblem = plain ? std::string()
                               : "RadioBackupsKept=" + text + " is no whole number from 1 up; " +
                                     std::to_string(kDefaultBackupsKept) + " backups are kept";
}

void AppConfig::SaveFleetDevices(const std::vector<std::string>& devices) {
    fleetDevices = devices;
    std::string text;
    for (const std::string& device : devices) text += (text.empty() ? "" : std::string(1, kFleetSeparator)) + device;
    std::error_code error;
    platform::WriteProfileText(settingsFile, "setup", "FleetDevices", text, error);
}

bool AppConfig::OpenLanguage(const std::string& path) {
    const std::filesystem::path english = locations.ShippedEnglishFile();
    languageProblem.clear();
    englishFile.Close();
    if (langFile.OpenLanguage(path)) {
        if (path != english) englishFile.OpenLanguage(english.string());
        return true;
    }
    languageProblem = path + ": " + langFile.OpenError().message();
    langFile.OpenLanguage(english.string());
    return false;
}

std::vector<std::filesystem::path> AppConfig::LanguageFiles() { return locations.LanguageFiles(); }
bool AppConfig::HasLanguageFile(const std::string& name) { return locations.HasLanguageFile(name); }

bool AppConfig::SaveDataFolder() {
    if (settingsFile.empty()) return false;
    std::error_code error;
    return platform::WriteProfileText(settingsFile, "setup", "BinFile", dataFolder, error);
}
