#pragma once
// One read or write of the whole radio: find the radio on a serial port,
// enter programming mode, move the memory image block by block, and end
// programming mode. The job runs on a worker thread (see RwWorker); the
// fields marked as shared are read by the user-interface thread while it
// runs, each written in one store, progress before status.

#include "link/protocol.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <system_error>
#include <vector>

constexpr std::int32_t kRwRead = 0;   // from the radio into `buffer`
constexpr std::int32_t kRwWrite = 1;  // from `buffer` to the radio

// Job status codes.
constexpr std::int32_t kRwStarting = 0;
constexpr std::int32_t kRwNoRadio = 1;
constexpr std::int32_t kRwReadFailed = 11;
constexpr std::int32_t kRwReading = 12;
constexpr std::int32_t kRwWriteFailed = 13;
constexpr std::int32_t kRwWriting = 14;
constexpr std::int32_t kRwReadComplete = 15;
constexpr std::int32_t kRwWriteComplete = 16;

// The last port scan configured port first, then 1 to 24.
constexpr int kLastScanPort = 24;

// One port the job opened or tried to open while it looked for the radio.
struct PortAttempt {
    int port = 0;              // 0 for a device named directly
    std::string device;
    std::error_code openError; // clear when the port opened
    bool answered = false;     // the radio acknowledged the greeting there
};

struct RwJob {
    // Shared with the user-interface thread.
    std::atomic<std::int32_t> direction{kRwRead};
    std::atomic<std::int32_t> status{kRwStarting};
    std::atomic<std::int32_t> progress{0};   // percent of blocks done
    std::atomic<std::int32_t> cancel{0};     // set to stop after the current block
    // The address of the block that failed (status 11 or 13).
    std::atomic<std::int32_t> failedAddress{-1};

    // The working copy of the memory image: filled before the job starts;
    // after status 15 it holds the radio's memory.
    Image buffer{};

    // Set before the job starts. A named device is the only one tried;
    // otherwise the scan starts at `commPort`.
    std::string device;
    // A read covers [0, readEnd); a check after a write reads only the
    // written part back.
    std::int32_t readEnd = radio::kMemorySize;

    // Every port tried, in order; read it only after the worker has ended.
    std::vector<PortAttempt> portsTried;
};

// The worker: runs the whole job on the calling thread and returns 0.
int RunRwJob(RwJob& job, CSerial& serial);
