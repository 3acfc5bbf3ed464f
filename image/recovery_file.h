#pragma once
// Unsaved work kept for after a crash: while the document is modified, its
// image and the file it belongs to are kept in a recovery file of this
// process in the user's state folder, replaced through the safe writer. The
// file names its process, so that a program starting later offers only the
// work of a process that no longer runs, and two programs running at once
// never take each other's file.

#include "image/image_fields.h"
#include "image/memory_image.h"
#include "image/torvia_doc.h"
#include "platform/process_identity.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

// $XDG_STATE_HOME/torvia/recovery, ~/.local/state/... by default.
std::filesystem::path RecoveryFolder();

struct RecoveryRecord {
    platform::ProcessIdentity owner;
    std::int64_t writtenAt = 0;  // seconds since the epoch
    // The document's file, absolute with every link resolved, so that the
    // work goes back to it wherever the next program starts; "" for a
    // document never saved.
    std::string documentPath;
    // What that file held when the document was opened or saved: a change
    // another program made since is asked about before Save replaces it.
    std::optional<CTorviaDoc::FileStamp> fileStamp;
    bool readFromRadio = false;
    Image image{};
};

// The record of the document's unsaved work now, by process `owner`.
RecoveryRecord RecordOfWork(const CTorviaDoc& document, const platform::ProcessIdentity& owner);

// What the work changed: against its file as the file is now, or against a
// new radio's image for a document never saved. Nothing for work read from
// a radio and never saved, or whose file cannot be read.
std::optional<ChangeCounts> ChangesOfWork(const RecoveryRecord& record);

// The bytes of a recovery file, and back. Decoding fails on a file that is
// cut short, longer, or whose image does not match its check sum.
std::string EncodeRecovery(const RecoveryRecord& record);
bool DecodeRecovery(std::string_view bytes, RecoveryRecord& record);

// The recovery file of the process `owner`.
std::filesystem::path RecoveryFileOf(const platform::ProcessIdentity& owner);

// Writes (or replaces) this process's recovery file in `folder`.
bool WriteRecoveryFile(const std::filesystem::path& folder, const RecoveryRecord& record, std::error_code& error);

// A recovery file left by a process that no longer runs, or one that
// cannot be read as one (`error` says why; it is kept for the user).
struct LeftRecovery {
    std::filesystem::path path;
    RecoveryRecord record;
    std::error_code error;
};

// The recovery files in `folder` whose process has ended, oldest first.
std::vector<LeftRecovery> FindLeftRecoveries(const std::filesystem::path& folder);
