#pragma once
// The status bar's word after a store whose value is not the one typed: the
// store rules (band limits, the channel step, the tone range, the name's 10
// bytes, the code page) stay as they are, and the user is told what they
// made of the entry. A value stored as typed says nothing.

#include <QString>

#include <string>
#include <vector>

// A frequency typed into a channel or a band, and the one stored;
// `outsideBands` when it lay outside both bands. True when a note was said.
bool NoteFrequency(const QString& typed, const std::string& stored, bool outsideBands);
// A DTMF code typed and the one stored: what was dropped (symbols past
// the fifth, or from the first one no code can hold).
void NoteCode(const QString& typed, const std::string& stored);
// A transmit offset typed ("-0.6"): the frequency stored, worked out from the
// receive frequency `receive`.
void NoteOffset(const QString& typed, const std::string& stored, const std::string& receive);
// An offset, the FM frequency or a time with `decimals` decimals.
void NoteNumber(const QString& typed, const QString& stored, int decimals);
// A band's offset typed with its direction ("-0.6"): stored, and the
// direction with it.
void NoteBandOffset(const QString& typed, const QString& stored);
// A tone typed or chosen, and the tone stored ("" for none).
void NoteTone(const QString& typed, const std::string& stored);
// A name as typed, and as the code page's bytes the name holds now.
void NoteName(const QString& typed, const std::string& stored);
// A channel whose new receive frequency would have put its transmit
// frequency outside both bands; `afterNote` when it follows a note of the
// same store, which stays beside it.
void NoteTransmitFollowsReceive(const QString& transmit, const std::string& receive, bool afterNote);
// The fields the image rules corrected in an image just opened or read
// (the first few by name, the rest counted), and that Undo takes it back.
void NoteCorrections(const std::vector<std::string>& fields);
