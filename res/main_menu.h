#pragma once
// The main window's resources 128 and 129: command numbers, the menu bar's
// layout, the toolbar buttons, and the program's fixed strings. What each
// command is called, its shortcuts and what it does are the command table's
// (desktop/command_table.h).

#include <span>

namespace res {

// Commands. Those with a number of their own are numbers the language
// files know (the toolbar's tooltips are "IDS_TIP_<number>") or that every
// such program shares; the program's own follow in turn from 32810: a new
// one goes at the end, so that no number of an earlier one changes.
enum : int {
    ID_FILE_NEW = 57600,
    ID_FILE_OPEN = 57601,
    ID_FILE_SAVE = 57603,
    ID_FILE_SAVE_AS = 57604,
    ID_FILE_PRINT = 57607,
    ID_FILE_PRINT_PREVIEW = 57609,
    ID_FILE_MRU_FILE1 = 57616,  // the recent-file list stands here
    ID_WINDOW_CASCADE = 57650,
    ID_WINDOW_TILE_HORZ = 57651,
    ID_APP_ABOUT = 57664,
    ID_APP_EXIT = 57665,
    ID_VIEW_TOOLBAR = 59392,
    ID_VIEW_STATUS_BAR = 59393,
    ID_PROGRAM_READ = 32771,
    ID_PROGRAM_WRITE = 32772,
    ID_VIEW_TREEBAR = 32779,
    ID_SWITCH_LANGUAGE = 32798,
    ID_PROGRAM_PORT = 32807,
    ID_EDIT_CLEAR = 57632,
    ID_EDIT_COPY = 57634,
    ID_EDIT_CUT = 57635,
    ID_EDIT_PASTE = 57637,
    ID_EDIT_UNDO = 57643,
    ID_EDIT_REDO = 57644,
    // The program's own.
    ID_FILE_IMPORT_CHANNELS = 32810,
    ID_FILE_EXPORT_CHANNELS,
    ID_FILE_EXPORT_PDF,
    ID_PROGRAM_WRITE_SEVERAL,
    ID_EDIT_INSERT_CHANNEL,
    ID_EDIT_DELETE_CHANNEL,
    ID_EDIT_MOVE_UP,
    ID_EDIT_MOVE_DOWN,
    ID_EDIT_SORT_FREQUENCY,
    ID_EDIT_SORT_NAME,
    ID_PROGRAM_DEMO_RADIO,
    ID_VIEW_LANGUAGE_EN,  // View > Language: one item per shipped language file
    ID_VIEW_LANGUAGE_CN,
    ID_VIEW_CODE_PAGE_WESTERN,  // View > the code page of the channel names
    ID_VIEW_CODE_PAGE_CHINESE,
    ID_EDIT_FILL_DOWN,
    ID_EDIT_CHANGE_SELECTED,
    ID_FILE_COMPARE,
    ID_PROGRAM_COMPARE,
    ID_FILE_RADIO_BACKUPS,
    ID_VIEW_CHANNEL_LIST,  // View > the three editors
    ID_VIEW_SETTINGS,
    ID_VIEW_DTMF,
    ID_NEXT_PANE,  // the keyboard's way between the panes
    ID_PREVIOUS_PANE,
    ID_EDIT_FIND,
    ID_EDIT_FIND_NEXT,
    ID_EDIT_FIND_PREVIOUS,
    ID_VIEW_LANGUAGE_DE,
};
inline constexpr int kRecentFileCount = 4;  // the recent-file list's entries, from ID_FILE_MRU_FILE1 on

// Status bar panes.
inline constexpr int ID_INDICATOR_PROMPT = 104;
inline constexpr int ID_INDICATOR_CLOCK = 105;

inline constexpr int kSeparator = 0;

struct MenuPopup {
    const char* title;
    const char* titleKey;
    // Command numbers, kSeparator for a separator line; ID_FILE_MRU_FILE1
    // stands for the whole recent-file list.
    std::span<const int> items;
};

std::span<const MenuPopup> MainMenu();

// Toolbar buttons in order; kSeparator between groups.
std::span<const int> ToolbarButtons();

// The Edit commands that work on the channel list, in the order of its
// context menu; kSeparator between groups.
std::span<const int> ChannelCommands();

// Resource texts.
inline constexpr const char* kAppName = "Torvia";  // caption of the framework's message boxes
inline constexpr const char* kDocumentStrings =
    "Torvia\ndefault\n\nRadio Program Data Files(*.data)\n.data\nTorvia\nRadio Data Files";
inline constexpr const char* kDataFileFilter = "Radio Program Data Files(*.data)|*.data||";
inline constexpr const char* kChannelListFilter = "Channel Lists(*.csv)|*.csv||";
inline constexpr const char* kPromptPaneText = "      ";
inline constexpr const char* kClockPaneText = "2014-10-17 14:53:51";
inline constexpr const char* kCommandFailed = "Command failed.";
inline constexpr const char* kOutOfMemory = "Out of memory.";
inline constexpr const char* kTreeBarName = "Tree Bar";

}  // namespace res
