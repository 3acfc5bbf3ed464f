#pragma once
// The main window: menu bar, toolbar, status bar with the prompt and the
// clock, the navigation tree bar, and the client area with one child frame
// per open editor. Every command, whether from a menu, the toolbar, a
// shortcut, the navigation tree or a dropped file, runs through its one
// dispatch.

#include "desktop/command.h"
#include "editors/editor_frames.h"
#include "platform/window_timers.h"

#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <map>
#include <string>

class QLabel;
class QMdiArea;
class QMenu;
class QToolBar;
class CDchView;
struct ChannelCommandPlace;
class AppCalls;
class CTreeBar;
struct StepName;

class CMainFrame : public QMainWindow, public MainFrameCalls {
    Q_OBJECT
public:
    static constexpr int kClockTimer = 2;

    // `rows`: every command of the window, one row each.
    CMainFrame(AppCalls& app, std::span<const ::Command> rows);
    ~CMainFrame() override;

    QMdiArea& ClientArea() { return *mdiArea; }
    CTreeBar& TreeBar() { return *treeBar; }
    QToolBar& ToolBar() { return *toolBar; }
    const CTreeBar& TreeBar() const { return *treeBar; }
    const QToolBar& ToolBar() const { return *toolBar; }
    AppCalls& App() { return app; }
    // The action of a command number, or nullptr.
    QAction* Command(int id) const;

    // Runs command `id` of the command table through the dispatch.
    void RunCommand(int id);
    // The one dispatch: the open edit of every editor is stored first,
    // then `handler` runs, then the title and the command states are
    // refreshed once.
    void Dispatch(const std::function<void()>& handler);
    // A channel command on the active channel list.
    void RunChannelCommand(void (*command)(const ChannelCommandPlace&));
    void UndoOrRedo(bool undo);
    // Window > Tile: the visible frames stacked top to bottom, each the full
    // width of the client area.
    void TileHorizontally();

    void RefreshTexts() override;
    void HideAllEditors() override;
    void RebuildNavigationTree() override;
    using MainFrameCalls::ShowStatusNote;
    void ShowStatusNote(const char* key, const QStringList& arguments) override;
    void AddStatusNote(const char* key, const QStringList& arguments) override;
    QWidget* Window() override { return this; }

    // "NAME[*] - Torvia": the document's name, marked while it is modified.
    void RefreshTitle();
    // Every editor ends the edit open in it, which stores it; the keyboard
    // stays on the control it was on, unless that is a text field.
    void EndEdits();
    // Told of every change of the document: the title, the Edit commands,
    // and the note of a command's step with how to undo it.
    void OnDocumentChanged();
    // The channel list when its frame is the active one.
    CDchView* ActiveChannelView() const;
    void ShowChannelMenu(const QPoint& at) override;
    // Program > Use Demo Radio: starts or stops the simulated radio on
    // port 1, without a restart.
    void UseDemoRadio(bool use);

    void OpenEditor(int index);
    // The keyboard focus to the next (`step` 1) or previous (-1) of the
    // panes: the navigation tree, the open editor, the status bar's note.
    void MoveFocusToPane(int step);
    void RetitleEditorFrame(int index);
    void LocaliseMenus();
    // The toolbar's switch: the next language file, round.
    void SwitchLanguage();
    // View > Language: the language file `name` ("lang_cn"), kept in the
    // settings for the next start.
    void UseLanguage(const std::string& name);
    // View > Names in ... Code Page: channel names are read and stored in
    // `codePage` from now on, kept in the settings for the next start. The
    // names' bytes stay as they are.
    void UseNamesCodePage(const std::string& codePage);
    // Says which language file could not be used, and why (the texts are
    // the shipped English ones then), and with `codePageToo` which code page
    // is not known.
    void NoteSettingsProblems(bool codePageToo);
    // Enables and checks every command as its row says; Undo and Redo are
    // named after their steps.
    void UpdateCommandStates();
    void OnTimer(int id);
    // A size given from outside (the one the user left the window at) made
    // to fit the screen's work area as well, centred when it had to change.
    void KeepOnScreen();
    // The tree's selection shows the editor whose frame is active and
    // visible; none when there is no such frame.
    void FollowActiveFrame() override;
    // The clock pane's text.
    QString ClockText() const;

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void CreateCommands();
    void CreateMenus();
    void CreateToolBar();
    void CreateStatusBar();
    void CreateTreeBar();
    void RefreshRecentFiles();
    void RefreshWindowList();
    void RefreshToolTips();
    static QString StepText(const StepName& step);
    // The note of the last finished transfer, and the notices, in the
    // current language's words.
    void RelabelStatusBar();
    void ShowNote();
    // Where the keyboard enters an editor's view.
    QWidget* EntryControl(QWidget& view) const;
    // The active editor's view when the keyboard is in it.
    QWidget* FocusedView() const;
    void FocusEditor(platform::CMDIChildWnd& frame);
    // A note: its "String" key and the arguments of its text.
    using Note = std::pair<std::string, QStringList>;
    static QString NoteText(const Note& note);
    // The window at `size`, or smaller so that it fits the screen's work
    // area with its frame, centred on it.
    void PlaceOnScreen(QSize size, const QMargins& frame);
    // Places the window again once its frame can be measured.
    void FitFrameOnScreen();

    AppCalls& app;
    std::span<const ::Command> rows;
    QMdiArea* mdiArea;
    QToolBar* toolBar = nullptr;
    CTreeBar* treeBar = nullptr;
    QLabel* promptPane = nullptr;
    QLabel* clockPane = nullptr;
    QMenu* fileMenu = nullptr;
    QMenu* windowMenu = nullptr;
    QList<QAction*> recentFileActions;
    QList<QAction*> windowListActions;
    std::map<int, QAction*> commands;
    platform::CWindowTimers timers;
    // The notes in the prompt pane, each a "String" key and its arguments;
    // none for no note.
    std::vector<Note> notes;
    // The main window's size when the screen has room for it.
    QSize wantedSize{1350, 750};
    // The size PlaceOnScreen gave the window last.
    QSize placedSize;
    bool frameMeasured = false;
    // The steps of the document's history already announced.
    std::size_t announcedSteps = 0;
    // The focus when the command now running was given.
    QPointer<QWidget> focusAtCommand;
    // The control the keyboard was on last in each editor's view.
    std::vector<QPointer<QWidget>> lastControls;
};
