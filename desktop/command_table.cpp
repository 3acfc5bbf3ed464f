/*
 * Holds the constant table behind the main window's commands, and the small functions its rows
 * point at. A row ties an identifier, caption, language key, shortcuts and icon to a handler, and
 * may add one predicate for whether the command is enabled and another for whether it is marked as
 * on. Handlers and predicates receive nothing but the frame, so whatever else they need, such as
 * an index, a step or a language, is baked in as a template argument. State is asked for at each
 * call from the frame, the application object, the current document or AppConfig; nothing is
 * stored here.
 */
#include "desktop/command_table.h"

#include "core/app_config.h"
#include "desktop/app_calls.h"
#include "desktop/channel_commands.h"
#include "desktop/demo_radio.h"
#include "desktop/main_frame.h"
#include "desktop/tree_bar.h"
#include "editors/current_document.h"
#include "link/radio_link.h"
#include "platform/code_page.h"
#include "platform/recent_file_list.h"
#include "res/main_menu.h"

#include <QMdiArea>
#include <QStatusBar>
#include <QToolBar>

#include <algorithm>
#include <filesystem>

namespace {

using namespace res;

// The frame is not used: one program-wide setting answers, and an open document is not asked for.
// Rows that only read the document, such as Print and Export, use this too, so they are disabled
// together with the editing commands.
bool Editing(const CMainFrame&) { return AppConfig::editingEnabled; }
bool CanUndo(const CMainFrame&) {
    // The order matters: CurrentDocument() may be null, so it is tested before its history is
    // reached.
    return AppConfig::editingEnabled && CurrentDocument() && CurrentDocument()->History().NextUndo();
}
bool CanRedo(const CMainFrame&) {
    return AppConfig::editingEnabled && CurrentDocument() && CurrentDocument()->History().NextRedo();
}
bool OnChannelList(const CMainFrame& frame) {
    // All three are needed, so the rows from Cut to Find Previous are off while another editor is
    // in front. That includes Copy and Find, although they change no channel.
    return AppConfig::editingEnabled && CurrentDocument() && frame.ActiveChannelView();
}

// A command the application object carries out.
template <auto handler>
void OnApp(CMainFrame& frame) {
    (frame.App().*handler)();
}

// The table has four fixed rows for recent files, whatever the length of the list.
template <int entry>
void OpenRecent(CMainFrame& frame) {
    const QStringList& files = frame.App().RecentFiles().Files();
    // The row may stand for a file that is not there. With two recent files, OpenRecent<1> opens
    // the second, while OpenRecent<2> finds 2 < 2 false and does nothing.
    if (entry < files.size()) frame.App().OpenRecentFile(files[entry]);
}

// Channel commands take a ChannelCommandPlace and not a frame, so they cannot stand in a row
// directly; the frame is handed the command to run.
template <void (*command)(const ChannelCommandPlace&)>
void OnChannels(CMainFrame& frame) {
    frame.RunChannelCommand(command);
}

// The index is a place in the editor table, which main.cpp fills in the order channel list,
// settings, DTMF. The two orders must be kept the same.
template <int index>
void OpenEditor(CMainFrame& frame) {
    frame.OpenEditor(index);
}

// The step is 1 for F6 and -1 for Shift+F6, so one handler serves both directions.
template <int step>
void MoveToPane(CMainFrame& frame) {
    frame.MoveFocusToPane(step);
}

// Closing the frame sends it a close event, which it can refuse. Quitting the application directly
// would pass that by.
void Exit(CMainFrame& frame) { frame.close(); }
// The flag chooses the direction: true undoes, false redoes.
void Undo(CMainFrame& frame) { frame.UndoOrRedo(true); }
void Redo(CMainFrame& frame) { frame.UndoOrRedo(false); }
// Reading and writing share one dialog and differ only in the direction given to it.
void Read(CMainFrame& frame) { frame.App().RunReadWriteDialog(Direction::read); }
void Write(CMainFrame& frame) { frame.App().RunReadWriteDialog(Direction::write); }
// The radio itself is asked whether it runs, so the toggle is also right when --demo-radio started
// it before the window existed.
void ToggleDemoRadio(CMainFrame& frame) { frame.UseDemoRadio(!TheDemoRadio().Running()); }
void ToggleTreeBar(CMainFrame& frame) { frame.TreeBar().setVisible(!frame.TreeBar().isVisible()); }
void ToggleToolBar(CMainFrame& frame) { frame.ToolBar().setVisible(!frame.ToolBar().isVisible()); }
void ToggleStatusBar(CMainFrame& frame) { frame.statusBar()->setVisible(!frame.statusBar()->isVisible()); }
void SwitchLanguage(CMainFrame& frame) { frame.SwitchLanguage(); }
// A shipped language, by its file's name ("lang_en").
template <const char* name>
void UseLanguage(CMainFrame& frame) {
    frame.UseLanguage(name);
}
template <const char* name>
bool LanguagePresent(const CMainFrame&) {
    // A language whose file is missing keeps its row, but the row is disabled.
    return AppConfig::HasLanguageFile(name);
}
template <const char* name>
bool LanguageInUse(const CMainFrame&) {
    // Only the file name without folder and last extension counts, so a setting that ends in
    // "lang_de.txt" matches "lang_de". The comparison is exact, upper and lower case included.
    return std::filesystem::path(AppConfig::languageFile).stem() == name;
}
// The code page names are read and stored in.
template <const char* const* codePage>
void UseCodePage(CMainFrame& frame) {
    frame.UseNamesCodePage(*codePage);
}
template <const char* const* codePage>
bool CodePageInUse(const CMainFrame&) {
    return platform::CodePage::Name() == *codePage;
}
// A template argument may not point into a string literal, but it may be the address of a named
// constant. The rows therefore pass &kWestern or &kChinesePage, and the functions above follow
// that pointer to the name.
constexpr const char* kWestern = platform::kWesternCodePage;
constexpr const char* kChinesePage = platform::kChineseCodePage;
// Arrays for the same reason: each has an address of its own that can be a template argument. A
// language row names its array three times, for the action, the enabled state and the mark; all
// three must agree, or the mark would speak of another language than the one the row switches to.
constexpr char kEnglish[] = "lang_en";
constexpr char kChinese[] = "lang_cn";
constexpr char kGerman[] = "lang_de";
void Cascade(CMainFrame& frame) { frame.ClientArea().cascadeSubWindows(); }
void Tile(CMainFrame& frame) { frame.TileHorizontally(); }

// From here on, the predicates for the mark. They stand last in a row, after the one for the
// enabled state, so a row that has a mark but can always be used writes nullptr between handler
// and mark.
bool DemoRadioRunning(const CMainFrame&) { return TheDemoRadio().Running(); }
bool TreeBarShown(const CMainFrame& frame) { return frame.TreeBar().isVisible(); }
// isHidden() tells of the bar's own state. isVisible() would also be false whenever the main
// window itself is not shown, and the mark would be lost.
bool ToolBarShown(const CMainFrame& frame) { return !frame.ToolBar().isHidden(); }
bool StatusBarShown(const CMainFrame& frame) { return !frame.statusBar()->isHidden(); }

// Qt keeps the values from SP_CustomBase upwards for custom styles, so this is none of its
// built-in pictures. Zero could not mean "no icon", since it is a real picture, the title bar's
// menu button.
constexpr auto kNoIcon = QStyle::SP_CustomBase;

// One row a command, one line a row.
// clang-format off
constexpr Command kCommands[] = {
    // File
    {ID_FILE_NEW, "&New", "MENU_FILE_NEW", {"Ctrl+N"}, kNoIcon, OnApp<&AppCalls::OnFileNew>},
    {ID_FILE_OPEN, "&Open...", "MENU_FILE_OPEN", {"Ctrl+O"}, QStyle::SP_DialogOpenButton, OnApp<&AppCalls::OnFileOpen>},
    {ID_FILE_SAVE, "&Save", "MENU_FILE_SAVE", {"Ctrl+S"}, QStyle::SP_DialogSaveButton, OnApp<&AppCalls::OnFileSave>, Editing},
    {ID_FILE_SAVE_AS, "Save&As...", "MENU_FILE_SAVE_AS", {}, kNoIcon, OnApp<&AppCalls::OnFileSaveAs>, Editing},
    {ID_FILE_COMPARE, "&Compare with File...", "MENU_FILE_COMPARE", {}, kNoIcon, OnApp<&AppCalls::OnCompareWithFile>, Editing},
    {ID_FILE_RADIO_BACKUPS, "Radio &Backups...", "MENU_FILE_RADIO_BACKUPS", {}, kNoIcon, OnApp<&AppCalls::OnRadioBackups>},
    {ID_FILE_IMPORT_CHANNELS, "&Import Channels (CSV)...", "MENU_FILE_IMPORT_CHANNELS", {}, kNoIcon, OnApp<&AppCalls::OnImportChannels>, Editing},
    {ID_FILE_EXPORT_CHANNELS, "&Export Channels (CSV)...", "MENU_FILE_EXPORT_CHANNELS", {}, kNoIcon, OnApp<&AppCalls::OnExportChannels>, Editing},
    {ID_FILE_PRINT, "&Print...", "MENU_FILE_PRINT", {"Ctrl+P"}, QStyle::SP_FileDialogDetailedView, OnApp<&AppCalls::OnFilePrint>, Editing},
    {ID_FILE_PRINT_PREVIEW, "Print Pre&view...", "MENU_FILE_PRINT_PREVIEW", {}, kNoIcon, OnApp<&AppCalls::OnFilePrintPreview>, Editing},
    {ID_FILE_EXPORT_PDF, "Export as P&DF...", "MENU_FILE_EXPORT_PDF", {}, kNoIcon, OnApp<&AppCalls::OnExportPdf>, Editing},
    {ID_FILE_MRU_FILE1, nullptr, nullptr, {}, kNoIcon, OpenRecent<0>},
    {ID_FILE_MRU_FILE1 + 1, nullptr, nullptr, {}, kNoIcon, OpenRecent<1>},
    {ID_FILE_MRU_FILE1 + 2, nullptr, nullptr, {}, kNoIcon, OpenRecent<2>},
    {ID_FILE_MRU_FILE1 + 3, nullptr, nullptr, {}, kNoIcon, OpenRecent<3>},
    {ID_APP_EXIT, "E&xit", "MENU_APP_EXIT", {}, kNoIcon, Exit},
    // Edit
    {ID_EDIT_UNDO, "&Undo", "MENU_EDIT_UNDO", {"Ctrl+Z"}, QStyle::SP_ArrowBack, Undo, CanUndo},
    {ID_EDIT_REDO, "&Redo", "MENU_EDIT_REDO", {"Ctrl+Y", "Ctrl+Shift+Z"}, QStyle::SP_ArrowForward, Redo, CanRedo},
    {ID_EDIT_CUT, "Cu&t", "MENU_EDIT_CUT", {"Ctrl+X"}, kNoIcon, OnChannels<channel_commands::Cut>, OnChannelList},
    {ID_EDIT_COPY, "&Copy", "MENU_EDIT_COPY", {"Ctrl+C"}, kNoIcon, OnChannels<channel_commands::Copy>, OnChannelList},
    {ID_EDIT_PASTE, "&Paste", "MENU_EDIT_PASTE", {"Ctrl+V"}, kNoIcon, OnChannels<channel_commands::Paste>, OnChannelList},
    {ID_EDIT_CLEAR, "C&lear Channels", "MENU_EDIT_CLEAR", {"Del"}, kNoIcon, OnChannels<channel_commands::Clear>, OnChannelList},
    {ID_EDIT_INSERT_CHANNEL, "&Insert Empty Channel", "MENU_EDIT_INSERT_CHANNEL", {"Ins"}, kNoIcon, OnChannels<channel_commands::InsertChannel>, OnChannelList},
    {ID_EDIT_DELETE_CHANNEL, "&Delete Channels", "MENU_EDIT_DELETE_CHANNEL", {"Ctrl+Del"}, kNoIcon, OnChannels<channel_commands::DeleteChannels>, OnChannelList},
    {ID_EDIT_MOVE_UP, "M&ove Up", "MENU_EDIT_MOVE_UP", {"Alt+Up"}, kNoIcon, OnChannels<channel_commands::MoveUp>, OnChannelList},
    {ID_EDIT_MOVE_DOWN, "Move Do&wn", "MENU_EDIT_MOVE_DOWN", {"Alt+Down"}, kNoIcon, OnChannels<channel_commands::MoveDown>, OnChannelList},
    {ID_EDIT_CHANGE_SELECTED, "C&hange Selected Channels...", "MENU_EDIT_CHANGE_SELECTED", {"Ctrl+E"}, kNoIcon, OnChannels<channel_commands::ChangeSelected>, OnChannelList},
    {ID_EDIT_FILL_DOWN, "&Fill Down", "MENU_EDIT_FILL_DOWN", {"Ctrl+D"}, kNoIcon, OnChannels<channel_commands::FillDown>, OnChannelList},
    {ID_EDIT_SORT_FREQUENCY, "Sort by RX Fr&equency", "MENU_EDIT_SORT_FREQUENCY", {}, kNoIcon, OnChannels<channel_commands::SortByFrequency>, OnChannelList},
    {ID_EDIT_SORT_NAME, "Sort by &Name", "MENU_EDIT_SORT_NAME", {}, kNoIcon, OnChannels<channel_commands::SortByName>, OnChannelList},
    {ID_EDIT_FIND, "Find in Channel&s...", "MENU_EDIT_FIND", {"Ctrl+F"}, kNoIcon, OnChannels<channel_commands::Find>, OnChannelList},
    {ID_EDIT_FIND_NEXT, "Find Ne&xt", "MENU_EDIT_FIND_NEXT", {"F3"}, kNoIcon, OnChannels<channel_commands::FindNext>, OnChannelList},
    {ID_EDIT_FIND_PREVIOUS, "Find Pre&vious", "MENU_EDIT_FIND_PREVIOUS", {"Shift+F3"}, kNoIcon, OnChannels<channel_commands::FindPrevious>, OnChannelList},
    // Program
    {ID_PROGRAM_PORT, "&Communication Port", "MENU_PROGRAM_PORT", {}, kNoIcon, OnApp<&AppCalls::RunPortDialog>},
    {ID_PROGRAM_READ, "&Read from Radio", "MENU_PROGRAM_READ", {"Ctrl+R"}, QStyle::SP_ArrowDown, Read},
    {ID_PROGRAM_WRITE, "&Write to Radio", "MENU_PROGRAM_WRITE", {"Ctrl+W"}, QStyle::SP_ArrowUp, Write, Editing},
    {ID_PROGRAM_WRITE_SEVERAL, "Write to &Several Radios...", "MENU_PROGRAM_WRITE_SEVERAL", {}, kNoIcon, OnApp<&AppCalls::RunWriteSeveralDialog>, Editing},
    {ID_PROGRAM_COMPARE, "Com&pare with Radio...", "MENU_PROGRAM_COMPARE", {}, kNoIcon, OnApp<&AppCalls::RunCompareWithRadio>, Editing},
    {ID_PROGRAM_DEMO_RADIO, "Use &Demo Radio", "MENU_PROGRAM_DEMO_RADIO", {}, kNoIcon, ToggleDemoRadio, nullptr, DemoRadioRunning},
    // View
    {ID_VIEW_CHANNEL_LIST, "Channe&ls", "MENU_VIEW_CHANNEL_LIST", {"Ctrl+1"}, kNoIcon, OpenEditor<kChannelListEditor>, Editing},
    {ID_VIEW_SETTINGS, "Setti&ngs", "MENU_VIEW_SETTINGS", {"Ctrl+2"}, kNoIcon, OpenEditor<kSettingsEditor>, Editing},
    {ID_VIEW_DTMF, "&DTMF", "MENU_VIEW_DTMF", {"Ctrl+3"}, kNoIcon, OpenEditor<kDtmfEditor>, Editing},
    // F6 and Shift+F6: the navigation bar, the open editor, the status bar.
    {ID_NEXT_PANE, nullptr, nullptr, {"F6"}, kNoIcon, MoveToPane<1>},
    {ID_PREVIOUS_PANE, nullptr, nullptr, {"Shift+F6"}, kNoIcon, MoveToPane<-1>},
    {ID_VIEW_TREEBAR, "&Tree Bar", "MENU_VIEW_TREEBAR", {}, kNoIcon, ToggleTreeBar, Editing, TreeBarShown},
    {ID_VIEW_TOOLBAR, "&Toolbar", "MENU_VIEW_TOOLBAR", {}, kNoIcon, ToggleToolBar, nullptr, ToolBarShown},
    {ID_VIEW_STATUS_BAR, "&Status Bar", "MENU_VIEW_STATUS_BAR", {}, kNoIcon, ToggleStatusBar, nullptr, StatusBarShown},
    {ID_SWITCH_LANGUAGE, nullptr, nullptr, {}, QStyle::SP_BrowserReload, SwitchLanguage},
    // Each language in its own words, whatever the language in use.
    {ID_VIEW_LANGUAGE_EN, "&English", nullptr, {}, kNoIcon, UseLanguage<kEnglish>, LanguagePresent<kEnglish>, LanguageInUse<kEnglish>},
    {ID_VIEW_LANGUAGE_CN, "\u4E2D\u6587(&C)", nullptr, {}, kNoIcon, UseLanguage<kChinese>, LanguagePresent<kChinese>, LanguageInUse<kChinese>},
    {ID_VIEW_LANGUAGE_DE, "Deutsc&h", nullptr, {}, kNoIcon, UseLanguage<kGerman>, LanguagePresent<kGerman>, LanguageInUse<kGerman>},
    {ID_VIEW_CODE_PAGE_WESTERN, "Names in &Western Code Page (CP1252)", "MENU_VIEW_CODE_PAGE_WESTERN", {}, kNoIcon, UseCodePage<&kWestern>, nullptr, CodePageInUse<&kWestern>},
    {ID_VIEW_CODE_PAGE_CHINESE, "Names in Chinese Code &Page (GBK)", "MENU_VIEW_CODE_PAGE_CHINESE", {}, kNoIcon, UseCodePage<&kChinesePage>, nullptr, CodePageInUse<&kChinesePage>},
    // Window
    {ID_WINDOW_CASCADE, "&Cascade", "MENU_WINDOW_CASCADE", {}, kNoIcon, Cascade},
    {ID_WINDOW_TILE_HORZ, "&Tile", "MENU_WINDOW_TILE_HORZ", {}, kNoIcon, Tile},
    // Help
    {ID_APP_ABOUT, "&About", "MENU_APP_ABOUT", {}, kNoIcon, OnApp<&AppCalls::OnAppAbout>},
};
// clang-format on

}  // namespace

// The span views a constant array that lives as long as the program, so callers may keep pointers
// to rows. Its length comes from the array; a new row needs no count changed.
std::span<const Command> Commands() { return kCommands; }
