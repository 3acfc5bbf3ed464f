/*
 * Turns a channel's stored values into the texts of its grid cells. The receive frequency is
 * formatted first because it also decides whether a transmit frequency is shown.
 */
#include "editors/channel_cells.h"

#include "editors/choice_entries.h"
#include "editors/lang_display.h"
#include "editors/screen_text.h"
#include "image/channel_records.h"
#include "image/value_codecs.h"

#include <string>

namespace {

// A tone as the grid shows it: no tone reads as the language's "none".
QString ToneText(const Image& image, int n, Side side) {
    const std::string tone = FormatChannelTone(image, n, side);
    return tone.empty() ? LangString("IDS_NONE") : QString::fromStdString(tone);
}

}  // namespace

QStringList OptionEntries(int column) { return ChoiceEntries(*ChannelOptionField(column)); }

QString ChannelCellText(const Image& image, int n, int column) {
    const std::string rxFrequency = FormatChannelFrequency(image, n, Side::receive);
    // Answered before the in-use test, so this column has its text for an unused channel too.
    if (column == kRxFrequencyColumn) return QString::fromStdString(rxFrequency);
    if (!IsChannelInUse(image, n)) return {};
    switch (column) {
    case kRxToneColumn: return ToneText(image, n, Side::receive);
    case kTxFrequencyColumn:
        return IsBelow136MHz(rxFrequency) ? QString()
                                          : QString::fromStdString(FormatChannelFrequency(image, n, Side::transmit));
    case kTxToneColumn: return ToneText(image, n, Side::transmit);
    case kNameColumn: return NarrowToScreen(FormatChannelName(image, n));
    // A column without a case above must have an option field, since the pointer is dereferenced
    // without a test.
    default: return ChoiceText(*ChannelOptionField(column), ChannelOption(image, n, column));
    }
}
