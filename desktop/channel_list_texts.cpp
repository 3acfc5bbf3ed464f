/*
 * Turns the results of a channel list import or export into text in the language in use. Each
 * function picks a language key from the result, and Filled() puts the numbers and details into
 * that key's text. Empty lists of channels give an empty string, by which callers know that there
 * is nothing to show.
 */
#include "desktop/channel_list_texts.h"

#include "editors/lang_display.h"
#include "image/csv_texts.h"

#include <QStringList>

namespace {

// Puts the values in place of %1, %2 .. of a language text in one pass, so a
// value that holds "%2" itself stays as it is.
QString Filled(const QString& text, std::initializer_list<QString> values) {
    QString filled;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // The last character has no digit after it, so a "%" at the end gets -1 and is copied.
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
    return Filled(LangString(CsvRefusalText(result.refusal).key), {QString::number(result.refusalLine)});
}

// Filled in two steps: the detail goes into the reason, then the reason into the line as %2.
QString ChannelListReportLine(const CsvReportEntry& entry) {
    const QString reason =
        Filled(LangString(CsvProblemText(entry.issue.problem).key), {QString::fromStdString(entry.issue.detail)});
    return Filled(LangString(SkipsRow(entry.issue.problem) ? "IDS_CSV_SKIPPED" : "IDS_CSV_WARNING"),
                  {QString::number(entry.line), reason});
}

QString ChannelListSummary(const ChannelCsvImport& result) {
    return Filled(LangString("IDS_CSV_SUMMARY"), {QString::number(result.imported), QString::number(result.skipped),
                                                  QString::number(result.warnings)});
}

QString ChannelListExportProblems(const ChannelCsvExport& list) {
    QStringList problems;
    if (!list.unreadableChannels.empty()) problems << ChannelsText("IDS_CSV_UNREADABLE", list.unreadableChannels);
    if (!list.nonStandardToneChannels.empty()) {
        problems << ChannelsText("IDS_CSV_EXPORT_NOT_STANDARD", list.nonStandardToneChannels);
    }
    if (!list.unnamedValueChannels.empty()) {
        problems << ChannelsText("IDS_CSV_EXPORT_UNNAMED", list.unnamedValueChannels);
    }
    return problems.join(u'\n');
}

QString ChannelListUnlistedText(const ChannelCsvImport& result, bool replacing) {
    if (result.unlistedChannels.empty()) return {};
    // The channels 3 and 7 appear in the text as "3, 7".
    return ChannelsText(replacing ? "IDS_CSV_UNLISTED_CLEARED" : "IDS_CSV_UNLISTED_KEPT", result.unlistedChannels);
}
