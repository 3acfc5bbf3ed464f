#pragma once
// Stands in for the framework's multiple-document child frame: a window in
// the main frame's client area that holds one form view (scrolled when the
// frame is smaller than the form). It offers GetActiveView, FitToView, the
// close request routed to the overridable OnClose, and DestroyWindow, which
// closes the frame as the framework does and destroys it with its view.

#include <QMdiSubWindow>

namespace platform {

class CFormView;

class CMDIChildWnd : public QMdiSubWindow {
    Q_OBJECT
public:
    CMDIChildWnd();

    void SetView(CFormView* view);
    CFormView* GetActiveView() const { return view; }
    // Sizes the frame to its form, but no larger than the client area, at
    // the area's top-left with the form scrolled to its own top-left, once
    // the frame is on the screen and the main window laid out around it.
    void FitToView();
    // Closes and destroys the frame; its view ends an open edit and leaves
    // the document at once.
    void DestroyWindow();

protected:
    // The close request (the close box, or a view asking its frame to close).
    virtual void OnClose() { DestroyWindow(); }
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void PlaceWhenLaidOut();
    void PlaceInClientArea();

    CFormView* view = nullptr;
    bool destroying = false;
    bool placePending = false;
};

}  // namespace platform
