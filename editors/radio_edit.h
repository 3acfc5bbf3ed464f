#pragma once
// The DTMF edit: decimal digits, or the sixteen DTMF symbols.

#include "editors/in_place_control.h"

#include <QLineEdit>

class QValidator;

class CRadioEdit : public InPlaceControl<QLineEdit> {
public:
    enum CharSet { kDigits = 0, kDtmfSymbols = 1 };

    explicit CRadioEdit(QWidget* parent = nullptr);

    // kDigits: "0"-"9" and backspace. kDtmfSymbols: also "A"-"D", "a"-"d",
    // "*" and "#".
    static bool AcceptsCharacter(char32_t typed, int charSet);

    // The edit box's upper-case style: letters typed or pasted arrive in
    // upper case.
    void SetUpperCase(bool upperCase);

    int charSet = kDigits;

protected:
    bool AcceptsCharacter(char32_t typed) const override { return AcceptsCharacter(typed, charSet); }
    void HandOnFocus(bool) override { FocusToTargetOrNext(); }
    // The right mouse button does nothing here, and no context menu opens.
    void mousePressEvent(QMouseEvent* event) override;

private:
    QValidator* upperCaseValidator;
};
