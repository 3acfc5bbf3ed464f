#pragma once
// The process-wide configuration record: paths, title and version from
// `Data/setting.txt`, the open language file and the program's state flags,
// and the settings of the programming cable, which the program hands to the
// radio link as values.

#include "core/lang_file.h"

#include <string>
#include <system_error>

struct AppConfig {
    // The message shown when `Data/setting.txt` is missing.
    static constexpr const char* kMissingSettingsText = "Can not find the file setting!";

    static inline std::string appDir;        // folder of the executable (or TORVIA_HOME)
    static inline std::string languageFile;  // full path of the current language file
    static inline std::string settingsFile;  // full path of Data/setting.txt
    static inline std::string dataFolder;    // where the Open and Save As dialogs start
    static inline bool needsNewDocument = true;
    static inline bool editingEnabled = false;
    static inline bool menusLocalised = false;
    static inline std::string radioType;
    static inline std::string title;
    static inline std::string version;
    static inline LangFile langFile;
    static inline bool saveAsRequired = true;
    static inline bool closeConfirmed = false;
    // The cable: the port tried first ("CommPort"; a job that finds the
    // radio elsewhere moves it there for this run), the access mode
    // ("CommType", non-zero: overlapped) and the echo read-back (key "type"
    // of the radio-type section, above zero: on).
    static inline int commPort = 1;
    static inline int commType = 0;
    static inline int echoReadback = 0;

    // Reads the settings file and opens the language file. Fails, with
    // `kMissingSettingsText` for the caller to show and the reason in
    // `loadError`, when there is no settings file or it cannot be read.
    static bool Load();
    static inline std::error_code loadError;

    // The "BinFile" write at exit: `dataFolder` goes back to the settings
    // file. False when no settings file was loaded or the write failed (the
    // file is then unchanged).
    static bool SaveDataFolder();
};
