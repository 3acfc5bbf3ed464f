#include "platform/form_view.h"

#include "platform/mdi_child_frame.h"

#include <QApplication>

namespace platform {

CFormView::CFormView(const DialogTemplate& formTemplate, QWidget* parent)
    : QWidget(parent), formTemplate(formTemplate) {}

CFormView::~CFormView() { AttachDocument(nullptr); }

void CFormView::Create() {
    if (created) return;
    created = true;
    BuildControls(this, formTemplate,
                  [this](const ControlTemplate& control, QWidget* parent) { return CreateControl(control, parent); });
    formSize = MapDialogSize(formTemplate.cx, formTemplate.cy, BaseUnitsOf(font()));
    setMinimumSize(formSize);
}

void CFormView::AttachDocument(CDocument* newDocument) {
    if (document) document->RemoveView(this);
    document = newDocument;
    if (document) document->AddView(this);
}

void CFormView::EndEdit() {
    // A list dropped down from one of the view's controls holds the focus
    // for its control; closing it hands the focus back first.
    while (QWidget* popup = QApplication::activePopupWidget()) {
        if (!isAncestorOf(popup->parentWidget())) break;
        popup->close();
    }
    QWidget* focus = QApplication::focusWidget();
    if (focus && isAncestorOf(focus)) focus->clearFocus();
}

void CFormView::ResizeParentToFit() {
    if (CMDIChildWnd* frame = GetParentFrame()) frame->FitToView();
}

CMDIChildWnd* CFormView::GetParentFrame() const {
    for (QWidget* widget = parentWidget(); widget; widget = widget->parentWidget()) {
        if (auto* frame = qobject_cast<CMDIChildWnd*>(widget)) return frame;
    }
    return nullptr;
}

}  // namespace platform
