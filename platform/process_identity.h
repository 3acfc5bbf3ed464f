#pragma once
// Which process is which, beyond its number: a process number is given
// again once its process has ended, so a process is told by its number and
// the time it started (in clock ticks after boot, as /proc gives it).

#include <cstdint>
#include <optional>

namespace platform {

struct ProcessIdentity {
    int pid = 0;
    std::uint64_t startTicks = 0;
};

// The identity of this process.
ProcessIdentity ThisProcess();

// Whether the process `identity` names still runs: a process of that number
// started at that time and has not ended (a process that ended and waits to
// be reaped by its parent counts as ended).
bool ProcessRuns(const ProcessIdentity& identity);

}  // namespace platform
