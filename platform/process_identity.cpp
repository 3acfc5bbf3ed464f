#include "platform/process_identity.h"

#include "platform/whole_file.h"

#include <charconv>
#include <string>
#include <unistd.h>

namespace platform {

namespace {

// Field 22 of /proc/PID/stat, counted after the command name, which may
// hold spaces and parentheses of its own and so ends at the last ')'.
std::optional<std::uint64_t> StartTicks(int pid) {
    std::string stat;
    if (ReadWholeFile("/proc/" + std::to_string(pid) + "/stat", 4096, stat)) return std::nullopt;
    std::size_t at = stat.rfind(')');
    if (at == std::string::npos) return std::nullopt;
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
    return ticks;
}

}  // namespace

ProcessIdentity ThisProcess() {
    const int pid = static_cast<int>(::getpid());
    return {pid, StartTicks(pid).value_or(0)};
}

bool ProcessRuns(const ProcessIdentity& identity) {
    if (identity.pid <= 0) return false;
    const std::optional<std::uint64_t> ticks = StartTicks(identity.pid);
    return ticks && *ticks == identity.startTicks;
}

}  // namespace platform
