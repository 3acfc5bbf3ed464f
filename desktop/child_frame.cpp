/*
 * Decides what closing an editor's frame does by finding the frame in the shared editor table, and
 * tells the main frame when one is hidden.
 */
#include "desktop/child_frame.h"

#include "editors/editor_frames.h"

void CChildFrame::OnClose() {
    EditorFrameTable& frames = EditorFrames();
    for (int index = kEditorCount - 1; index >= 0; --index) {
        if (frames[index] != this) continue;
        if (index == kChannelListEditor) {
            hide();
        } else {
            // Emptied first, so the table no longer holds the frame while it is destroyed.
            frames[index] = nullptr;
            DestroyWindow();
        }
        return;
    }
}

void CChildFrame::hideEvent(QHideEvent* event) {
    platform::CMDIChildWnd::hideEvent(event);
    if (MainFrameCalls* mainFrame = MainFrame()) mainFrame->FollowActiveFrame();
}
