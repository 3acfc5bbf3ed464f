#pragma once
// Where the program finds its files, tried in this order:
// - TORVIA_HOME, when set, is the program's folder: `Data/` in it holds
//   setting.txt and the language files;
// - a program run from its build folder finds `Data/` beside its executable;
// - an installed program finds the shipped `Data/` in <prefix>/share/torvia
//   (the executable being <prefix>/bin/torvia) and keeps the user's own
//   setting.txt, and any language files of the user's, in the user's
//   configuration folder, `torvia/` in $XDG_CONFIG_HOME (~/.config).
// A program folder whose setting.txt this user may not write counts as
// shipped too, so every settings write goes to a file of the user's and
// nothing is ever written into an installed program's folders.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// What the running program learns from its surroundings.
struct LocationFacts {
    std::string torviaHome;                  // TORVIA_HOME; empty when unset
    std::filesystem::path executableFolder;  // folder of the running program
    std::filesystem::path configFolder;      // the user's configuration folder
    std::filesystem::path homeFolder;        // the user's home folder
    // Whether this user may replace a file (platform::MayWrite).
    std::function<bool(const std::filesystem::path&)> mayWrite;

    // The facts of this process: its environment and its executable.
    static LocationFacts OfThisProcess();
};

struct FileLocations {
    static constexpr const char* kSettingsName = "setting.txt";
    // The user's folder in their configuration folder.
    static constexpr const char* kUserFolderName = "torvia";
    static constexpr const char* kLanguageExtension = ".lng";
    // The language every text is written in first, shipped complete.
    static constexpr const char* kEnglishLanguage = "lang_en";

    std::filesystem::path programFolder;      // TORVIA_HOME, the build folder, or <prefix>/share/torvia
    std::filesystem::path shippedData;        // the program's Data folder, as shipped
    std::filesystem::path userFolder;         // the user's setting.txt and language files
    std::filesystem::path defaultDataFolder;  // where file dialogs start when "BinFile" is empty

    std::filesystem::path SettingsFile() const { return userFolder / kSettingsName; }
    std::filesystem::path ShippedSettingsFile() const { return shippedData / kSettingsName; }
    // True when the settings are read and written in the shipped folder
    // itself (TORVIA_HOME and the build folder, writable).
    bool SettingsBesideProgram() const { return userFolder == shippedData; }

    // Whether `name` can name a language: a file name of the language
    // folder without its extension, never a path.
    static bool IsLanguageName(const std::string& name);
    // The file of language `name`: the user's own when there is one, else
    // the shipped one (which need not exist).
    std::filesystem::path LanguageFile(const std::string& name) const;
    // Whether language `name` has a file, the user's own or a shipped one:
    // whether `LanguageFiles` holds it, without listing the folders.
    bool HasLanguageFile(const std::string& name) const;
    std::filesystem::path ShippedEnglishFile() const {
        return shippedData / (std::string(kEnglishLanguage) + kLanguageExtension);
    }
    // Every language file, one per language name, the user's own before a
    // shipped one of the same name, in the order of their file names.
    std::vector<std::filesystem::path> LanguageFiles() const;
};

FileLocations LocateFiles(const LocationFacts& facts);
