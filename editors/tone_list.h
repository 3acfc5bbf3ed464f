#pragma once
// The tone choices of every tone selector: the language's "no tone" text,
// the 50 CTCSS tones, then the 105 DCS codes with normal and with inverted
// polarity -- 261 entries.

class QComboBox;

void FillToneList(QComboBox& box);
