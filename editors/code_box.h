#pragma once
// The tone box: a drop-down list of tones that also takes a typed tone.
// Escape puts back the text the edit started with.

#include "editors/in_place_control.h"

#include <QComboBox>

class CCodeBox : public InPlaceControl<QComboBox> {
public:
    explicit CCodeBox(QWidget* parent = nullptr);

    // Shows the box over a grid cell (`rect` in the parent's coordinates)
    // with the cell's text, all of it selected, with the focus.
    void OpenOverCell(const QString& cellText, const QRect& rect);
    // Shows `text` (at most `maxLength` characters may be typed) as the text
    // the edit starts from, with the dropped list at its entry.
    void ShowStartText(const QString& text, int maxLength);

    QString startText;

protected:
    bool TakesDecimalComma() const override { return true; }
    void HandOnFocus(bool escape) override;
};
