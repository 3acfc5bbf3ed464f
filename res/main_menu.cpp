/*
 * Lays out the main menu and the toolbar as tables of command numbers fixed at compile time, with
 * kSeparator between groups. The channel commands are one array used twice, copied into the Edit
 * menu and handed out on their own, so a change there shows in both places. The accessors return
 * spans over static arrays, which stay valid for the whole run.
 */
#include "res/main_menu.h"

#include <algorithm>
#include <array>

namespace res {
namespace {

// Neither starts nor ends with a separator, because kUndoItems ends with one and kFindItems starts
// with one; another here would double the line in the Edit menu.
constexpr int kChannelCommands[] = {
    ID_EDIT_CUT,
    ID_EDIT_COPY,
    ID_EDIT_PASTE,
    ID_EDIT_CLEAR,
    kSeparator,
    ID_EDIT_INSERT_CHANNEL,
    ID_EDIT_DELETE_CHANNEL,
    ID_EDIT_MOVE_UP,
    ID_EDIT_MOVE_DOWN,
    kSeparator,
    ID_EDIT_CHANGE_SELECTED,
    ID_EDIT_FILL_DOWN,
    ID_EDIT_SORT_FREQUENCY,
    ID_EDIT_SORT_NAME,
};

constexpr int kFileItems[] = {
    ID_FILE_NEW,
    ID_FILE_OPEN,
    ID_FILE_SAVE,
    ID_FILE_SAVE_AS,
    ID_FILE_COMPARE,
    ID_FILE_RADIO_BACKUPS,
    kSeparator,
    ID_FILE_IMPORT_CHANNELS,
    ID_FILE_EXPORT_CHANNELS,
    kSeparator,
    ID_FILE_PRINT,
    ID_FILE_PRINT_PREVIEW,
    ID_FILE_EXPORT_PDF,
    kSeparator,
    ID_FILE_MRU_FILE1,
    kSeparator,
    ID_APP_EXIT,
};
// Undo and Redo, then the channel commands as the channel list's context
// menu has them, then Find.
constexpr int kUndoItems[] = {ID_EDIT_UNDO, ID_EDIT_REDO, kSeparator};
constexpr int kFindItems[] = {kSeparator, ID_EDIT_FIND, ID_EDIT_FIND_NEXT, ID_EDIT_FIND_PREVIOUS};
constexpr auto kEditItems = [] {
    // The size is the sum of the three parts, 3 + 14 + 4 = 21, and follows when a part grows.
    std::array<int, std::size(kUndoItems) + std::size(kChannelCommands) + std::size(kFindItems)> items{};
    // Runs from the inside out: each copy returns the position after its last item, where the next
    // begins. Undo items fill 0 to 2, channel commands 3 to 16, find items 17 to 20.
    std::ranges::copy(kFindItems,
                      std::ranges::copy(kChannelCommands, std::ranges::copy(kUndoItems, items.begin()).out).out);
    return items;
}();
constexpr int kProgramItems[] = {
    ID_PROGRAM_PORT,    ID_PROGRAM_READ, ID_PROGRAM_WRITE,      ID_PROGRAM_WRITE_SEVERAL,
    ID_PROGRAM_COMPARE, kSeparator,      ID_PROGRAM_DEMO_RADIO,
};
constexpr int kViewItems[] = {
    ID_VIEW_CHANNEL_LIST,
    ID_VIEW_SETTINGS,
    ID_VIEW_DTMF,
    kSeparator,
    ID_VIEW_TREEBAR,
    kSeparator,
    ID_VIEW_TOOLBAR,
    ID_VIEW_STATUS_BAR,
    kSeparator,
    ID_VIEW_LANGUAGE_EN,
    ID_VIEW_LANGUAGE_CN,
    ID_VIEW_LANGUAGE_DE,
    kSeparator,
    ID_VIEW_CODE_PAGE_WESTERN,
    ID_VIEW_CODE_PAGE_CHINESE,
};
constexpr int kWindowItems[] = {
    ID_WINDOW_CASCADE,
    ID_WINDOW_TILE_HORZ,
};
constexpr int kHelpItems[] = {
    ID_APP_ABOUT,
};

// The letter after & is the access key, so it must differ between the popups.
constexpr MenuPopup kMenu[] = {
    {"&File", "MENU_FILE", kFileItems},          {"&Edit", "MENU_EDIT", kEditItems},
    {"&Program", "MENU_PROGRAM", kProgramItems}, {"&View", "MENU_VIEW", kViewItems},
    {"&Window", "MENU_WINDOW", kWindowItems},    {"&Help", "MENU_HELP", kHelpItems},
};

// ID_SWITCH_LANGUAGE is in none of the menu tables above; the other commands here are also menu
// items.
constexpr int kToolbar[] = {ID_FILE_OPEN, ID_FILE_SAVE,  kSeparator,      ID_EDIT_UNDO,
                            ID_EDIT_REDO, kSeparator,    ID_PROGRAM_READ, ID_PROGRAM_WRITE,
                            kSeparator,   ID_FILE_PRINT, kSeparator,      ID_SWITCH_LANGUAGE};

}  // namespace

std::span<const MenuPopup> MainMenu() { return kMenu; }
std::span<const int> ToolbarButtons() { return kToolbar; }
std::span<const int> ChannelCommands() { return kChannelCommands; }

}  // namespace res
