#pragma once
// The words of a channel list exchange as the program shows them, from the
// language file: why a file is refused, and a line per skipped row or
// warning.

#include "image/channel_csv.h"

#include <QString>

#include <vector>

// The message for a refused file ("IDS_CSV_NO_LOCATION" and its like).
QString ChannelListRefusalText(const ChannelCsvImport& result);
// "Line 7, skipped: ..." or "Line 7: ..." with the reason and the text at fault.
QString ChannelListReportLine(const CsvReportEntry& entry);
// The channels an export left out, "IDS_CSV_UNREADABLE" with their numbers.
QString ChannelListUnreadableText(const std::vector<int>& channels);
// The channels an export wrote with a tone that is no standard tone.
QString ChannelListNonStandardToneText(const std::vector<int>& channels);
// "%1 rows imported, %2 skipped, %3 warnings".
QString ChannelListSummary(const ChannelCsvImport& result);
