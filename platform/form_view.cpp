#include "platform/form_view.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>

namespace platform {
namespace {

// Lists change by the mouse wheel only while they have the
// focus; otherwise the wheel goes on to the form, which scrolls. A user
// scrolling a long form must not change a radio setting on the way.
class WheelOnlyWithFocus : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* control = qobject_cast<QWidget*>(watched);
        if (event->type() != QEvent::Wheel || !control || control->hasFocus()) return false;
        for (QWidget* outer = control->parentWidget(); outer; outer = outer->parentWidget()) {
            if (auto* area = qobject_cast<QAbstractScrollArea*>(outer)) {
                QCoreApplication::sendEvent(area->viewport(), event);
                break;
            }
        }
        return true;
    }
};

}  // namespace

CFormView::CFormView(const DialogTemplate& formTemplate, QWidget* parent)
    : QWidget(parent), formTemplate(formTemplate) {}

CFormView::~CFormView() { AttachDocument(nullptr); }

void CFormView::Create() {
    if (created) return;
    created = true;
    BuildControls(this, formTemplate,
                  [this](const ControlTemplate& control, QWidget* parent) { return CreateControl(control, parent); });
    auto* wheelFilter = new WheelOnlyWithFocus(this);
    for (QWidget* control : findChildren<QWidget*>()) {
        if (!qobject_cast<QComboBox*>(control)) continue;
        control->setFocusPolicy(Qt::StrongFocus);
        control->installEventFilter(wheelFilter);
    }
    formSize = MapDialogSize(formTemplate.cx, formTemplate.cy, BaseUnitsOf(font()));
    setMinimumSize(formSize);
}

QList<QWidget*> TabControls(const QWidget& container) {
    QList<QWidget*> controls;
    for (QWidget* control = container.nextInFocusChain(); control != &container;
         control = control->nextInFocusChain()) {
        if (container.isAncestorOf(control) && control->isVisible() && control->isEnabled() &&
            !control->focusProxy() && (control->focusPolicy() & Qt::TabFocus))
            controls.append(control);
    }
    return controls;
}

bool CFormView::focusNextPrevChild(bool next) {
    const QList<QWidget*> controls = TabControls(*this);
    if (controls.isEmpty()) return QWidget::focusNextPrevChild(next);
    const qsizetype at = controls.indexOf(QApplication::focusWidget());
    const qsizetype count = controls.size();
    const qsizetype to = at < 0 ? (next ? 0 : count - 1) : ((at + (next ? 1 : -1)) % count + count) % count;
    controls[to]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void CFormView::SetFormSize(QSize size) {
    formSize = size;
    setMinimumSize(formSize);
    updateGeometry();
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

}  // namespace platform
