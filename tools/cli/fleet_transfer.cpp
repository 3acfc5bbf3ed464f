#include "tools/cli/fleet_transfer.h"

#include "core/app_config.h"
#include "platform/console.h"
#include "platform/tick.h"
#include "tools/cli/exit_codes.h"

#include <cstdio>

namespace cli {

namespace {

constexpr std::uint32_t kPollMs = 50;

const char* Activity(const FleetTask& task) {
    if (&task.Current() == task.check.get()) return "verifying";
    return task.job->direction.load() == Direction::write ? "writing" : "reading";
}

// Every radio's activity and percent on one line: redrawn in place on a
// terminal, else a new line whenever a radio passes another quarter.
class FleetProgress {
public:
    FleetProgress(const std::vector<std::shared_ptr<FleetTask>>& tasks, bool quiet)
        : tasks(tasks), quiet(quiet), terminal(platform::IsTerminal(stderr)), shown(tasks.size(), -1) {}

    void Show() {
        if (quiet) return;
        bool changed = false;
        std::string line;
        for (std::size_t i = 0; i < tasks.size(); ++i) {
            const FleetTask& task = *tasks[i];
            const int percent = task.Progress();
            const int step = terminal ? percent : percent / 25;
            changed = changed || step != shown[i];
            shown[i] = step;
            if (!line.empty()) line += " | ";
            line += task.job->device + " " + Activity(task) + " " + std::to_string(percent) + "%";
        }
        if (!changed) return;
        std::fprintf(stderr, terminal ? "\r%s\033[K" : "%s\n", line.c_str());
        std::fflush(stderr);
        drawn = true;
    }

    void Finish() {
        if (!quiet && terminal && drawn) std::fputc('\n', stderr);
        drawn = false;
    }

private:
    const std::vector<std::shared_ptr<FleetTask>>& tasks;
    bool quiet;
    bool terminal;
    std::vector<int> shown;
    bool drawn = false;
};

// What a job that stopped means for its radio.
std::string WhatTheRadioHolds(const RwJob& job) {
    if (job.direction.load() != Direction::write) return "";
    if (job.status.load() == JobStatus::writeComplete) return "; the radio holds the new memory";
    if (job.status.load() == JobStatus::starting || job.failedAddress.load() == 0) return "; nothing was written";
    return "; the radio holds a partial write: switch it off and on, then write again";
}

std::string FailureText(const RwJob& job) {
    char text[96];
    switch (job.status.load()) {
    case JobStatus::noRadio: return "no radio answered";
    case JobStatus::readFailed:
        std::snprintf(text, sizeof text, "reading failed at block 0x%04X", static_cast<unsigned>(job.failedAddress));
        return text;
    default:
        std::snprintf(text, sizeof text, "writing failed at address 0x%04X", static_cast<unsigned>(job.failedAddress));
        return text + WhatTheRadioHolds(job);
    }
}

int FailureStatus(const RwJob& job) {
    switch (job.status.load()) {
    case JobStatus::noRadio: return kExitNoRadio;
    case JobStatus::readFailed: return kExitReadFailed;
    default: return kExitWriteFailed;
    }
}

struct Result {
    std::string text;
    int status;
};

Result ResultOf(const FleetTask& task) {
    const bool write = task.job->direction.load() == Direction::write;
    switch (task.outcome.load()) {
    case FleetTask::Outcome::done: return {write ? (task.check ? "verified" : "written") : "read", kExitOk};
    case FleetTask::Outcome::failed: return {"failed: " + FailureText(*task.job), FailureStatus(*task.job)};
    case FleetTask::Outcome::differs: {
        std::string text = "failed: the radio holds " + std::to_string(task.comparison.count) + " field" +
                           (task.comparison.count == 1 ? "" : "s") + " otherwise";
        if (!task.comparison.first.empty()) text += " (" + DifferenceText(task.comparison.first[0]) + ")";
        return {text, kExitWriteFailed};
    }
    case FleetTask::Outcome::unverified:
        return {"written, but the check failed: " + FailureText(*task.check), FailureStatus(*task.check)};
    case FleetTask::Outcome::cancelled: return {"cancelled" + WhatTheRadioHolds(*task.job), CancelledStatus()};
    case FleetTask::Outcome::running: break;
    }
    return {"still running", CancelledStatus()};
}

}  // namespace

std::vector<RadioTarget> FleetTargets(const CommandLine& line, const RadioTarget& options) {
    std::vector<RadioTarget> targets;
    for (const std::string& device : line.Values("device")) {
        RadioTarget target = options;
        target.port = 0;
        target.device = device;
        targets.push_back(target);
    }
    const PortMap ports(AppConfig::settingsFile);
    for (const std::string& value : line.Values("port")) {
        RadioTarget target = options;
        target.device = ports.DevicePath(ParsePortNumber(value, target.port) ? target.port : 0);
        target.port = 0;
        targets.push_back(target);
    }
    if (targets.size() < 2) targets.clear();
    return targets;
}

int RunFleet(const char* command, const std::vector<std::shared_ptr<FleetTask>>& tasks, bool quiet) {
    CatchInterrupts();
    FleetProgress progress(tasks, quiet);
    {
        FleetRun run(tasks);
        bool cancelling = false;
        while (run.Running()) {
            platform::SleepMs(kPollMs);
            if (Interrupted() && !cancelling) {
                cancelling = true;
                run.Cancel();
                progress.Finish();
                std::fprintf(stderr, "torvia-cli %s: stopping every radio after its current block\n", command);
            }
            if (!cancelling) progress.Show();
        }
    }
    progress.Finish();

    int status = kExitOk;
    std::size_t width = 6;
    for (const auto& task : tasks) width = std::max(width, task->job->device.size());
    std::printf("%-*s  %7s  %s\n", static_cast<int>(width), "device", "seconds", "result");
    for (const auto& task : tasks) {
        const Result result = ResultOf(*task);
        std::printf("%-*s  %7.1f  %s\n", static_cast<int>(width), task->job->device.c_str(), task->seconds,
                    result.text.c_str());
        if (status == kExitOk) status = result.status;
    }
    std::fflush(stdout);
    return status;
}

}  // namespace cli
