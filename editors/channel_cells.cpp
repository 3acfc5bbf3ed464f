#include "editors/channel_cells.h"

#include "editors/lang_display.h"
#include "editors/screen_text.h"
#include "image/channel_records.h"
#include "image/option_lists.h"
#include "image/value_codecs.h"

#include <string>

namespace {

// How the list columns 5-13 name their stored values.
enum class OptionList {
    language,       // the numbered language section, up to its first empty entry
    languageThree,  // entries 0, 1 and 2 of the language section
    noYes,          // "IDS_NO", "IDS_YES"
    signalCode,     // "1" .. "15"
    offOn,          // "IDS_OFF", "IDS_ON"
};
struct OptionColumn {
    OptionList list;
    const char* section = nullptr;
};
constexpr OptionColumn kOptionColumns[] = {
    {OptionList::language, "WN"},
    {OptionList::language, "ChEncrypt"},
    {OptionList::languageThree, "TXPOWER"},
    {OptionList::language, "PTTID"},
    {OptionList::noYes},
    {OptionList::noYes},
    {OptionList::noYes},
    {OptionList::signalCode},
    {OptionList::offOn},
};
static_assert(std::size(kOptionColumns) == kLastOptionColumn - kFirstOptionColumn + 1);

const OptionColumn& OptionColumnOf(int column) { return kOptionColumns[column - kFirstOptionColumn]; }

// The text a list column shows for a stored value.
QString OptionText(int column, int value) {
    const OptionColumn& option = OptionColumnOf(column);
    switch (option.list) {
    case OptionList::language:
    case OptionList::languageThree: return LangItem(option.section, value);
    case OptionList::noYes: return LangString(value ? "IDS_YES" : "IDS_NO");
    case OptionList::signalCode: return QString::number(value + 1);
    case OptionList::offOn: return LangString(value ? "IDS_ON" : "IDS_OFF");
    }
    return {};
}

// A tone as the grid shows it: no tone reads as the language's "none".
QString ToneText(const Image& image, int n, Side side) {
    const std::string tone = FormatChannelTone(image, n, side);
    return tone.empty() ? LangString("IDS_NONE") : QString::fromStdString(tone);
}

}  // namespace

QStringList OptionEntries(int column) {
    const OptionColumn& option = OptionColumnOf(column);
    QStringList entries;
    switch (option.list) {
    case OptionList::language:
        for (int i = 0;; ++i) {
            const QString entry = LangItem(option.section, i);
            if (entry.isEmpty()) break;
            entries.append(entry);
        }
        break;
    case OptionList::languageThree:
        for (int i = 0; i < 3; ++i) entries.append(LangItem(option.section, i));
        break;
    case OptionList::noYes: entries = {LangString("IDS_NO"), LangString("IDS_YES")}; break;
    case OptionList::signalCode:
        for (const std::string& code : SignalCodeTexts()) entries.append(QString::fromStdString(code));
        break;
    case OptionList::offOn: entries = {LangString("IDS_OFF"), LangString("IDS_ON")}; break;
    }
    return entries;
}

QString ChannelCellText(const Image& image, int n, int column) {
    const std::string rxFrequency = FormatChannelFrequency(image, n, Side::receive);
    if (column == kRxFrequencyColumn) return QString::fromStdString(rxFrequency);
    if (!IsChannelInUse(image, n)) return {};
    switch (column) {
    case kRxToneColumn: return ToneText(image, n, Side::receive);
    case kTxFrequencyColumn:
        return IsBelow136MHz(rxFrequency) ? QString()
                                          : QString::fromStdString(FormatChannelFrequency(image, n, Side::transmit));
    case kTxToneColumn: return ToneText(image, n, Side::transmit);
    case kNameColumn: return NarrowToScreen(FormatChannelName(image, n));
    default: return OptionText(column, ChannelOption(image, n, column));
    }
}
