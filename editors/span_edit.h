#pragma once
// The number edit beside a spin button: whole numbers or tenths, stepped
// within a range, optionally wrapping and optionally showing a special text
// (such as "off") for one value. The owning view sets the range, step,
// wrapping and special value and text directly. Escape puts back the text
// last shown for a value, so the view stores nothing.

#include "editors/in_place_control.h"

#include <QLineEdit>

class CSpanEdit : public InPlaceControl<QLineEdit> {
public:
    enum TextMode { kWholeNumbers = 0, kTenths = 1 };

    explicit CSpanEdit(QWidget* parent = nullptr);

    // "0"-"9", "-" and backspace; in kTenths also "." while `text` beside the
    // selection has none.
    static bool AcceptsCharacter(char32_t typed, int textMode, const QString& text);

    // Shows `value` ("%d"), or `specialText` when `useSpecial` is set and
    // the value is `specialValue`; whole-number mode. The shown text becomes
    // `startText`, as in SetTenthsValue.
    void SetIntValue(bool useSpecial, int value);
    // Shows tenths `value` as "%d.%d", or the special text as above; tenths
    // mode.
    void SetTenthsValue(int value, bool useSpecial);
    // One step up (direction > 0) or down (< 0), or validation (0) of the
    // shown whole number; shows and returns the result.
    int StepIntValue(int direction);
    // Validates the shown number as tenths, rounded to the nearest step and
    // kept within the range; shows and returns the result in tenths.
    int ValidateTenths();

    int textMode = kWholeNumbers;
    int minValue = 0;
    int maxValue = 0;
    int stepValue = 1;
    int specialValue = 0;
    QString specialText;
    bool wrapAround = false;
    bool useSpecialText = false;
    // The text last shown for a value.
    QString startText;

protected:
    bool AcceptsCharacter(char32_t typed) const override {
        return AcceptsCharacter(typed, textMode, TextBesideSelection(*this));
    }
    bool TakesDecimalComma() const override { return textMode == kTenths; }
    void HandOnFocus(bool escape) override;

private:
    // The shown text is `specialText`, or empty, while special text is in use.
    bool ShowsSpecialOrNothing() const;
    void ShowValueText(const QString& text);
    int Step() const { return stepValue > 0 ? stepValue : 1; }
};
