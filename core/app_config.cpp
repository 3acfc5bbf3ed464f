#include "core/app_config.h"

#include "platform/code_page.h"
#include "platform/ini_file.h"
#include "platform/module_path.h"
#include "platform/system_locale.h"
#include "platform/whole_file.h"

#include <cstdlib>
#include <filesystem>

namespace {

// Texts of the settings file are read into buffers of this size.
constexpr std::size_t kSettingBufferSize = 260;

// The program's own folder: TORVIA_HOME when set (tests and installed
// copies), else the folder of the running executable.
std::filesystem::path ProgramFolder() {
    const char* home = std::getenv("TORVIA_HOME");
    if (home && *home) {
        std::error_code error;
        std::filesystem::path folder = std::filesystem::absolute(home, error);
        if (error) folder = home;
        return folder.lexically_normal();
    }
    return platform::ExecutableFolder();
}

// Without a trailing separator, as every path built on it expects.
std::string WithoutTrailingSeparator(std::string folder) {
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

}  // namespace

bool AppConfig::Load() {
    appDir = WithoutTrailingSeparator(ProgramFolder().string());
    settingsFile = appDir + "/Data/setting.txt";
    // A settings file that is there but cannot be read (a folder, a pipe,
    // far too large) fails the same way, with its reason kept.
    std::string content;
    loadError = platform::ReadWholeFile(settingsFile, platform::kTextFileLimit, content);
    if (loadError) return false;

    auto readText = [](const std::string& section, const char* key, const char* defaultText) {
        return platform::ReadProfileText(settingsFile, section, key, defaultText, kSettingBufferSize);
    };

    std::string language = readText("setup", "language", "");
    // The locale's choice is used but not written back.
    if (language.empty()) language = platform::IsChinesePrcLocale() ? "lang_cn" : "lang_en";
    languageFile = appDir + "/Data/" + language + ".lng";

    dataFolder = readText("setup", "BinFile", "");
    if (dataFolder.empty()) dataFolder = appDir + "/Bin";

    // Channel names and language texts are bytes in this code page; an
    // unknown name keeps the locale's default.
    const std::string codePage = readText("setup", "CodePage", "");
    if (codePage.empty() || !platform::CodePage::Select(codePage)) {
        platform::CodePage::Select(platform::CodePage::LocaleDefault());
    }

    // A missing or unreadable language file is no error: texts are empty.
    langFile.Open(languageFile);

    editingEnabled = false;
    menusLocalised = false;
    needsNewDocument = true;
    saveAsRequired = true;

    radioType = readText("setup", "RadioType", "Torvia");
    title = readText(radioType, "title", "Torvia");
    version = readText(radioType, "version", "1.00.00");
    echoReadback = platform::ReadProfileInt(settingsFile, radioType, "type", 0);

    commType = platform::ReadProfileInt(settingsFile, "setup", "CommType", 0);
    commPort = platform::ReadProfileInt(settingsFile, "setup", "CommPort", 1);
    return true;
}

bool AppConfig::SaveDataFolder() {
    if (settingsFile.empty()) return false;
    std::error_code error;
    return platform::WriteProfileText(settingsFile, "setup", "BinFile", dataFolder, error);
}
