#include "platform/process_identity.h"

#include "platform/whole_file.h"

#include <charconv>
#include <string>
#include <unistd.h>

namespace platform {

namespace {

// What /proc/PID/stat says of a process: its state (field 3) and the time
// it started (field 22). The fields are counted after the command name,
// which may hold spaces and parentheses of its own and so ends at the last
// ')'.
struct ProcessStat {
    char state = 0;
    std::uint64_t startTicks = 0;
};

std::optional<ProcessStat> StatOf(int pid) {
    std::string stat;
    if (ReadWholeFile("/proc/" + std::to_string(pid) + "/stat", 4096, stat)) return std::nullopt;
    std::size_t at = stat.rfind(')');
    if (at == std::string::npos || at + 2 >= stat.size()) return std::nullopt;
    const char state = stat[at + 2];
    // After ')' come field 3 (the state) onwards; the start time is field 22.
    constexpr int kFieldsToSkip = 22 - 3;
    ++at;
    for (int field = 0; field <= kFieldsToSkip; ++field) {
        at = stat.find_first_not_of(' ', at);
        if (at == std::string::npos) return std::nullopt;
        if (field == kFieldsToSkip) break;
        at = stat.find(' ', at);
        if (at == std::string::npos) return std::nullopt;
    }
    std::uint64_t ticks = 0;
    const auto [end, error] = std::from_chars(stat.data() + at, stat.data() + stat.size(), ticks);
    if (error != std::errc()) return std::nullopt;
    return ProcessStat{state, ticks};
}

}  // namespace

ProcessIdentity ThisProcess() {
    const int pid = static_cast<int>(::getpid());
    const std::optional<ProcessStat> stat = StatOf(pid);
    return {pid, stat ? stat->startTicks : 0};
}

bool ProcessRuns(const ProcessIdentity& identity) {
    if (identity.pid <= 0) return false;
    const std::optional<ProcessStat> stat = StatOf(identity.pid);
    // A zombie (Z) or dying (X) process has ended: only its parent has not
    // yet been told.
    return stat && stat->startTicks == identity.startTicks && stat->state != 'Z' && stat->state != 'X';
}

}  // namespace platform
