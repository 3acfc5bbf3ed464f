#pragma once
// One read or write of the whole radio: find the radio on a serial port,
// enter programming mode, move the memory image block by block, and end
// programming mode. The job runs on a worker thread (see RwWorker); the
// fields marked as shared are read by the user-interface thread while it
// runs, each written in one store, progress before status.

#include "link/link_settings.h"
#include "link/protocol.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <system_error>
#include <vector>

enum class Direction : std::int32_t {
    read = 0,   // from the radio into `buffer`
    write = 1,  // from `buffer` to the radio
};

enum class JobStatus : std::int32_t {
    starting = 0,
    noRadio = 1,
    readFailed = 11,
    reading = 12,
    writeFailed = 13,
    writing = 14,
    readComplete = 15,
    writeComplete = 16,
};

// Why a read of the whole radio is kept as a backup.
enum class BackupReason { read, beforeWrite, compare };
struct BackupOrigin {
    BackupReason reason = BackupReason::read;
    // Before a write: the file written ("" for a document never saved).
    std::string writtenFile;
};

// One port the job opened or tried to open while it looked for the radio.
struct PortAttempt {
    int port = 0;  // 0 for a device named directly
    std::string device;
    std::error_code openError;  // clear when the port opened
    bool answered = false;      // the radio acknowledged the greeting there
};

struct RwJob {
    // Shared with the user-interface thread.
    std::atomic<Direction> direction{Direction::read};
    std::atomic<JobStatus> status{JobStatus::starting};
    std::atomic<std::int32_t> progress{0};  // percent of blocks done
    // Set to stop after the current block, or during the port scan after
    // the current handshake attempt. A transfer stopped between blocks ends
    // the radio's programming mode as a complete one does.
    std::atomic<std::int32_t> cancel{0};
    // The address of the block that failed (readFailed or writeFailed).
    std::atomic<std::int32_t> failedAddress{-1};

    // The working copy of the memory image: filled before the job starts;
    // after readComplete it holds the radio's memory.
    Image buffer{};

    // Set before the job starts. A named device is the only one tried;
    // otherwise the scan starts at `settings.firstPort` (port 1 when that
    // is no port number).
    std::string device;
    LinkSettings settings;
    LinkTimings timings;
    // A read covers [0, readEnd); a check after a write reads only the
    // written part back.
    std::int32_t readEnd = radio::kMemorySize;
    // Why a whole read is kept as a backup.
    BackupOrigin backupOrigin;

    // Read these only after the worker has ended. Every port tried, in
    // order; and the port where the radio answered (0 when none did or a
    // device was named), which the caller makes the configured port.
    std::vector<PortAttempt> portsTried;
    int portFound = 0;
    // The radio answered the greeting but did not get the end command: a
    // block failed, and the radio waits in programming mode until it is
    // switched off and on.
    bool leftInProgrammingMode = false;
    // What was sent came back as the answer: the cable echoes. The job then
    // failed, whatever it read is no memory of the radio.
    bool cableEchoes = false;
};

// How much of the image a write job that ended put into the radio: nothing
// before its first block was acknowledged, all once it completed. Nothing
// for a read.
enum class WrittenPart { nothing, part, all };
WrittenPart WrittenPartOf(const RwJob& job);

// The worker: runs the whole job on the calling thread.
void RunRwJob(RwJob& job, CSerial& serial);
