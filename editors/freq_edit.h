#pragma once
// The frequency edit: digits and one decimal point, in MHz ("145.12500").

#include "editors/in_place_line_edit.h"

class CFreqEdit : public InPlaceLineEdit {
public:
    explicit CFreqEdit(QWidget* parent = nullptr);

    // "0"-"9"; "." while `text` beside the selection has none; backspace;
    // Ctrl+C, Ctrl+V, Ctrl+X.
    static bool AcceptsCharacter(char32_t typed, const QString& text);

    // Shows the edit over a grid cell (`rect` in the parent's coordinates)
    // holding the cell's text, all of it selected, with the focus.
    void OpenOverCell(const QString& cellText, const QRect& rect);

protected:
    bool AcceptsCharacter(char32_t typed) const override { return AcceptsCharacter(typed, TextBesideSelection(*this)); }
    bool TakesDecimalComma() const override { return true; }
};
