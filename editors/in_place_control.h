#pragma once
// What the six input controls share: the character filter on typed keys
// (Ctrl+A always selects all, and a decimal comma types the decimal point in
// the controls of numbers with decimals), Enter and Escape handing the focus
// on to the focus target (the owner window when one is set, else the parent),
// and the owning view's loss-of-focus handler, where the view stores the
// edited value. A control of a form keeps the focus after Enter and Escape.

#include "editors/typed_character.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QWidget>

#include <functional>

// The text of an edit that stays when typing replaces its selection: what a
// character filter checks a typed character against.
inline QString TextBesideSelection(const QLineEdit& edit) {
    QString rest = edit.text();
    if (edit.hasSelectedText()) rest.remove(edit.selectionStart(), edit.selectedText().size());
    return rest;
}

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

    // A control of a form, not over a grid cell: after Enter or Escape has
    // stored the value, the focus comes back with the whole text selected,
    // so the user sees where they are and Tab goes on from there.
    void SetKeepsFocus(bool keeps) { keepsFocus = keeps; }

protected:
    // Whether a typed character gets into the control; refused characters
    // are dropped without a sound.
    virtual bool AcceptsCharacter(char32_t) const { return true; }
    // Whether a typed decimal comma stands for the decimal point.
    virtual bool TakesDecimalComma() const { return false; }
    // Enter or Escape: the control hands the focus on, which ends the edit.
    virtual void HandOnFocus(bool escape) = 0;

    void keyPressEvent(QKeyEvent* event) override {
        const int key = event->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
            HandOnFocus(key == Qt::Key_Escape);
            if (keepsFocus && this->isVisible() && this->isEnabled()) this->setFocus(Qt::TabFocusReason);
            event->accept();
            return;
        }
        const char32_t typed = TypedCharacter(*event);
        if (typed == ',' && TakesDecimalComma()) {
            QKeyEvent point(event->type(), Qt::Key_Period, event->modifiers(), QStringLiteral("."),
                            event->isAutoRepeat(), static_cast<quint16>(event->count()));
            keyPressEvent(&point);
            event->accept();
            return;
        }
        if (typed != 0 && typed != ControlCode('A') && !AcceptsCharacter(typed)) {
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
    bool keepsFocus = false;
    std::function<void()> killFocusHandler;
};
