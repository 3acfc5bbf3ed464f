#pragma once
// The main window's resources 128 and 129: command numbers, the menu bar's
// layout, the toolbar buttons, and the program's fixed strings. What each
// command is called, its shortcuts and what it does are the command table's
// (desktop/command_table.h).

#include <span>

namespace res {

// Commands.
inline constexpr int ID_FILE_NEW = 57600;
inline constexpr int ID_FILE_OPEN = 57601;
inline constexpr int ID_FILE_SAVE = 57603;
inline constexpr int ID_FILE_SAVE_AS = 57604;
inline constexpr int ID_FILE_PRINT = 57607;
inline constexpr int ID_FILE_PRINT_PREVIEW = 57609;
inline constexpr int ID_FILE_MRU_FILE1 = 57616;  // the recent-file list stands here
inline constexpr int kRecentFileCount = 4;       // its entries, from ID_FILE_MRU_FILE1 on
inline constexpr int ID_WINDOW_CASCADE = 57650;
inline constexpr int ID_WINDOW_TILE_HORZ = 57651;
inline constexpr int ID_APP_ABOUT = 57664;
inline constexpr int ID_APP_EXIT = 57665;
inline constexpr int ID_VIEW_TOOLBAR = 59392;
inline constexpr int ID_VIEW_STATUS_BAR = 59393;
inline constexpr int ID_PROGRAM_READ = 32771;
inline constexpr int ID_PROGRAM_WRITE = 32772;
inline constexpr int ID_VIEW_TREEBAR = 32779;
inline constexpr int ID_SWITCH_LANGUAGE = 32798;
inline constexpr int ID_PROGRAM_PORT = 32807;
inline constexpr int ID_FILE_IMPORT_CHANNELS = 32810;
inline constexpr int ID_FILE_EXPORT_CHANNELS = 32811;
inline constexpr int ID_FILE_EXPORT_PDF = 32812;
inline constexpr int ID_PROGRAM_WRITE_SEVERAL = 32813;
inline constexpr int ID_EDIT_FILL_DOWN = 32825;
inline constexpr int ID_EDIT_CHANGE_SELECTED = 32826;
inline constexpr int ID_FILE_COMPARE = 32827;
inline constexpr int ID_PROGRAM_COMPARE = 32828;
inline constexpr int ID_FILE_RADIO_BACKUPS = 32829;
// View > the three editors, and the keyboard's way between the panes.
inline constexpr int ID_VIEW_CHANNEL_LIST = 32830;
inline constexpr int ID_VIEW_SETTINGS = 32831;
inline constexpr int ID_VIEW_DTMF = 32832;
inline constexpr int ID_NEXT_PANE = 32833;
inline constexpr int ID_PREVIOUS_PANE = 32834;
// View > Language: one item per shipped language file.
inline constexpr int ID_VIEW_LANGUAGE_EN = 32821;
inline constexpr int ID_VIEW_LANGUAGE_CN = 32822;
// View > the code page of the channel names.
inline constexpr int ID_VIEW_CODE_PAGE_WESTERN = 32823;
inline constexpr int ID_VIEW_CODE_PAGE_CHINESE = 32824;
inline constexpr int ID_EDIT_CLEAR = 57632;
inline constexpr int ID_EDIT_COPY = 57634;
inline constexpr int ID_EDIT_CUT = 57635;
inline constexpr int ID_EDIT_PASTE = 57637;
inline constexpr int ID_EDIT_UNDO = 57643;
inline constexpr int ID_EDIT_REDO = 57644;
inline constexpr int ID_EDIT_INSERT_CHANNEL = 32814;
inline constexpr int ID_EDIT_DELETE_CHANNEL = 32815;
inline constexpr int ID_EDIT_MOVE_UP = 32816;
inline constexpr int ID_EDIT_MOVE_DOWN = 32817;
inline constexpr int ID_EDIT_SORT_FREQUENCY = 32818;
inline constexpr int ID_EDIT_SORT_NAME = 32819;
inline constexpr int ID_PROGRAM_DEMO_RADIO = 32820;
inline constexpr int ID_EDIT_FIND = 32835;
inline constexpr int ID_EDIT_FIND_NEXT = 32836;
inline constexpr int ID_EDIT_FIND_PREVIOUS = 32837;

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
