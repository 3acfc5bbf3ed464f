#include "desktop/channel_list_texts.h"

#include "editors/lang_display.h"

#include <QStringList>

namespace {

// The language key of each problem; its text takes the text at fault as %1.
const char* ProblemKey(CsvProblem problem) {
    switch (problem) {
    case CsvProblem::badLocation: return "IDS_CSV_BAD_LOCATION";
    case CsvProblem::duplicateLocation: return "IDS_CSV_DUPLICATE_LOCATION";
    case CsvProblem::noFreeChannel: return "IDS_CSV_NO_FREE_CHANNEL";
    case CsvProblem::pastLastChannel: return "IDS_CSV_PAST_LAST_CHANNEL";
    case CsvProblem::badFrequency: return "IDS_CSV_BAD_FREQUENCY";
    case CsvProblem::outsideBands: return "IDS_CSV_OUTSIDE_BANDS";
    case CsvProblem::badDuplex: return "IDS_CSV_BAD_DUPLEX";
    case CsvProblem::badOffset: return "IDS_CSV_BAD_OFFSET";
    case CsvProblem::transmitOutsideBands: return "IDS_CSV_TX_OUTSIDE_BANDS";
    case CsvProblem::badTone: return "IDS_CSV_BAD_TONE";
    case CsvProblem::toneNotRepresentable: return "IDS_CSV_TONE_NOT_REPRESENTABLE";
    case CsvProblem::badMode: return "IDS_CSV_BAD_MODE";
    case CsvProblem::nameCharacterReplaced: return "IDS_CSV_NAME_REPLACED";
    case CsvProblem::nameControlReplaced: return "IDS_CSV_NAME_CONTROL";
    case CsvProblem::nameFirstByteReplaced: return "IDS_CSV_NAME_FIRST_BYTE";
    case CsvProblem::nameCut: return "IDS_CSV_NAME_CUT";
    case CsvProblem::unknownPower: return "IDS_CSV_UNKNOWN_POWER";
    case CsvProblem::unknownSkip: return "IDS_CSV_UNKNOWN_SKIP";
    case CsvProblem::frequencyMoved: return "IDS_CSV_FREQUENCY_MOVED";
    case CsvProblem::transmitRemoved: return "IDS_CSV_TX_REMOVED";
    case CsvProblem::transmitMoved: return "IDS_CSV_TX_MOVED";
    case CsvProblem::toneNotStandard: return "IDS_CSV_TONE_NOT_STANDARD";
    case CsvProblem::crossModeAssumed: return "IDS_CSV_CROSS_MODE_ASSUMED";
    case CsvProblem::readInCodePage: return "IDS_CSV_CODE_PAGE";
    }
    return "";
}

// The language key of each refusal; its text takes the line as %1.
const char* RefusalKey(CsvRefusal refusal) {
    switch (refusal) {
    case CsvRefusal::none: return "";
    case CsvRefusal::notText: return "IDS_CSV_NOT_TEXT";
    case CsvRefusal::unclosedQuote: return "IDS_CSV_UNCLOSED_QUOTE";
    case CsvRefusal::empty: return "IDS_CSV_EMPTY";
    case CsvRefusal::noLocationColumn: return "IDS_CSV_NO_LOCATION";
    case CsvRefusal::noFrequencyColumn: return "IDS_CSV_NO_FREQUENCY";
    case CsvRefusal::tooManyRows: return "IDS_CSV_TOO_MANY_ROWS";
    }
    return "";
}

// Puts the values in place of %1, %2 .. of a language text in one pass, so a
// value that holds "%2" itself stays as it is.
QString Filled(const QString& text, std::initializer_list<QString> values) {
    QString filled;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype number = i + 1 < text.size() ? text[i + 1].digitValue() : -1;
        if (text[i] == u'%' && number >= 1 && number <= static_cast<qsizetype>(values.size())) {
            filled += values.begin()[number - 1];
            ++i;
        } else {
            filled += text[i];
        }
    }
    return filled;
}

// The text of `key` with the channel numbers as %1.
QString ChannelsText(const char* key, const std::vector<int>& channels) {
    QStringList numbers;
    for (const int channel : channels) numbers.append(QString::number(channel));
    return Filled(LangString(key), {numbers.join(QStringLiteral(", "))});
}

}  // namespace

QString ChannelListRefusalText(const ChannelCsvImport& result) {
    return Filled(LangString(RefusalKey(result.refusal)), {QString::number(result.refusalLine)});
}

QString ChannelListReportLine(const CsvReportEntry& entry) {
    const QString reason =
        Filled(LangString(ProblemKey(entry.issue.problem)), {QString::fromStdString(entry.issue.detail)});
    return Filled(LangString(SkipsRow(entry.issue.problem) ? "IDS_CSV_SKIPPED" : "IDS_CSV_WARNING"),
                  {QString::number(entry.line), reason});
}

QString ChannelListSummary(const ChannelCsvImport& result) {
    return Filled(LangString("IDS_CSV_SUMMARY"), {QString::number(result.imported), QString::number(result.skipped),
                                                  QString::number(result.warnings)});
}

QString ChannelListUnreadableText(const std::vector<int>& channels) {
    return ChannelsText("IDS_CSV_UNREADABLE", channels);
}

QString ChannelListNonStandardToneText(const std::vector<int>& channels) {
    return ChannelsText("IDS_CSV_EXPORT_NOT_STANDARD", channels);
}
