#pragma once
// File -> Import Channels (CSV) and Export Channels (CSV): the channel list
// exchanged with spreadsheets and other radio programming tools.

#include <QString>
#include <optional>

class CTorviaDoc;
class QWidget;

// Asks for a list, shows its report and, on OK, stores its rows into the
// document's image. True when the image changed; the caller refreshes the
// views. A file that cannot be read or is no channel list is reported and
// changes nothing.
bool ImportChannelList(QWidget* owner, CTorviaDoc& doc);

// Asks for a file name and writes the channels in use to it; the name of
// the file written, or nothing when the user cancelled or the write failed
// (which is reported).
std::optional<QString> ExportChannelList(QWidget* owner, const CTorviaDoc& doc);
