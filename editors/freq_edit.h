#pragma once
// The frequency edit: digits and one decimal point, in MHz ("145.12500").

#include "editors/in_place_line_edit.h"

class CFreqEdit : public InPlaceLineEdit {
public:
    explicit CFreqEdit(QWidget* parent = nullptr);

    // "0"-"9"; "." while `text` beside the selection has none; with
    // `signs`, "-" or "+" in front of an empty text (an offset); backspace;
    // Ctrl+C, Ctrl+V, Ctrl+X.
    static bool AcceptsCharacter(char32_t typed, const QString& text, bool signs = false);

    // Shows the edit over a grid cell (`rect` in the parent's coordinates)
    // holding the cell's text, all of it selected, with the focus. With
    // `signs` the entry may be an offset ("-0.6").
    void OpenOverCell(const QString& cellText, const QRect& rect, bool signs = false);
    // Whether a sign may be typed in front (an offset's direction).
    void SetAcceptsSigns(bool signs) { acceptsSigns = signs; }

protected:
    bool AcceptsCharacter(char32_t typed) const override {
        return AcceptsCharacter(typed, TextBesideSelection(*this), acceptsSigns);
    }
    bool TakesDecimalComma() const override { return true; }

private:
    bool acceptsSigns = false;
};
