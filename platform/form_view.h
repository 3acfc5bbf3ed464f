#pragma once
// Stands in for the framework's form view: a view whose face is a dialog
// template, created as the one view of a child frame. It offers Create (the
// controls of the template, in template order), the document it is attached
// to, OnInitialUpdate (run once when its frame is first shown; by default
// OnUpdate), OnUpdate (every update of the document's views),
// ResizeParentToFit and GetParentFrame.

#include "platform/dialog_builder.h"
#include "platform/document.h"

#include <QWidget>

#include <type_traits>
#include <utility>

namespace platform {

class CMDIChildWnd;

class CFormView : public QWidget, public CDocumentView {
    Q_OBJECT
public:
    explicit CFormView(const DialogTemplate& formTemplate, QWidget* parent = nullptr);
    ~CFormView() override;

    // Creates the controls, once.
    void Create();

    // Registers the view with `document` (nullptr detaches it).
    void AttachDocument(CDocument* document);
    CDocument* GetDocument() const { return document; }

    // Ends an edit open in one of the view's controls as a loss of focus
    // ends it (a typed value is stored through the document): an open
    // drop-down list closes first, then the control gives up the focus.
    // Called before the view leaves its document or its frame closes.
    void EndEdit();

    virtual void OnInitialUpdate() { OnUpdate(); }
    void OnUpdate() override {}

    // Sizes the parent frame so the whole form shows, growing or shrinking it.
    void ResizeParentToFit() { emit ParentFitRequested(); }
    // The frame that holds the view; nullptr while none does.
    CMDIChildWnd* GetParentFrame() const { return parentFrame; }
    // Called by the frame that takes the view.
    void SetParentFrame(CMDIChildWnd* frame) { parentFrame = frame; }

    int TemplateId() const { return formTemplate.id; }
    // The size of the form as its template lays it out.
    QSize sizeHint() const override { return formSize; }

signals:
    // The frame holding the view sizes itself to the form.
    void ParentFitRequested();

protected:
    // `handler` run only while the view is attached to a document: a
    // control that reports a change while its window is taken apart stores
    // nothing. A signal's arguments the handler does not take are dropped.
    template <class Handler>
    auto WhileAttached(Handler handler) {
        return [this, handler](auto&&... arguments) {
            if (!document) return;
            if constexpr (std::is_invocable_v<Handler, decltype(arguments)...>)
                handler(std::forward<decltype(arguments)>(arguments)...);
            else
                handler();
        };
    }

    // The size the form needs when it lays its controls out otherwise than
    // its template.
    void SetFormSize(QSize size);

    // Supplies a control of the view's own class; nullptr for the standard one.
    virtual QWidget* CreateControl(const ControlTemplate&, QWidget*) { return nullptr; }

    // Tab and Shift+Tab go round the form's own controls, as in a dialog,
    // never out to the frame around it.
    bool focusNextPrevChild(bool next) override;

private:
    const DialogTemplate& formTemplate;
    CDocument* document = nullptr;
    CMDIChildWnd* parentFrame = nullptr;
    bool created = false;
    QSize formSize;
};

// The controls within `container` that take the focus themselves, in Tab
// order: shown, enabled, taking Tab; a control that passes its focus on is
// reached through the one it passes it to.
QList<QWidget*> TabControls(const QWidget& container);

}  // namespace platform
