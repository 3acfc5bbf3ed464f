#pragma once
// The three editors and the table of their open child frames, and the calls
// other windows make on the main frame: opening an editor (the posted
// WM_OPEN_EDITOR message), RefreshTexts, HideAllEditors,
// RebuildNavigationTree, status notes and the channel list's context menu.

#include "platform/mdi_child_frame.h"

#include <QEvent>
#include <QPoint>
#include <QPointer>
#include <QStringList>
#include <array>

enum EditorIndex { kChannelListEditor = 0, kSettingsEditor = 1, kDtmfEditor = 2 };
inline constexpr int kEditorCount = 3;

// Entry i: the child frame of editor i, or empty. An entry empties itself
// when its frame is destroyed.
using EditorFrameTable = std::array<QPointer<platform::CMDIChildWnd>, kEditorCount>;
EditorFrameTable& EditorFrames();

// The platform's first user message number plus 1000.
inline constexpr int WM_OPEN_EDITOR = 2024;

class OpenEditorEvent : public QEvent {
public:
    explicit OpenEditorEvent(int lParam) : QEvent(static_cast<QEvent::Type>(WM_OPEN_EDITOR)), lParam(lParam) {}
    int EditorIndex() const { return lParam & 0xFFFF; }

private:
    int lParam;
};

// Posts WM_OPEN_EDITOR with `index` to the main frame; handled once the
// event loop runs.
void PostOpenEditor(int index);

class MainFrameCalls {
public:
    virtual void RefreshTexts() = 0;
    virtual void HideAllEditors() = 0;
    virtual void RebuildNavigationTree() = 0;
    // Says in the status bar, in the words of the language's "String" key
    // `key` (nullptr: nothing) with its %1, %2, ... filled in from
    // `arguments`, what has just finished; the note stays until the next one
    // and follows a language switch.
    virtual void ShowStatusNote(const char* key, const QStringList& arguments) = 0;
    void ShowStatusNote(const char* key) { ShowStatusNote(key, {}); }
    // A note said after the one shown, which stays: what else a store did.
    virtual void AddStatusNote(const char* key, const QStringList& arguments) { ShowStatusNote(key, arguments); }
    virtual QWidget* Window() = 0;
    // The menu of the Edit commands on channels, at `at` in screen
    // coordinates.
    virtual void ShowChannelMenu(const QPoint& at) = 0;
    // The navigation tree's selection follows the active, visible frame.
    virtual void FollowActiveFrame() = 0;

protected:
    ~MainFrameCalls() = default;
};

// The application's main frame, or nullptr before it exists.
MainFrameCalls* MainFrame();
void SetMainFrame(MainFrameCalls* frame);
