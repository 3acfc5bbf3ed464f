#include "platform/mdi_child_frame.h"

#include "platform/form_view.h"

#include <QCloseEvent>
#include <QLayout>
#include <QMdiArea>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>

namespace platform {
namespace {

// A scroll area that asks for the whole form when the frame fits itself.
class FormScrollArea : public QScrollArea {
public:
    QSize sizeHint() const override {
        const int frame = 2 * frameWidth();
        return widget() ? widget()->sizeHint() + QSize(frame, frame) : QScrollArea::sizeHint();
    }
};

}  // namespace

CMDIChildWnd::CMDIChildWnd() {
    setAttribute(Qt::WA_DeleteOnClose);
    // Child frames close with Ctrl+F4 as the platform's do; Ctrl+W is left
    // to the program's own accelerators.
    if (QMenu* menu = systemMenu()) {
        for (QAction* action : menu->actions()) {
            QList<QKeySequence> keys = action->shortcuts();
            keys.removeAll(QKeySequence(Qt::CTRL | Qt::Key_W));
            action->setShortcuts(keys);
        }
    }
}

void CMDIChildWnd::SetView(CFormView* newView) {
    view = newView;
    view->SetParentFrame(this);
    connect(view, &CFormView::ParentFitRequested, this, &CMDIChildWnd::FitToView);
    auto* scroller = new FormScrollArea;
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setWidgetResizable(true);
    // The form's controls take the focus, never the frame around them; the
    // area scrolls to the control that has it.
    scroller->setFocusPolicy(Qt::NoFocus);
    scroller->setFocusProxy(view);
    scroller->setWidget(view);
    setWidget(scroller);
}

void CMDIChildWnd::FitToView() {
    resize(sizeHint());
    placePending = true;
    if (isVisible()) PlaceWhenLaidOut();
}

void CMDIChildWnd::PlaceWhenLaidOut() {
    // After what the running command still does to the main window (a
    // docking bar it shows takes room from the client area).
    QMetaObject::invokeMethod(
        this, [this] { PlaceInClientArea(); }, Qt::QueuedConnection);
}

void CMDIChildWnd::PlaceInClientArea() {
    QMdiArea* area = mdiArea();
    if (!placePending || !area || !area->isVisible() || !isVisible()) return;
    placePending = false;
    // A frame the client area maximised (as it does one opened while the
    // active frame is maximised) fills the area and keeps doing so.
    if (isMaximized()) return;
    if (QLayout* layout = area->window()->layout()) layout->activate();
    resize(sizeHint().boundedTo(area->viewport()->size()));
    move(0, 0);
    if (auto* scroller = qobject_cast<QScrollArea*>(widget())) {
        scroller->horizontalScrollBar()->setValue(scroller->horizontalScrollBar()->minimum());
        scroller->verticalScrollBar()->setValue(scroller->verticalScrollBar()->minimum());
    }
}

void CMDIChildWnd::showEvent(QShowEvent* event) {
    QMdiSubWindow::showEvent(event);
    if (placePending) PlaceWhenLaidOut();
}

void CMDIChildWnd::DestroyWindow() {
    // An open edit is stored while the view still has its document: the
    // focus would otherwise only leave it once the view is detached.
    if (view) {
        view->EndEdit();
        view->AttachDocument(nullptr);
    }
    destroying = true;
    close();
}

void CMDIChildWnd::closeEvent(QCloseEvent* event) {
    // Inside this handler a nested close() does nothing, so OnClose's
    // DestroyWindow only marks the frame and the event is accepted here.
    if (!destroying) OnClose();
    if (destroying)
        QMdiSubWindow::closeEvent(event);
    else
        event->ignore();
}

}  // namespace platform
