#pragma once
// Captions of a dialog or form view from section "Resource" of the language
// file: the window's own caption from the dialog number (also when empty),
// and each direct child's caption from its control number when the language
// file has a text for it (unnumbered statics and group boxes all look up -1).
// A dialog is described by its labels that name no control, for screen
// readers.

class QWidget;

void ApplyLangToDialog(QWidget* window, int dialogNumber);
