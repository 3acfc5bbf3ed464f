/*
 * Builds the frame and view that show a document in two stages, with the frame hidden in between,
 * so the caller can store the document before the view first reads it. An empty factory or one
 * that returns null ends in a null frame.
 */
#include "platform/doc_template.h"

#include "platform/form_view.h"
#include "platform/mdi_child_frame.h"

#include <QMdiArea>

namespace platform {

CMultiDocTemplate::CMultiDocTemplate(FrameFactory makeFrame, ViewFactory makeView, QString frameTitle)
    : makeFrame(std::move(makeFrame)), makeView(std::move(makeView)), frameTitle(std::move(frameTitle)) {}

CMDIChildWnd* CMultiDocTemplate::CreateNewFrame(CDocument& document, QMdiArea& area) const {
    CMDIChildWnd* frame = makeFrame ? makeFrame() : nullptr;
    if (!frame) return nullptr;
    CFormView* view = makeView ? makeView() : nullptr;
    if (!view) {
        // The area does not own the frame yet, so it has to be deleted here.
        delete frame;
        return nullptr;
    }
    view->Create();
    frame->SetView(view);
    frame->setWindowTitle(frameTitle);
    area.addSubWindow(frame);
    frame->hide();
    view->AttachDocument(&document);
    return frame;
}

void CMultiDocTemplate::InitialUpdateFrame(CMDIChildWnd& frame) const {
    if (CFormView* view = frame.GetActiveView()) view->OnInitialUpdate();
    frame.show();
    if (QMdiArea* area = frame.mdiArea()) area->setActiveSubWindow(&frame);
}

}  // namespace platform
