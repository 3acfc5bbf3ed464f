#include "link/rw_job.h"

#include "link/serial.h"
#include "platform/tick.h"

#include <algorithm>

namespace {

bool OpenForScan(RwJob& job, CSerial& serial, int port) {
    const bool opened = port > 0 ? serial.OpenPort(port, job.settings, job.timings)
                                 : serial.OpenDevice(job.device, job.settings, job.timings);
    job.portsTried.push_back({port, serial.DevicePath(), opened ? std::error_code{} : serial.LastOpenError()});
    if (opened) platform::SleepMs(job.timings.settleMs);
    return opened;
}

// Whether an exchange was done; an echo is noted on the job.
bool Done(RwJob& job, ProtocolResult result) {
    if (result == ProtocolResult::echoed) job.cableEchoes = true;
    return result == ProtocolResult::done;
}

bool Handshake(RwJob& job, CSerial& serial) {
    if (!Done(job, EnterProgramMode(serial, &job.cancel))) return false;
    job.leftInProgrammingMode = true;
    PortAttempt& attempt = job.portsTried.back();
    attempt.answered = true;
    job.portFound = attempt.port;
    return true;
}

// Finds the radio and leaves it in programming mode with the port open. The
// configured port is tried first, then ports 1 to 24 that can be opened: at
// most 25 handshakes. A cancel ends the scan after the current handshake
// attempt, so a scan over many silent ports stops within one time-out.
bool FindRadio(RwJob& job, CSerial& serial) {
    serial.ClosePort();
    if (!job.device.empty()) {
        if (OpenForScan(job, serial, 0) && Handshake(job, serial)) return true;
        serial.ClosePort();
        return false;
    }
    OpenForScan(job, serial, UsablePort(job.settings.firstPort));
    for (int port = 1;; ++port) {
        if (serial.IsOpen()) {
            if (Handshake(job, serial)) return true;
            serial.ClosePort();
        }
        if (port > kLastScanPort || job.cancel.load() != 0) return false;
        OpenForScan(job, serial, port);
    }
}

// The blocks of a transfer: their size, how many, and the status codes
// that report them.
struct BlockLoop {
    int blockSize;
    int blocks;
    JobStatus busyStatus;
    JobStatus failedStatus;
};

// Ends the radio's programming mode and closes the port.
void EndSession(RwJob& job, CSerial& serial) {
    LeaveProgramMode(serial);
    job.leftInProgrammingMode = false;
    serial.ClosePort();
}

// Runs `transfer` for each block; false when a block failed or the job was
// cancelled, with the port closed and the status set. A failed block leaves
// the radio in programming mode: after a missing or wrong answer the end
// command might be taken for part of a block. A cancel comes between two
// answered blocks, so the session ends properly.
template <typename Transfer>
bool RunBlocks(RwJob& job, CSerial& serial, const BlockLoop& loop, Transfer transfer) {
    for (int k = 1; k <= loop.blocks; ++k) {
        const int address = loop.blockSize * (k - 1);
        if (!transfer(static_cast<std::uint16_t>(address))) {
            serial.ClosePort();
            job.failedAddress = address;
            job.status = loop.failedStatus;
            return false;
        }
        job.progress = 100 * k / loop.blocks;
        job.status = loop.busyStatus;
        if (k < loop.blocks && job.cancel.load() != 0) {
            EndSession(job, serial);
            return false;
        }
    }
    return true;
}

bool ReadImage(RwJob& job, CSerial& serial) {
    const int end = std::clamp<int>(job.readEnd, 0, radio::kMemorySize);
    const BlockLoop loop{radio::kReadBlockSize, end / radio::kReadBlockSize, JobStatus::reading, JobStatus::readFailed};
    return RunBlocks(job, serial, loop, [&](std::uint16_t address) {
        std::array<std::uint8_t, radio::kReadBlockSize> block{};
        if (!Done(job, ReadBlock(serial, address, block.data()))) return false;
        std::ranges::copy(block, job.buffer.begin() + address);
        return true;
    });
}

bool WriteImage(RwJob& job, CSerial& serial) {
    const BlockLoop loop{radio::kWriteBlockSize, radio::kWritableEnd / radio::kWriteBlockSize, JobStatus::writing,
                         JobStatus::writeFailed};
    return RunBlocks(job, serial, loop, [&](std::uint16_t address) {
        return Done(job, WriteBlock(serial, address, job.buffer.data() + address));
    });
}

}  // namespace

WrittenPart WrittenPartOf(const RwJob& job) {
    if (job.direction.load() != Direction::write) return WrittenPart::nothing;
    switch (job.status.load()) {
    case JobStatus::writeComplete: return WrittenPart::all;
    case JobStatus::writing: return WrittenPart::part;  // cancelled after a block
    case JobStatus::writeFailed: return job.failedAddress.load() > 0 ? WrittenPart::part : WrittenPart::nothing;
    default: return WrittenPart::nothing;
    }
}

void RunRwJob(RwJob& job, CSerial& serial) {
    if (!FindRadio(job, serial)) {
        // A cancelled scan found nothing out: it reports no result at all.
        if (job.cancel.load() == 0) job.status = JobStatus::noRadio;
        return;
    }
    const bool reading = job.direction.load() == Direction::read;
    if (reading ? ReadImage(job, serial) : WriteImage(job, serial)) {
        EndSession(job, serial);
        job.status = reading ? JobStatus::readComplete : JobStatus::writeComplete;
    }
}
