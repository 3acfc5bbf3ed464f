/*
 * Holds the single table of editor frames and the main frame pointer, to which open requests are
 * posted, or dropped while unset.
 */
#include "editors/editor_frames.h"

#include <QCoreApplication>
#include <QWidget>

namespace {
MainFrameCalls* mainFrame = nullptr;
}

EditorFrameTable& EditorFrames() {
    static EditorFrameTable frames;
    return frames;
}

void PostOpenEditor(int index) {
    if (mainFrame) QCoreApplication::postEvent(mainFrame->Window(), new OpenEditorEvent(index));
}

MainFrameCalls* MainFrame() { return mainFrame; }
void SetMainFrame(MainFrameCalls* frame) { mainFrame = frame; }
