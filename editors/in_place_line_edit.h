#pragma once
// What the frequency and name edits share: the text the edit started with
// (the cell's text when it opens over a grid cell, else the text it held
// when it got the focus), which Escape puts back before the focus moves on,
// so the owning view stores nothing new.

#include "editors/in_place_control.h"

#include <QLineEdit>

class InPlaceLineEdit : public InPlaceControl<QLineEdit> {
public:
    using InPlaceControl<QLineEdit>::InPlaceControl;

    // Shows the edit over a grid cell (`rect` in the parent's coordinates)
    // holding the cell's text, all of it selected, with the focus.
    void OpenOverCell(const QString& cellText, const QRect& rect);

    QString startText;

protected:
    void HandOnFocus(bool escape) override;
    void focusInEvent(QFocusEvent* event) override;
};
