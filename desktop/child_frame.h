#pragma once
// The frame of every editor. Its caption is only what RetitleEditorFrame
// sets. Closing the channel-list frame only hides it, so the document always
// keeps a view; closing another editor's frame destroys it and empties its
// entry of the editor table.

#include "platform/mdi_child_frame.h"

class CChildFrame : public platform::CMDIChildWnd {
    Q_OBJECT
protected:
    void OnClose() override;
    // A hidden frame is no longer the active editor.
    void hideEvent(QHideEvent* event) override;
};
