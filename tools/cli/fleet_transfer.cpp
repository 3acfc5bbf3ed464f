/*
 * Runs one transfer task per radio side by side and reports on them together. The command line
 * first becomes a list of targets, which can be tested for two names of one device. RunFleet then
 * starts the tasks and polls them, while FleetProgress redraws their state on standard error from
 * the outcome and percent each task publishes. Once none is running, ResultOf turns each task into
 * a table row for standard output and a status, and the first status that is not kExitOk becomes
 * the command's.
 */
#include "tools/cli/fleet_transfer.h"

#include "core/app_config.h"
#include "platform/console.h"
#include "platform/same_file.h"
#include "platform/tick.h"
#include "tools/cli/exit_codes.h"

#include <cstdio>

namespace cli {

namespace {

// The pause between two looks at the tasks, so also about the longest an interrupt waits before it
// is acted on.
constexpr std::uint32_t kPollMs = 50;

// "writing 47%" while the radio's task runs; how it ended the moment it has.
std::string Activity(const FleetTask& task) {
    // The default covers every other way to end, such as differs and unverified; the table tells
    // them apart later.
    switch (task.outcome.load()) {
    case FleetTask::Outcome::running: break;
    case FleetTask::Outcome::done: return "done";
    case FleetTask::Outcome::cancelled: return "cancelled";
    default: return "failed";
    }
    // The job now running is recognised by its address, the check and the backup first: judged by
    // the direction of the main job, the backup before a write would show as "writing". A task
    // without a check or backup holds null there, which no job's address equals.
    const char* activity = &task.Current() == task.check.get()              ? "verifying"
                           : &task.Current() == task.before.get()           ? "backing up"
                           : task.job->direction.load() == Direction::write ? "writing"
                                                                            : "reading";
    // The second of three steps shows as "2/3 writing 47%", a task of one step as "writing 47%".
    const std::string step =
        task.Steps() > 1 ? std::to_string(task.Step()) + '/' + std::to_string(task.Steps()) + ' ' : std::string();
    return step + activity + (" " + std::to_string(task.Progress()) + "%");
}

// Every radio's activity and percent on one line: redrawn in place on a
// terminal, else a new line whenever a radio passes another quarter.
class FleetProgress {
public:
    // The -1 matches neither a percent nor the -2 of an ended radio, so the first Show prints a
    // line.
    FleetProgress(const std::vector<std::shared_ptr<FleetTask>>& tasks, bool quiet)
        : tasks(tasks), quiet(quiet), terminal(platform::IsTerminal(stderr)), shown(tasks.size(), -1) {}

    void Show() {
        if (quiet) return;
        bool changed = false;
        std::string line;
        for (std::size_t i = 0; i < tasks.size(); ++i) {
            const FleetTask& task = *tasks[i];
            const bool running = task.outcome.load() == FleetTask::Outcome::running;
            const int percent = task.Progress();
            // An ended radio counts as a step of its own.
            const int step = !running ? -2 : terminal ? percent : percent / 25;
            // Off a terminal, going from 24 to 25 percent moves the step from 0 to 1 and prints,
            // while 26 to 49 prints nothing. The loop still visits every radio after a change,
            // since the line names them all.
            changed = changed || step != shown[i];
            shown[i] = step;
            if (!line.empty()) line += " | ";
            line += task.job->device + " " + Activity(task);
        }
        if (!changed) return;
        // The carriage return goes back to the start of the line, and the escape sequence erases
        // what a longer previous line left behind.
        std::fprintf(stderr, terminal ? "\r%s\033[K" : "%s\n", line.c_str());
        std::fflush(stderr);
        drawn = true;
    }

    // Ends the redrawn line so that the next message starts on its own. Clearing drawn lets
    // RunFleet call this after a cancel and again at the end without an extra blank line.
    void Finish() {
        if (!quiet && terminal && drawn) std::fputc('\n', stderr);
        drawn = false;
    }

private:
    // Held by reference: the caller's vector must outlive this object and keep its length, as
    // shown has one entry per task.
    const std::vector<std::shared_ptr<FleetTask>>& tasks;
    bool quiet;
    bool terminal;
    std::vector<int> shown;
    bool drawn = false;
};

// ", then what the radio holds and needs", or "".
std::string RadioState(const RwJob& job) {
    const std::string text = RadioStateText(job);
    return text.empty() ? text : "; " + text;
}

std::string FailureText(const RwJob& job) {
    char text[96];
    switch (job.status.load()) {
    case JobStatus::noRadio: return NoRadioReason(job);
    case JobStatus::readFailed:
        std::snprintf(text, sizeof text, "reading failed at block 0x%04X", static_cast<unsigned>(job.failedAddress));
        return text + RadioState(job);
    default:
        std::snprintf(text, sizeof text, "writing failed at address 0x%04X", static_cast<unsigned>(job.failedAddress));
        return text + RadioState(job);
    }
}

// Takes the same cases as FailureText, so the status and the words of a row agree; a new JobStatus
// needs both changed.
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
    case FleetTask::Outcome::failed:
        // The two backup cases come before the general failure, because they alone may say that
        // nothing was written.
        if (task.BackupNotKept()) {
            return {"not written: its backup could not be kept in " + RadioBackupFolder().string() + ": " +
                        task.backupResult.error.message(),
                    kExitFileError};
        }
        // The job that ended the task is the backup, so its failure is described, not that of the
        // main job.
        if (&task.Ended() == task.before.get()) {
            return {"not written: its backup could not be read: " + FailureText(task.Ended()),
                    FailureStatus(task.Ended())};
        }
        return {"failed: " + FailureText(*task.job), FailureStatus(*task.job)};
    case FleetTask::Outcome::differs: {
        std::string text = "failed: the radio holds " + std::to_string(task.comparison.count) + " field" +
                           (task.comparison.count == 1 ? "" : "s") + " otherwise";
        if (!task.comparison.first.empty()) text += " (" + DifferenceText(task.comparison.first[0]) + ")";
        return {text, kExitWriteFailed};
    }
    // The status comes from the check's job: a written radio whose check could not be read back
    // exits with kExitReadFailed.
    case FleetTask::Outcome::unverified:
        return {"written, but the check failed: " + FailureText(*task.check), FailureStatus(*task.check)};
    case FleetTask::Outcome::cancelled: return {"cancelled" + RadioState(task.Ended()), CancelledStatus()};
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
    const PortMap ports = NumberedPorts();
    for (const std::string& value : line.Values("port")) {
        RadioTarget target = options;
        // The parse fills target.port before the lookup reads it, and text that is no port number
        // looks up 0. The port is cleared only afterwards, leaving the device path alone to name
        // the radio.
        target.device = ports.DevicePath(ParsePortNumber(value, target.port) ? target.port : 0);
        target.port = 0;
        targets.push_back(target);
    }
    if (targets.size() < 2) targets.clear();
    return targets;
}

std::string SharedDevice(const std::vector<RadioTarget>& targets) {
    std::vector<std::string> devices;
    for (const RadioTarget& target : targets) devices.push_back(target.device);
    const auto same = platform::FindSameFiles(devices);
    return same ? devices[same->first] + " and " + devices[same->second] + " are the same device" : "";
}

int RunFleet(const char* command, const std::vector<std::shared_ptr<FleetTask>>& tasks, bool quiet) {
    CatchInterrupts();
    FleetProgress progress(tasks, quiet);
    {
        FleetRun run(tasks);
        bool cancelling = false;
        while (run.Running()) {
            platform::SleepMs(kPollMs);
            // The flag makes the cancel and its message happen once, though the loop keeps turning
            // until the last radio has stopped.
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
    // Six is the length of the heading "device"; a name such as /dev/ttyUSB0 widens the column to
    // 12.
    std::size_t width = 6;
    for (const auto& task : tasks) width = std::max(width, task->job->device.size());
    std::printf("%-*s  %7s  %s\n", static_cast<int>(width), "device", "seconds", "result");
    for (const auto& task : tasks) {
        const Result result = ResultOf(*task);
        std::printf("%-*s  %7.1f  %s\n", static_cast<int>(width), task->job->device.c_str(), task->seconds,
                    result.text.c_str());
        // Statuses of 0, 4 and 3 in table order return 4.
        if (status == kExitOk) status = result.status;
    }
    std::fflush(stdout);
    return status;
}

}  // namespace cli
