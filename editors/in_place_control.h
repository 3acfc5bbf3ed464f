#pragma once
// What the six input controls share: the character filter on typed keys,
// Enter and Escape handing the focus on to the focus target (the owner window
// when one is set, else the parent), and the owning view's loss-of-focus
// handler, where the view stores the edited value.

#include "editors/typed_character.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

#include <functional>

template <class Base>
class InPlaceControl : public Base {
public:
    using Base::Base;

    // The window that receives the focus on Enter and Escape instead of the
    // parent.
    void SetOwner(QWidget* newOwner) {
        owner = newOwner;
        ownerSet = newOwner != nullptr;
    }
    QWidget* FocusTarget() const { return ownerSet ? owner.data() : this->parentWidget(); }

    void SetKillFocusHandler(std::function<void()> handler) { killFocusHandler = std::move(handler); }

protected:
    // Whether a typed character gets into the control; refused characters
    // are dropped without a sound.
    virtual bool AcceptsCharacter(char32_t) const { return true; }
    // Enter or Escape: the control hands the focus on, which ends the edit.
    virtual void HandOnFocus(bool escape) = 0;

    void keyPressEvent(QKeyEvent* event) override {
        const int key = event->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
            HandOnFocus(key == Qt::Key_Escape);
            event->accept();
            return;
        }
        const char32_t typed = TypedCharacter(*event);
        if (typed != 0 && !AcceptsCharacter(typed)) {
            event->accept();
            return;
        }
        Base::keyPressEvent(event);
    }

    // True when the focus target exists and now has the focus.
    bool FocusToTarget() {
        QWidget* target = FocusTarget();
        if (!target) return false;
        target->setFocus(Qt::OtherFocusReason);
        return true;
    }

    // The focus target, or when that window is gone, the next window after
    // the control.
    void FocusToTargetOrNext() {
        if (FocusToTarget() || !this->parentWidget()) return;
        const QObjectList& siblings = this->parentWidget()->children();
        for (qsizetype i = siblings.indexOf(this) + 1; i < siblings.size(); ++i) {
            if (auto* next = qobject_cast<QWidget*>(siblings[i])) {
                next->setFocus(Qt::OtherFocusReason);
                return;
            }
        }
    }

    void focusOutEvent(QFocusEvent* event) override {
        Base::focusOutEvent(event);
        // A drop-down list or a context menu opening keeps the edit going:
        // the control loses the focus to the popup and gets it back when the
        // popup closes.
        const bool toPopup = event->reason() == Qt::PopupFocusReason || QApplication::activePopupWidget();
        if (!toPopup && killFocusHandler) killFocusHandler();
    }

private:
    QPointer<QWidget> owner;
    bool ownerSet = false;
    std::function<void()> killFocusHandler;
};
