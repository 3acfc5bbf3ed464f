#pragma once
// The process-wide configuration record: paths, title and version from
// setting.txt, the open language file and the program's state flags, and the
// settings of the programming cable, which the program hands to the radio
// link as values. Where setting.txt and the language files are found is the
// business of `FileLocations`.

#include "core/file_locations.h"
#include "core/lang_file.h"

#include <string>
#include <vector>

struct AppConfig {
    // The message shown when there is no setting.txt to start from.
    static constexpr const char* kMissingSettingsText = "Can not find the file setting!";
    // The start of the message shown when the user's own copy of the shipped
    // setting.txt cannot be made; the file and the reason follow.
    static constexpr const char* kUncopiedSettingsText = "Can not create the file setting:";
    // The start of the message shown when setting.txt is there but cannot be
    // read; the reason follows.
    static constexpr const char* kUnreadableSettingsText = "Can not read the file setting:";

    static inline FileLocations locations;
    static inline std::string appDir;        // the program's folder (`locations.programFolder`)
    static inline std::string languageFile;  // full path of the current language file
    static inline std::string settingsFile;  // full path of the setting.txt read and written
    static inline std::string dataFolder;    // where the Open and Save As dialogs start
    static inline bool needsNewDocument = true;
    static inline bool editingEnabled = false;
    static inline std::string radioType;
    static inline std::string title;
    static inline std::string version;
    static inline LangFile langFile;
    // The shipped English texts, for a text the current language file lacks.
    static inline LangFile englishFile;
    // Why the language file could not be used ("" when it could): the file
    // and the reason. The texts are English then.
    static inline std::string languageProblem;
    // Why the language the settings name is no name of a language file ("" when
    // it is one); the texts are English until the user switches language.
    static inline std::string languageNameProblem;
    // Why the code page the settings name was not taken ("" when it was).
    static inline std::string codePageProblem;
    // The one of the two to say, the name's first; "" when there is none.
    static const std::string& LanguageProblem() {
        return languageNameProblem.empty() ? languageProblem : languageNameProblem;
    }
    static inline bool saveAsRequired = true;
    static inline bool closeConfirmed = false;
    // The cable: the port tried first ("CommPort"; a job that finds the
    // radio elsewhere moves it there for this run), the access mode
    // ("CommType", non-zero: overlapped) and the echo read-back (key "type"
    // of the radio-type section, above zero: on).
    static inline int commPort = 1;
    static inline int commType = 0;
    static inline int echoReadback = 0;
    // Whether a write to the radio reads it back and compares ("VerifyWrite"
    // of section "setup"; on unless the user turned it off).
    static inline bool verifyWrite = true;
    // Whether a write first reads the radio and keeps what it held as a
    // backup ("BackupBeforeWrite"; on unless the user turned it off).
    static inline bool backupBeforeWrite = true;
    // How many backups of what radios held are kept ("RadioBackupsKept" of
    // section "setup"; at least 1). A value that is no whole number from 1
    // up keeps the default, with `backupsKeptProblem` saying so.
    static constexpr int kDefaultBackupsKept = 200;
    static inline int radioBackupsKept = kDefaultBackupsKept;
    static inline std::string backupsKeptProblem;
    static void ReadBackupsKept(const std::string& text);
    // The radios last checked in Write to Several Radios, by device path
    // ("FleetDevices", separated by '|').
    static inline std::vector<std::string> fleetDevices;
    static void SaveFleetDevices(const std::vector<std::string>& devices);

    // Finds the program's files, makes the user's own setting.txt from the
    // shipped one when it does not exist yet, reads it and opens the
    // language file. Fails, with the message for the caller to show in
    // `loadProblem`, when there is no settings file to read or it cannot be
    // read.
    static bool Load(const LocationFacts& facts = LocationFacts::OfThisProcess());
    static inline std::string loadProblem;

    // Makes `path` the language file of the program's texts; one that
    // cannot be used leaves the shipped English texts, with
    // `languageProblem` saying why. True when `path` was taken.
    static bool OpenLanguage(const std::string& path);

    // Every language file the user can switch to (`FileLocations::LanguageFiles`).
    static std::vector<std::filesystem::path> LanguageFiles();
    // Whether one of them is language `name` (`FileLocations::HasLanguageFile`).
    static bool HasLanguageFile(const std::string& name);

    // The "BinFile" write at exit: `dataFolder` goes back to the settings
    // file. False when no settings file was loaded or the write failed (the
    // file is then unchanged).
    static bool SaveDataFolder();
};
