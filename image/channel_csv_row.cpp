#include "image/channel_csv_row.h"

#include "image/band_limits.h"
#include "image/channel_records.h"
#include "image/tone_tables.h"
#include "image/torvia_doc.h"
#include "image/value_codecs.h"
#include "platform/code_page.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <span>
#include <utility>

namespace {

// Transmit frequencies closer than this to the receive frequency are written
// as a repeater offset, farther ones as a split.
constexpr std::int64_t kLargestOffset = 7000000;  // 70 MHz in 10 Hz units

// The tuning steps a frequency is labelled with, largest first, in 10 Hz
// units and as the column shows them.
struct TuningStep {
    std::int64_t size;
    const char* text;
};
constexpr TuningStep kTuningSteps[] = {{2500, "25.00"}, {1250, "12.50"}, {625, "6.25"}, {500, "5.00"}, {250, "2.50"}};

// What other lists call the power levels (any case).
constexpr std::pair<const char*, int> kPowerNames[] = {{"High", 0}, {"Mid", 1}, {"Middle", 1}, {"Med", 1}, {"Low", 2}};

// The placeholders of the tone columns a row does not use.
constexpr const char* kToneFreqPlaceholder = "88.5";
constexpr const char* kDcsPlaceholder = "023";
constexpr const char* kPolarityPlaceholder = "NN";
constexpr const char* kCrossModePlaceholder = "Tone->Tone";

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// The position of the column a channel field names.
std::size_t ColumnTitled(std::string_view title) {
    return static_cast<std::size_t>(std::ranges::find(kChannelCsvHeader, title) - kChannelCsvHeader.begin());
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        return lower(x) == lower(y);
    });
}

// A plain decimal number ("146.52", "5") scaled by 10^decimals; further
// decimals are cut, and `exact` tells whether they were all zero. Nullopt
// for anything else: signs, exponents, letters, an empty text.
std::optional<std::int64_t> ParseDecimal(std::string_view text, int decimals, bool& exact) {
    text = Trimmed(text);
    exact = true;
    std::int64_t value = 0;
    int digits = 0;
    int placed = -1;  // decimals taken so far, -1 before the point
    for (const char c : text) {
        // A decimal comma, as spreadsheets of many locales write it.
        if ((c == '.' || c == ',') && placed < 0) {
            placed = 0;
            continue;
        }
        if (c < '0' || c > '9') return std::nullopt;
        ++digits;
        if (placed < 0 && digits > 9) return std::nullopt;  // no frequency has that many MHz
        if (placed >= decimals) {
            exact = exact && c == '0';
            continue;
        }
        value = value * 10 + (c - '0');
        if (placed >= 0) ++placed;
    }
    if (digits == 0) return std::nullopt;
    for (int i = std::max(placed, 0); i < decimals; ++i) value *= 10;
    return value;
}

// 10 Hz units as the store operations take a frequency: "145.12500".
std::string FrequencyText(std::int64_t value) {
    char text[32];
    std::snprintf(text, sizeof text, "%lld.%05lld", static_cast<long long>(value / 100000),
                  static_cast<long long>(value % 100000));
    return text;
}

// 10 Hz units in MHz with the six decimals of the exchanged lists.
std::string MegahertzText(std::int64_t value) { return FrequencyText(value) + "0"; }

// A frequency read from the file: 10 Hz units, and whether the file gave
// more precision than that.
struct FileFrequency {
    std::int64_t value = 0;
    bool exact = true;
};
std::optional<FileFrequency> ParseMegahertz(std::string_view text) {
    bool exact = true;
    const std::optional<std::int64_t> hertz = ParseDecimal(text, 6, exact);
    if (!hertz) return std::nullopt;
    return FileFrequency{*hertz / 10, exact && *hertz % 10 == 0};
}

// A channel frequency text of the codecs whose digits are all decimal.
bool IsFrequencyText(std::string_view text) {
    return !text.empty() && std::ranges::all_of(text, [](char c) { return (c >= '0' && c <= '9') || c == '.'; });
}

// One side's tone, in the terms of the exchanged lists.
struct Tone {
    enum Kind { none, ctcss, dcs } kind = none;
    std::string value;    // "88.5" or "023"
    char polarity = 'N';  // DCS: 'N' normal, 'R' inverted
};

// From the codec text: "", "88.5", "D023N", "D023I".
Tone ToneOfText(const std::string& text) {
    if (text.empty()) return {};
    if (text.front() == 'D') return {Tone::dcs, text.substr(1, 3), text.back() == 'I' ? 'R' : 'N'};
    return {Tone::ctcss, text};
}

// Back to the codec text.
std::string ToneText(const Tone& tone) {
    switch (tone.kind) {
    case Tone::none: return {};
    case Tone::ctcss: return tone.value;
    case Tone::dcs: return "D" + tone.value + (tone.polarity == 'R' ? "I" : "N");
    }
    return {};
}

const char* CrossModeSide(Tone::Kind kind) {
    switch (kind) {
    case Tone::none: return "";
    case Tone::ctcss: return "Tone";
    case Tone::dcs: return "DTCS";
    }
    return "";
}

struct ToneColumns {
    std::string tone, rToneFreq = kToneFreqPlaceholder, cToneFreq = kToneFreqPlaceholder, dtcsCode = kDcsPlaceholder,
                      dtcsPolarity = kPolarityPlaceholder, rxDtcsCode = kDcsPlaceholder,
                      crossMode = kCrossModePlaceholder;
};

ToneColumns ToneColumnsOf(const Tone& tx, const Tone& rx) {
    ToneColumns columns;
    if (tx.kind == Tone::none && rx.kind == Tone::none) return columns;
    if (tx.kind == Tone::ctcss && rx.kind == Tone::none) {
        columns.tone = "Tone";
        columns.rToneFreq = tx.value;
    } else if (tx.kind == Tone::ctcss && rx.kind == Tone::ctcss && tx.value == rx.value) {
        columns.tone = "TSQL";
        columns.cToneFreq = rx.value;
    } else if (tx.kind == Tone::dcs && rx.kind == Tone::dcs && tx.value == rx.value) {
        columns.tone = "DTCS";
        columns.dtcsCode = tx.value;
        columns.dtcsPolarity = {tx.polarity, rx.polarity};
    } else {
        columns.tone = "Cross";
        columns.crossMode = std::string(CrossModeSide(tx.kind)) + "->" + CrossModeSide(rx.kind);
        if (tx.kind == Tone::ctcss) columns.rToneFreq = tx.value;
        if (tx.kind == Tone::dcs) {
            columns.dtcsCode = tx.value;
            columns.dtcsPolarity[0] = tx.polarity;
        }
        if (rx.kind == Tone::ctcss) columns.cToneFreq = rx.value;
        if (rx.kind == Tone::dcs) {
            columns.rxDtcsCode = rx.value;
            columns.dtcsPolarity[1] = rx.polarity;
        }
    }
    return columns;
}

const char* TuningStepText(std::int64_t frequency) {
    for (const TuningStep& step : kTuningSteps) {
        if (frequency % step.size == 0) return step.text;
    }
    return std::end(kTuningSteps)[-1].text;  // off every grid: the finest step
}

// Reading a row: the first problem that skips it ends the reading.
struct SkipRow {
    CsvIssue issue;
};

class RowReader {
public:
    RowReader(const CsvRowTexts& row, const CTorviaDoc& doc) : row(row), doc(doc) {}

    CsvChannel Read() {
        CsvChannel channel;
        ReadFrequencies(channel);
        ReadTones(channel);
        ReadOptions(channel);
        ReadName(channel);
        return channel;
    }

    std::vector<CsvIssue> warnings;

private:
    const std::optional<std::string>& Column(CsvColumn column) const { return row[static_cast<std::size_t>(column)]; }
    // A column's trimmed text; `absent` for a column the file does not have.
    std::string_view Text(CsvColumn column, std::string_view absent = {}) const {
        const std::optional<std::string>& text = Column(column);
        return text ? Trimmed(*text) : absent;
    }
    // A column the file has and that is not empty.
    bool Given(CsvColumn column) const { return !Text(column).empty(); }

    [[noreturn]] static void Skip(CsvProblem problem, std::string_view detail) {
        throw SkipRow{{problem, std::string(detail)}};
    }

    void WarnIfMoved(const FileFrequency& frequency, std::string_view fileText, CsvProblem problem) {
        const std::int64_t stored = SnapFrequency(static_cast<int>(frequency.value));
        if (!frequency.exact || stored != frequency.value) {
            warnings.push_back({problem, std::string(fileText) + " -> " + FrequencyText(stored)});
        }
    }

    void ReadFrequencies(CsvChannel& channel) {
        const std::string_view rxText = Text(CsvColumn::frequency);
        const std::optional<FileFrequency> rx = ParseMegahertz(rxText);
        if (!rx) Skip(CsvProblem::badFrequency, rxText);
        channel.rxFrequency = FrequencyText(rx->value);
        if (!InsideBands(*rx)) Skip(CsvProblem::outsideBands, rxText);

        const std::string_view duplex = Text(CsvColumn::duplex);
        const std::string_view offsetText = Text(CsvColumn::offset, "0");
        const bool plus = duplex == "+";
        const bool split = EqualsIgnoringCase(duplex, "split");
        std::optional<FileFrequency> tx;
        if (duplex.empty()) {
            tx = rx;
        } else if (plus || duplex == "-" || split) {
            const std::optional<FileFrequency> offset = ParseMegahertz(offsetText);
            if (!offset) Skip(CsvProblem::badOffset, offsetText);
            tx = split ? *offset
                       : FileFrequency{rx->value + (plus ? offset->value : -offset->value), rx->exact && offset->exact};
            if (tx->value < 0) Skip(CsvProblem::badOffset, offsetText);
        } else if (!EqualsIgnoringCase(duplex, "off")) {
            Skip(CsvProblem::badDuplex, duplex);
        }

        // The transmit frequency as the list gives it: the Offset column of
        // a split, else worked out from the receive frequency.
        const std::string txText = split ? std::string(offsetText) : tx ? MegahertzText(tx->value) : std::string();
        if (tx) {
            channel.txFrequency = FrequencyText(tx->value);
            if (!InsideBands(*tx)) Skip(CsvProblem::transmitOutsideBands, txText);
        }
        WarnIfMoved(*rx, rxText, CsvProblem::frequencyMoved);
        if (tx && IsBelow136MHz(channel.rxFrequency)) {
            warnings.push_back({CsvProblem::transmitRemoved, std::string(rxText)});
            channel.txFrequency.clear();
        } else if (tx && !duplex.empty()) {
            WarnIfMoved(*tx, txText, CsvProblem::transmitMoved);
        }
    }

    // Checked as written, before the frequency is cut to 10 Hz: 174.000009
    // lies above a 174 MHz limit as 135.999999 lies below 136.
    bool InsideBands(const FileFrequency& frequency) const {
        const auto inside = [&](std::int64_t value) {
            return CheckFrequencyRange(FrequencyText(value), doc.bandLimits) == kInsideBands;
        };
        return inside(frequency.value) && (frequency.exact || inside(frequency.value + 1));
    }

    // A CTCSS tone the radio takes, as its table writes it; one within the
    // radio's range that is no standard tone is taken as the grid takes it,
    // with a warning.
    std::string CtcssTone(std::string_view text) {
        bool exact = true;
        const std::optional<std::int64_t> tenths = ParseDecimal(text, 1, exact);
        if (!tenths || !exact || *tenths < kLowestCtcssTone || *tenths > kHighestCtcssTone) {
            Skip(CsvProblem::badTone, text);
        }
        for (const std::string_view tone : CtcssToneTable) {
            if (DecimalTextToInt(tone, 1) == *tenths) return std::string(tone);
        }
        const std::string tone = std::to_string(*tenths / 10) + "." + std::to_string(*tenths % 10);
        warnings.push_back({CsvProblem::toneNotStandard, tone});
        return tone;
    }

    // A DCS code of the radio's table, three digits.
    static std::string DcsCode(std::string_view text) {
        if (!text.empty() && text.size() <= 3 &&
            std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; })) {
            const std::string code = std::string(3 - text.size(), '0') + std::string(text);
            if (std::ranges::find(DcsCodeTable, code) != DcsCodeTable.end()) return code;
        }
        Skip(CsvProblem::badTone, text);
    }

    Tone CtcssSide(CsvColumn column) { return {Tone::ctcss, CtcssTone(Text(column, kToneFreqPlaceholder))}; }
    // `side` 0 is the transmit letter of the polarity, 1 the receive letter.
    Tone DcsSide(CsvColumn column, int side) const {
        // Lists written before the receive code had its own column use one
        // code both ways.
        const std::string_view code = column == CsvColumn::rxDtcsCode && !Column(column)
                                          ? Text(CsvColumn::dtcsCode, kDcsPlaceholder)
                                          : Text(column, kDcsPlaceholder);
        const std::string_view polarity = Text(CsvColumn::dtcsPolarity, kPolarityPlaceholder);
        const auto letter = [](char c) { return c == 'n' ? 'N' : c == 'r' ? 'R' : c; };
        if (polarity.size() != 2 ||
            std::ranges::any_of(polarity, [&](char c) { return letter(c) != 'N' && letter(c) != 'R'; })) {
            Skip(CsvProblem::badTone, polarity);
        }
        return {Tone::dcs, DcsCode(code), letter(polarity[static_cast<std::size_t>(side)])};
    }

    void ReadTones(CsvChannel& channel) {
        const std::string_view mode = Text(CsvColumn::tone);
        Tone tx, rx;
        if (mode.empty()) {
        } else if (EqualsIgnoringCase(mode, "Tone")) {
            tx = CtcssSide(CsvColumn::rToneFreq);
        } else if (EqualsIgnoringCase(mode, "TSQL")) {
            tx = rx = CtcssSide(CsvColumn::cToneFreq);
        } else if (EqualsIgnoringCase(mode, "DTCS")) {
            tx = DcsSide(CsvColumn::dtcsCode, 0);
            rx = DcsSide(CsvColumn::dtcsCode, 1);
        } else if (EqualsIgnoringCase(mode, "Cross")) {
            // Older lists have no CrossMode column; their Cross is Tone->Tone.
            const std::string_view cross = Text(CsvColumn::crossMode, kCrossModePlaceholder);
            if (!Column(CsvColumn::crossMode)) warnings.push_back({CsvProblem::crossModeAssumed, std::string(cross)});
            const std::size_t arrow = cross.find("->");
            if (arrow == std::string_view::npos || cross.size() == 2) Skip(CsvProblem::badTone, cross);
            const std::string_view txMode = cross.substr(0, arrow);
            const std::string_view rxMode = cross.substr(arrow + 2);
            if (EqualsIgnoringCase(txMode, "Tone"))
                tx = CtcssSide(CsvColumn::rToneFreq);
            else if (EqualsIgnoringCase(txMode, "DTCS"))
                tx = DcsSide(CsvColumn::dtcsCode, 0);
            else if (!txMode.empty())
                Skip(CsvProblem::badTone, cross);
            if (EqualsIgnoringCase(rxMode, "Tone"))
                rx = CtcssSide(CsvColumn::cToneFreq);
            else if (EqualsIgnoringCase(rxMode, "DTCS"))
                rx = DcsSide(CsvColumn::rxDtcsCode, 1);
            else if (!rxMode.empty())
                Skip(CsvProblem::badTone, cross);
        } else if (EqualsIgnoringCase(mode, "TSQL-R") || EqualsIgnoringCase(mode, "DTCS-R")) {
            Skip(CsvProblem::toneNotRepresentable, mode);
        } else {
            Skip(CsvProblem::badTone, mode);
        }
        channel.rxTone = ToneText(rx);
        channel.txTone = ToneText(tx);
    }

    void ReadOptions(CsvChannel& channel) {
        if (Given(CsvColumn::mode)) {
            const std::string_view mode = Text(CsvColumn::mode);
            const std::span<const std::string_view> words = ChannelRecord::bandwidth.csvWords;
            const auto found =
                std::ranges::find_if(words, [&](std::string_view m) { return EqualsIgnoringCase(mode, m); });
            if (found == words.end()) Skip(CsvProblem::badMode, mode);
            channel.bandwidth = static_cast<int>(found - words.begin());
        }
        if (Given(CsvColumn::power)) {
            const std::string_view power = Text(CsvColumn::power);
            int index = -1;
            for (const auto& [text, value] : kPowerNames) {
                if (EqualsIgnoringCase(power, text)) index = value;
            }
            if (index < 0) {
                warnings.push_back({CsvProblem::unknownPower, std::string(power)});
                index = 0;
            }
            channel.txPower = index;
        }
        if (Column(CsvColumn::skip)) {
            const std::string_view skip = Text(CsvColumn::skip);
            if (!skip.empty() && !EqualsIgnoringCase(skip, "S"))
                warnings.push_back({CsvProblem::unknownSkip, std::string(skip)});
            channel.scanAdd = EqualsIgnoringCase(skip, "S") ? 0 : 1;
        }
    }

    void ReadName(CsvChannel& channel) {
        const std::optional<std::string>& utf8 = Column(CsvColumn::name);
        if (!utf8) return;
        // A control character would reach the radio's display and every
        // terminal the name is printed on.
        std::string typed = *utf8;
        std::ranges::replace_if(
            typed, [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }, '?');
        if (typed != *utf8) warnings.push_back({CsvProblem::nameControlReplaced, *utf8});
        std::size_t replaced = 0;
        std::string name = platform::CodePage::FromUtf8(typed, replaced);
        if (replaced > 0) warnings.push_back({CsvProblem::nameCharacterReplaced, *utf8});
        // The radio reads a name that starts with 0xFF as no name at all.
        if (name.starts_with('\xFF')) {
            name.front() = '?';
            warnings.push_back({CsvProblem::nameFirstByteReplaced, *utf8});
        }
        if (name.size() > kNameBytes) {
            // Cut between characters: half a double-byte character would
            // show as a different character on the radio.
            warnings.push_back({CsvProblem::nameCut, *utf8});
            name = platform::CodePage::Cut(name, kNameBytes);
        }
        channel.name = std::move(name);
    }

    const CsvRowTexts& row;
    const CTorviaDoc& doc;
};

}  // namespace

bool SkipsRow(CsvProblem problem) { return problem < CsvProblem::nameCharacterReplaced; }

bool IsMegahertzText(std::string_view text) { return ParseMegahertz(text).has_value(); }

bool HasUnnamedListValue(const Image& image, int n) {
    return std::ranges::any_of(ChannelRecord::kFields, [&](const ChannelField* field) {
        return field->csvColumn &&
               static_cast<std::size_t>(Read(image, ChannelRecordOffset(n), *field)) >= field->csvWords.size();
    });
}

std::optional<std::vector<std::string>> ChannelCsvFields(const Image& image, int n) {
    const std::string rxText = FormatChannelFrequency(image, n, Side::receive);
    if (!IsFrequencyText(rxText)) return std::nullopt;
    const std::int64_t rx = DecimalTextToInt(rxText, 5);

    std::vector<std::string> fields(kCsvColumnCount);
    const auto set = [&](CsvColumn column, std::string text) {
        fields[static_cast<std::size_t>(column)] = std::move(text);
    };
    set(CsvColumn::location, std::to_string(n + 1));
    set(CsvColumn::name, platform::CodePage::ToUtf8(FormatChannelName(image, n)));
    set(CsvColumn::frequency, MegahertzText(rx));

    const std::string txText = FormatChannelFrequency(image, n, Side::transmit);
    const std::int64_t tx = DecimalTextToInt(txText, 5);
    if (!IsFrequencyText(txText)) {
        set(CsvColumn::duplex, "off");
        set(CsvColumn::offset, MegahertzText(0));
    } else if (tx == rx) {
        set(CsvColumn::offset, MegahertzText(0));
    } else if (tx > rx - kLargestOffset && tx < rx + kLargestOffset) {
        set(CsvColumn::duplex, tx > rx ? "+" : "-");
        set(CsvColumn::offset, MegahertzText(tx > rx ? tx - rx : rx - tx));
    } else {
        set(CsvColumn::duplex, "split");
        set(CsvColumn::offset, MegahertzText(tx));
    }

    ToneColumns tones = ToneColumnsOf(ToneOfText(FormatChannelTone(image, n, Side::transmit)),
                                      ToneOfText(FormatChannelTone(image, n, Side::receive)));
    set(CsvColumn::tone, std::move(tones.tone));
    set(CsvColumn::rToneFreq, std::move(tones.rToneFreq));
    set(CsvColumn::cToneFreq, std::move(tones.cToneFreq));
    set(CsvColumn::dtcsCode, std::move(tones.dtcsCode));
    set(CsvColumn::dtcsPolarity, std::move(tones.dtcsPolarity));
    set(CsvColumn::rxDtcsCode, std::move(tones.rxDtcsCode));
    set(CsvColumn::crossMode, std::move(tones.crossMode));

    set(CsvColumn::tStep, TuningStepText(rx));
    for (const ChannelField* field : ChannelRecord::kFields) {
        if (!field->csvColumn) continue;
        const auto value = static_cast<std::size_t>(Read(image, ChannelRecordOffset(n), *field));
        // A value beyond the words (a power index above the three the editor
        // offers) has no name in the list.
        if (value < field->csvWords.size()) {
            fields[ColumnTitled(field->csvColumn)] = std::string(field->csvWords[value]);
        }
    }
    return fields;
}

std::optional<CsvChannel> ReadCsvChannel(const CsvRowTexts& row, const CTorviaDoc& doc, std::vector<CsvIssue>& issues) {
    RowReader reader(row, doc);
    try {
        CsvChannel channel = reader.Read();
        issues.insert(issues.end(), reader.warnings.begin(), reader.warnings.end());
        return channel;
    } catch (const SkipRow& skip) {
        issues.push_back(skip.issue);
        return std::nullopt;
    }
}

void StoreCsvChannel(Image& image, int n, const CsvChannel& channel) {
    SetChannelRxFrequencyText(image, n, channel.rxFrequency);
    SetChannelTxFrequencyText(image, n, channel.txFrequency);
    SetChannelToneText(image, n, Side::receive, channel.rxTone);
    SetChannelToneText(image, n, Side::transmit, channel.txTone);
    const std::size_t record = ChannelRecordOffset(n);
    if (channel.bandwidth) Write(image, record, ChannelRecord::bandwidth, *channel.bandwidth);
    if (channel.txPower) Write(image, record, ChannelRecord::txPower, *channel.txPower);
    if (channel.scanAdd) Write(image, record, ChannelRecord::optionB, *channel.scanAdd);
    if (channel.name) SetChannelNameText(image, n, *channel.name);
}
