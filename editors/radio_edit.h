#pragma once
// The DTMF edit: decimal digits, or the sixteen DTMF symbols. Escape puts
// back the text the edit was last shown with, so the view stores nothing.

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

    // Shows a stored value; it is also the text Escape puts back.
    void ShowText(const QString& text);
    // Shows the edit over a grid cell (`rect` in the parent's coordinates)
    // holding the cell's text, all of it selected, with the focus.
    void OpenOverCell(const QString& cellText, const QRect& rect);

    int charSet = kDigits;
    QString startText;

protected:
    bool AcceptsCharacter(char32_t typed) const override { return AcceptsCharacter(typed, charSet); }
    void HandOnFocus(bool escape) override;
    // The right mouse button does nothing here, and no context menu opens.
    void mousePressEvent(QMouseEvent* event) override;

private:
    QValidator* upperCaseValidator;
};
