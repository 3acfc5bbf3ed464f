#include "res/main_menu.h"

namespace res {
namespace {

constexpr MenuItem kFileItems[] = {
    {ID_FILE_OPEN, "&Open...\tCtrl +O", "MENU_FILE_OPEN"},
    {ID_FILE_SAVE, "&Save\tCtrl +S", "MENU_FILE_SAVE"},
    {ID_FILE_SAVE_AS, "Save&As...", "MENU_FILE_SAVE_AS"},
    {kSeparator, "", nullptr},
    {ID_FILE_IMPORT_CHANNELS, "&Import Channels (CSV)...", "MENU_FILE_IMPORT_CHANNELS"},
    {ID_FILE_EXPORT_CHANNELS, "&Export Channels (CSV)...", "MENU_FILE_EXPORT_CHANNELS"},
    {kSeparator, "", nullptr},
    {ID_FILE_PRINT, "&Print...\tCtrl +P", "MENU_FILE_PRINT"},
    {ID_FILE_PRINT_PREVIEW, "Print Pre&view...", "MENU_FILE_PRINT_PREVIEW"},
    {ID_FILE_EXPORT_PDF, "Export as P&DF...", "MENU_FILE_EXPORT_PDF"},
    {kSeparator, "", nullptr},
    {ID_FILE_MRU_FILE1, "Recent File", nullptr},
    {kSeparator, "", nullptr},
    {ID_APP_EXIT, "E&xit", "MENU_APP_EXIT"},
};
constexpr MenuItem kEditItems[] = {
    {ID_EDIT_UNDO, "&Undo\tCtrl+Z", "MENU_EDIT_UNDO"},
    {ID_EDIT_REDO, "&Redo\tCtrl+Y", "MENU_EDIT_REDO"},
    {kSeparator, "", nullptr},
    {ID_EDIT_CUT, "Cu&t\tCtrl+X", "MENU_EDIT_CUT"},
    {ID_EDIT_COPY, "&Copy\tCtrl+C", "MENU_EDIT_COPY"},
    {ID_EDIT_PASTE, "&Paste\tCtrl+V", "MENU_EDIT_PASTE"},
    {ID_EDIT_CLEAR, "C&lear Channels\tDel", "MENU_EDIT_CLEAR"},
    {kSeparator, "", nullptr},
    {ID_EDIT_INSERT_CHANNEL, "&Insert Empty Channel\tIns", "MENU_EDIT_INSERT_CHANNEL"},
    {ID_EDIT_DELETE_CHANNEL, "&Delete Channels\tCtrl+Del", "MENU_EDIT_DELETE_CHANNEL"},
    {ID_EDIT_MOVE_UP, "Move &Up\tAlt+Up", "MENU_EDIT_MOVE_UP"},
    {ID_EDIT_MOVE_DOWN, "Move Do&wn\tAlt+Down", "MENU_EDIT_MOVE_DOWN"},
    {kSeparator, "", nullptr},
    {ID_EDIT_SORT_FREQUENCY, "Sort by RX &Frequency", "MENU_EDIT_SORT_FREQUENCY"},
    {ID_EDIT_SORT_NAME, "Sort by &Name", "MENU_EDIT_SORT_NAME"},
};
constexpr MenuItem kProgramItems[] = {
    {ID_PROGRAM_PORT, "&Communication Port", "MENU_PROGRAM_PORT"},
    {ID_PROGRAM_READ, "&Read from Radio\tCtrl +R", "MENU_PROGRAM_READ"},
    {ID_PROGRAM_WRITE, "&Write to Radio\tCtrl +W", "MENU_PROGRAM_WRITE"},
    {ID_PROGRAM_WRITE_SEVERAL, "Write to &Several Radios...", "MENU_PROGRAM_WRITE_SEVERAL"},
    {kSeparator, "", nullptr},
    {ID_PROGRAM_DEMO_RADIO, "Use &Demo Radio", "MENU_PROGRAM_DEMO_RADIO"},
};
constexpr MenuItem kViewItems[] = {
    {ID_VIEW_TREEBAR, "&Tree Bar", "MENU_VIEW_TREEBAR"},
    {kSeparator, "", nullptr},
    {ID_VIEW_TOOLBAR, "&Toolbar", "MENU_VIEW_TOOLBAR"},
    {ID_VIEW_STATUS_BAR, "&Status Bar", "MENU_VIEW_STATUS_BAR"},
};
constexpr MenuItem kWindowItems[] = {
    {ID_WINDOW_CASCADE, "&Cascade", "MENU_WINDOW_CASCADE"},
    {ID_WINDOW_TILE_HORZ, "&Tile", "MENU_WINDOW_TILE_HORZ"},
};
constexpr MenuItem kHelpItems[] = {
    {ID_APP_ABOUT, "&About", "MENU_APP_ABOUT"},
};

constexpr MenuPopup kMenu[] = {
    {"&File", "MENU_FILE", kFileItems},          {"&Edit", "MENU_EDIT", kEditItems},
    {"&Program", "MENU_PROGRAM", kProgramItems}, {"&View", "MENU_VIEW", kViewItems},
    {"&Window", "MENU_WINDOW", kWindowItems},    {"&Tool", nullptr, {}},
    {"&Help", "MENU_HELP", kHelpItems},
};

constexpr Accelerator kAccelerators[] = {
    {"Ctrl+N", ID_FILE_NEW},     {"Ctrl+O", ID_FILE_OPEN},        {"Ctrl+P", ID_FILE_PRINT},
    {"Ctrl+S", ID_FILE_SAVE},    {"Ctrl+R", ID_PROGRAM_READ},     {"Ctrl+W", ID_PROGRAM_WRITE},
    {"Ctrl+Z", ID_EDIT_UNDO},    {"Ctrl+Y", ID_EDIT_REDO},        {"Ctrl+Shift+Z", ID_EDIT_REDO},
    {"Ctrl+X", ID_EDIT_CUT},     {"Ctrl+C", ID_EDIT_COPY},        {"Ctrl+V", ID_EDIT_PASTE},
    {"Del", ID_EDIT_CLEAR},      {"Ins", ID_EDIT_INSERT_CHANNEL}, {"Ctrl+Del", ID_EDIT_DELETE_CHANNEL},
    {"Alt+Up", ID_EDIT_MOVE_UP}, {"Alt+Down", ID_EDIT_MOVE_DOWN},
};

constexpr int kToolbar[] = {ID_FILE_OPEN, ID_FILE_SAVE,  kSeparator,      ID_EDIT_UNDO,
                            ID_EDIT_REDO, kSeparator,    ID_PROGRAM_READ, ID_PROGRAM_WRITE,
                            kSeparator,   ID_FILE_PRINT, kSeparator,      ID_SWITCH_LANGUAGE};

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
    ID_EDIT_SORT_FREQUENCY,
    ID_EDIT_SORT_NAME,
};

}  // namespace

std::span<const MenuPopup> MainMenu() { return kMenu; }
std::span<const Accelerator> Accelerators() { return kAccelerators; }
std::span<const int> ToolbarButtons() { return kToolbar; }
std::span<const int> ChannelCommands() { return kChannelCommands; }

}  // namespace res
