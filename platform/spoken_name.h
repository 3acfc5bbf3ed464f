#pragma once
// How screen readers name the controls: a caption spoken without its
// mnemonic, and a name for a control that no label of its form names.

#include <QString>

class QWidget;

namespace platform {

// A caption as a screen reader should say it: without the mnemonic marks
// ("Save &As..." is "Save As...", "打开(&O)" is "打开").
QString SpokenText(const QString& caption);

// Names `control` for screen readers where no label stands beside it (an
// editor over a grid cell, a value its check box names). Qt on this system
// speaks a combo box by its value and by the label whose buddy it is, never
// by an accessible name; a combo box therefore gets a label of its own,
// never shown, that says the name.
void SetSpokenName(QWidget& control, const QString& name);

// Labels of `window` that read alike (band A's and band B's "RX
// Frequency") are told apart by the title of the group box each stands in:
// the label and the control it names are read "Band A: RX Frequency".
// Called again after the texts change.
void TellApartAlikeLabels(QWidget& window);

// The texts of the labels of the dialog `window` that name no control and
// that a screen reader opening the dialog passes over, as the dialog's
// description, which it reads: it reads such a label only when it holds
// three words or more ("Press OK to start."), which a text written without
// spaces ("按“确定”开始。") never does. Called again after the texts change.
void DescribeByLabels(QWidget& window);

// The buttons of `window` named by their own words without the mnemonic,
// as a label names a control ("打开(&O)" is read "打开", not "打开(O)").
void SpeakButtonsByText(QWidget& window);

}  // namespace platform
