#pragma once
// The list box of the channel grid's choice columns. Escape goes back to the
// entry the edit started with.

#include "editors/in_place_control.h"

#include <QComboBox>

class CAddBox : public InPlaceControl<QComboBox> {
public:
    using InPlaceControl<QComboBox>::InPlaceControl;

    // Shows the box over a grid cell (`rect` in the parent's coordinates)
    // with the entry that reads as the cell's text selected, with the focus.
    void OpenOverCell(const QString& cellText, const QRect& rect);
    // Selects the first entry whose text equals `text` exactly; entry 0 when
    // none does.
    void SelectEntryByText(const QString& text);

    QString startText;

protected:
    void HandOnFocus(bool escape) override;
};
