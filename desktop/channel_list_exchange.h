#pragma once
// File -> Import Channels (CSV) and Export Channels (CSV): the channel list
// exchanged with spreadsheets and other radio programming tools.

#include "image/memory_image.h"

#include <QString>
#include <optional>

class CTorviaDoc;
class QWidget;

// Asks for a list and shows its report; on OK, the document's image with
// the list's rows stored, for the caller to make a step of. A file that
// cannot be read or is no channel list is reported, and gives nothing.
std::optional<Image> ImportChannelList(QWidget* owner, const CTorviaDoc& doc);

// Asks for a file name and writes the channels in use to it; the name of
// the file written, or nothing when the user cancelled or the write failed
// (which is reported).
std::optional<QString> ExportChannelList(QWidget* owner, const CTorviaDoc& doc);
