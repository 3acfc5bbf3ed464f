#pragma once
// The list box of the channel grid's choice columns. Escape goes back to the
// entry the edit started with.

#include "editors/in_place_control.h"

#include <QComboBox>

class CAddBox : public InPlaceControl<QComboBox> {
public:
    explicit CAddBox(QWidget* parent = nullptr);

    // Shows the box over a grid cell (`rect` in the parent's coordinates)
    // with the entry that reads as the cell's text selected, with the focus.
    void OpenOverCell(const QString& cellText, const QRect& rect);
    // Selects the first entry whose text equals `text` exactly; entry 0 when
    // none does.
    void SelectEntryByText(const QString& text);
    // Whether the user chose an entry since the box opened over its cell;
    // Escape takes the choice back. A stored value that no entry names
    // opens on entry 0 without being chosen.
    bool EntryChosen() const { return entryChosen; }

    QString startText;

protected:
    void HandOnFocus(bool escape) override;

private:
    bool entryChosen = false;
};
