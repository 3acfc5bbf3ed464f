/*
 * Turns a document's unsaved work into one byte string, a text header followed by the raw image,
 * and back again. RecordOfWork takes the snapshot, and WriteRecoveryFile encodes it and passes it
 * to the atomic writer under a name made from the owner's identity. FindLeftRecoveries later
 * decodes the files of a folder and leaves out those whose owner still runs. The header lines have
 * a fixed order that EncodeRecovery and DecodeRecovery share, so a change to one needs the same
 * change in the other.
 */
#include "image/recovery_file.h"

#include "image/factory_content.h"
#include "platform/atomic_file.h"
#include "platform/file_error.h"
#include "platform/user_folders.h"
#include "platform/whole_file.h"

#include <algorithm>
#include <charconv>
#include <ctime>

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kMagic = "torvia recovery 2\n";
// Files of the first version name no file stamp.
constexpr std::string_view kFirstMagic = "torvia recovery 1\n";
constexpr std::string_view kExtension = ".recovery";
// The header's lines and a path of any length still stay far below this.
constexpr std::size_t kRecoveryFileLimit = kImageSize + 8192;

// FNV-1a over the image: a file damaged on the disk is told from work.
std::uint64_t CheckSum(const Image& image) {
    // The product wraps modulo 2^64, as the hash expects. Another constant here would make files
    // already written fail to decode.
    std::uint64_t sum = 14695981039346656037ull;
    for (const std::uint8_t byte : image) sum = (sum ^ byte) * 1099511628211ull;
    return sum;
}

// "key value\n" from the front of `bytes`.
bool TakeNumber(std::string_view& bytes, std::string_view key, auto& value) {
    // The size is tested before the byte after the key is read, since the key may be the last
    // thing in `bytes`.
    if (!bytes.starts_with(key) || bytes.size() <= key.size() || bytes[key.size()] != ' ') return false;
    bytes.remove_prefix(key.size() + 1);
    const auto [end, error] = std::from_chars(bytes.data(), bytes.data() + bytes.size(), value);
    // Reaching the end without a newline means the number may be cut short. With "pid 42\n" the
    // parse stops at the newline, and the last step drops three bytes, the digits and the newline.
    // On failure the key is already gone from `bytes`, so a caller has to give up.
    if (error != std::errc() || end == bytes.data() + bytes.size() || *end != '\n') return false;
    bytes.remove_prefix(static_cast<std::size_t>(end - bytes.data()) + 1);
    return true;
}

}  // namespace

fs::path RecoveryFolder() {
    const fs::path state = platform::StateFolder();
    // An empty state folder stays empty instead of turning into a relative path; WriteRecoveryFile
    // then refuses it.
    return state.empty() ? state : state / "torvia" / "recovery";
}

RecoveryRecord RecordOfWork(const CTorviaDoc& document, const platform::ProcessIdentity& owner) {
    RecoveryRecord record;
    record.owner = owner;
    record.writtenAt = static_cast<std::int64_t>(std::time(nullptr));
    if (const fs::path path = document.GetPathName(); !path.empty()) {
        std::error_code error;
        // weakly_canonical also accepts a path whose last parts don't exist, so a document whose
        // file was deleted meanwhile still gets a resolved path.
        const fs::path resolved = fs::weakly_canonical(fs::absolute(path, error), error);
        record.documentPath = (error ? path : resolved).string();
    }
    record.fileStamp = document.OpenedFile();
    record.readFromRadio = document.readFromRadio;
    record.image = document.image;
    return record;
}

std::optional<ChangeCounts> ChangesOfWork(const RecoveryRecord& record) {
    Image before{};
    std::error_code error;
    if (record.documentPath.empty()) {
        if (record.readFromRadio) return std::nullopt;
        ResetImage(before);
    } else if (!ReadImageFile(record.documentPath, before, error)) {
        return std::nullopt;
    }
    return CountChanges(before, record.image);
}

std::string EncodeRecovery(const RecoveryRecord& record) {
    std::string bytes(kMagic);
    bytes += "pid " + std::to_string(record.owner.pid) + '\n';
    bytes += "started " + std::to_string(record.owner.startTicks) + '\n';
    bytes += "written " + std::to_string(record.writtenAt) + '\n';
    bytes += "radio " + std::to_string(record.readFromRadio ? 1 : 0) + '\n';
    // Without a stamp a default one is still written after "stamped 0", which keeps the lines the
    // same in every file; the decoder parses these values and then drops them.
    const CTorviaDoc::FileStamp stamp = record.fileStamp.value_or(CTorviaDoc::FileStamp{});
    bytes += "stamped " + std::to_string(record.fileStamp ? 1 : 0) + '\n';
    bytes += "size " + std::to_string(stamp.size) + '\n';
    bytes += "time " + std::to_string(stamp.time.time_since_epoch().count()) + '\n';
    bytes += "hash " + std::to_string(stamp.hash) + '\n';
    bytes += "sum " + std::to_string(CheckSum(record.image)) + '\n';
    // The path may hold any byte but NUL: it is counted, not ended.
    bytes += "path " + std::to_string(record.documentPath.size()) + '\n' + record.documentPath + '\n';
    // The image has no length line: it is the last kImageSize bytes of the file.
    bytes.append(reinterpret_cast<const char*>(record.image.data()), record.image.size());
    return bytes;
}

// Everything is read into a local record that is moved out only after the sum matches, so a failed
// decode leaves the caller's `record` as it was.
bool DecodeRecovery(std::string_view bytes, RecoveryRecord& record) {
    const bool first = bytes.starts_with(kFirstMagic);
    if (!first && !bytes.starts_with(kMagic)) return false;
    // Right for both versions only because the two magic lines are equally long.
    bytes.remove_prefix(kMagic.size());
    RecoveryRecord read;
    int radio = 0;
    std::uint64_t sum = 0;
    std::size_t pathLength = 0;
    if (!TakeNumber(bytes, "pid", read.owner.pid) || !TakeNumber(bytes, "started", read.owner.startTicks) ||
        !TakeNumber(bytes, "written", read.writtenAt) || !TakeNumber(bytes, "radio", radio)) {
        return false;
    }
    // In a file of the first version "sum" follows "radio" directly, and fileStamp stays empty.
    if (!first) {
        int stamped = 0;
        CTorviaDoc::FileStamp stamp;
        fs::file_time_type::rep time = 0;
        if (!TakeNumber(bytes, "stamped", stamped) || !TakeNumber(bytes, "size", stamp.size) ||
            !TakeNumber(bytes, "time", time) || !TakeNumber(bytes, "hash", stamp.hash)) {
            return false;
        }
        // The number counts ticks of the file clock, as EncodeRecovery took them, so it has
        // meaning only where that clock has the same epoch and tick length.
        stamp.time = fs::file_time_type(fs::file_time_type::duration(time));
        if (stamped != 0) read.fileStamp = stamp;
    }
    if (!TakeNumber(bytes, "sum", sum) || !TakeNumber(bytes, "path", pathLength)) return false;
    if (bytes.size() != pathLength + 1 + kImageSize || bytes[pathLength] != '\n') return false;
    read.documentPath = std::string(bytes.substr(0, pathLength));
    read.readFromRadio = radio != 0;
    bytes.remove_prefix(pathLength + 1);
    std::ranges::copy(bytes, read.image.begin());
    if (CheckSum(read.image) != sum) return false;
    record = std::move(read);
    return true;
}

fs::path RecoveryFileOf(const platform::ProcessIdentity& owner) {
    // A pid can be used again after a process ends; the start ticks keep the later process from
    // replacing the earlier one's file.
    return "torvia-" + std::to_string(owner.pid) + '-' + std::to_string(owner.startTicks) + std::string(kExtension);
}

bool WriteRecoveryFile(const fs::path& folder, const RecoveryRecord& record, std::error_code& error) {
    // Joining an empty folder with the file name would give a path in the current directory.
    if (folder.empty()) {
        error = std::make_error_code(std::errc::no_such_file_or_directory);
        return false;
    }
    fs::create_directories(folder, error);
    // The error is tested, not the result, which is also false when the folder already exists.
    if (error) return false;
    return platform::WriteFileAtomically(folder / RecoveryFileOf(record.owner), EncodeRecovery(record), error);
}

std::vector<LeftRecovery> FindLeftRecoveries(const fs::path& folder) {
    std::vector<LeftRecovery> left;
    std::error_code error;
    // A folder that can't be opened, such as one not yet created, yields no entries and so an
    // empty list.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        if (entry.path().extension() != kExtension) continue;
        LeftRecovery found{entry.path(), {}, {}};
        std::string bytes;
        found.error = platform::ReadWholeFile(entry.path(), kRecoveryFileLimit, bytes);
        if (!found.error && !DecodeRecovery(bytes, found.record)) found.error = platform::FileError::wrongKind;
        // Only a decoded record names an owner to ask about; a file with an error is kept in the
        // list without this test.
        if (!found.error && platform::ProcessRuns(found.record.owner)) continue;
        left.push_back(std::move(found));
    }
    // A file that failed to decode still has writtenAt 0 and so sorts ahead of dated work.
    std::ranges::sort(left, {}, [](const LeftRecovery& found) { return found.record.writtenAt; });
    return left;
}
