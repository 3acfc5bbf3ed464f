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
// What an export says about its channels, a line per kind: those left out,
// those written with a tone that is no standard tone, those with a value
// the list has no word for. Empty when there is nothing to say.
QString ChannelListExportProblems(const ChannelCsvExport& list);
// The channels in use a list read by Location does not name: kept, or
// cleared when `replacing`. Empty when there are none.
QString ChannelListUnlistedText(const ChannelCsvImport& result, bool replacing);
// "%1 rows imported, %2 skipped, %3 warnings".
QString ChannelListSummary(const ChannelCsvImport& result);
