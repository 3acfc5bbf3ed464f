/*
 * Runs a read or write of the radio for the commands that need one, from their shared options to
 * an exit code. The settings are loaded first, since NewJob takes the port, access mode and port
 * map from AppConfig; RunRadioJob then hands the job to a worker and polls it, drawing progress
 * and passing a stop signal on as a cancel. The worker reports through the job, and once it has
 * ended the result is turned into messages on standard error, leaving standard output to the
 * command's own data.
 */
#include "tools/cli/radio_transfer.h"

#include "core/app_config.h"
#include "link/port_entries.h"
#include "link/port_permission.h"
#include "link/radio_backups.h"
#include "link/rw_worker.h"
#include "link/serial.h"
#include "link/serial_devices.h"
#include "platform/console.h"
#include "platform/ini_file.h"
#include "platform/tick.h"
#include "tools/cli/exit_codes.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace cli {

namespace {

// How often the job is looked at, and so about the longest a stop signal waits before it is passed
// on.
constexpr std::uint32_t kPollMs = 20;
constexpr int kBarWidth = 40;
constexpr int kMostPatience = 20;

// The first stop signal received; 0 while none was.
volatile std::sig_atomic_t stopSignal = 0;

// Ctrl+C, a terminal hang-up and a polite kill all cancel as the dialog's
// Cancel does; one that comes while cancelling is the same cancel, so the
// port is always closed and its line restored.
void OnStopSignal(int signal) {
    // Only the first signal is kept, because it decides the exit status. Setting a sig_atomic_t is
    // about all a handler may do; the messages and the cancel come from the polling loop.
    if (stopSignal == 0) stopSignal = signal;
}

}  // namespace

void CatchInterrupts() {
    // Zeroed flags mean that the handler stays installed after the first signal, so a second
    // Ctrl+C does not kill the process halfway through a cancel.
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) ::sigaction(signal, &action, nullptr);
}
bool Interrupted() { return stopSignal != 0; }
// The shell's convention for a run ended by a signal: SIGINT is 2, which gives 130. Meaningful
// only once Interrupted() is true, as it would be 128 before.
int CancelledStatus() { return 128 + stopSignal; }

namespace {

// Shows progress as a bar redrawn in place on a terminal, or as plain lines when standard error
// goes to a file or pipe, where carriage returns would only clutter.
class ProgressDisplay {
public:
    ProgressDisplay(const char* activity, bool quiet)
        : activity(activity), quiet(quiet), bar(platform::IsTerminal(stderr)) {}

    void Show(int percent) {
        // The poll sees the same percentage many times over; only a change is drawn.
        if (quiet || percent == shown) return;
        if (bar) {
            // At 50 percent, 50 * 40 / 100 gives 20 '#' and 20 '.'. The percentage must lie within
            // 0-100, or one of the two lengths turns negative before its cast to size_t.
            const int filled = percent * kBarWidth / 100;
            std::fprintf(stderr, "\r%-10s [%s%s] %3d%%", activity,
                         std::string(static_cast<std::size_t>(filled), '#').c_str(),
                         std::string(static_cast<std::size_t>(kBarWidth - filled), '.').c_str(), percent);
        } else if (percent / 10 > shown / 10 || shown < 0) {
            // One line for each new ten: going from 9 to 13 prints "10%", and from 13 to 18
            // nothing. The first value is always printed, rounded down the same way.
            std::fprintf(stderr, "%s %d%%\n", activity, percent / 10 * 10);
        }
        std::fflush(stderr);
        shown = percent;
    }

    // Ends the bar's line before any other message.
    void Finish() {
        // A newline is owed only when a bar has been drawn. Resetting `shown` makes a second call
        // harmless, which RunRadioJob relies on when it finishes once on cancelling and again at
        // the end.
        if (!quiet && bar && shown >= 0) std::fputc('\n', stderr);
        shown = -1;
    }

private:
    const char* activity;
    bool quiet;
    bool bar;
    int shown = -1;
};

// Port 0 marks an attempt on a device without a port number, which is then named by its path
// alone.
std::string PortName(const PortAttempt& attempt) {
    if (attempt.port == 0) return attempt.device;
    return "COM" + std::to_string(attempt.port) + " (" + attempt.device + ")";
}

void PrintPermissionAdvice(const std::string& device) {
    const std::string group = DeviceAccessGroup(device);
    std::fprintf(stderr,
                 "You may not open %s. Add yourself to the group that owns it, %s\n"
                 "(sudo adduser $USER %s), then log out and in again.\n",
                 device.c_str(), group.c_str(), group.c_str());
}

// "COM1-COM3, COM5" for ports 1, 2, 3 and 5, in any order, each once.
std::string PortRanges(std::vector<int> ports) {
    std::sort(ports.begin(), ports.end());
    ports.erase(std::unique(ports.begin(), ports.end()), ports.end());
    std::string text;
    for (std::size_t i = 0; i < ports.size();) {
        // `last` runs on to the end of the consecutive numbers. For 1, 2, 3, 5 it stops at index
        // 2, which gives "COM1-COM3", and the next round starts at index 3 with "COM5".
        std::size_t last = i;
        while (last + 1 < ports.size() && ports[last + 1] == ports[last] + 1) ++last;
        if (!text.empty()) text += ", ";
        text += "COM" + std::to_string(ports[i]);
        if (last > i) text += "-COM" + std::to_string(ports[last]);
        i = last + 1;
    }
    return text;
}

// Names every port the scan tried and why none of them served; absent
// ports are listed together.
// A cable that echoes, said before anything else of a failed job.
void ReportEcho(const char* command, const RwJob& job) {
    if (!job.cableEchoes) return;
    std::fprintf(stderr,
                 "torvia-cli %s: the cable echoes what is sent: every byte comes back before the radio can answer, so "
                 "nothing read through it can be trusted and nothing was kept. For such a cable set type=1 in section "
                 "[%s] of %s.\n",
                 command, AppConfig::radioType.c_str(), AppConfig::settingsFile.c_str());
}

// Answers that came late or not at all may be a slow radio.
void PrintPatienceHint(const char* command, const RwJob& job) {
    // With an echoing cable, more waiting would not help, and ReportEcho has already given the
    // remedy.
    if (job.cableEchoes) return;
    std::fprintf(stderr, "A radio that answers slowly may need more time: torvia-cli %s --patience 3 ...\n", command);
}

// Goes through the attempts in the order they were made and says each port and device once.
// Missing numbered ports are gathered into one line, so a long scan does not bury the ports that
// do exist.
void ReportNoRadio(const char* command, const RwJob& job) {
    std::fprintf(stderr, "torvia-cli %s: no radio answered.\n", command);
    std::vector<int> absent;
    std::vector<std::pair<int, std::string>> said;  // the first port is tried again in the scan
    const PortAttempt* refused = nullptr;
    for (const PortAttempt& attempt : job.portsTried) {
        const std::pair port{attempt.port, attempt.device};
        if (std::ranges::find(said, port) != said.end()) continue;
        said.push_back(port);
        if (!attempt.openError) {
            // Compares with the text OpenFailure returns, so the wording in the two places must
            // stay the same. A device without a number is not gathered, as the list is made of COM
            // numbers.
            std::fprintf(stderr, "  %s: no answer\n", PortName(attempt).c_str());
        } else if (attempt.port > 0 && OpenFailure(attempt.openError) == "no such device") {
            absent.push_back(attempt.port);
        } else {
            std::fprintf(stderr, "  %s: %s\n", PortName(attempt).c_str(), OpenFailure(attempt.openError).c_str());
            // Points into job.portsTried, which must not change while this function runs. Only the
            // first refusal is kept, so the advice is given once.
            if (attempt.openError == std::errc::permission_denied && !refused) refused = &attempt;
        }
    }
    if (!absent.empty()) {
        std::fprintf(stderr,
                     "  not present: %s\n"
                     "  (port n is /dev/ttyUSB<n-1> unless key COM<n> of section [ports] in %s names its device)\n",
                     PortRanges(absent).c_str(), AppConfig::settingsFile.c_str());
    }
    if (refused) PrintPermissionAdvice(refused->device);
    std::fprintf(stderr, "Check that the radio is switched on and the cable is plugged in.\n");
}

// The radio's state as a sentence of its own, when there is one to say.
void PrintRadioState(const RwJob& job) {
    std::string text = RadioStateText(job);
    if (text.empty()) return;
    // The cast to unsigned char is needed because toupper is undefined for negative char values.
    text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    std::fprintf(stderr, "%s.\n", text.c_str());
}

}  // namespace

// Gives short wording for the usual causes and the system's own text for the rest. Comparing with
// std::errc conditions matches by meaning, so the error's category need not be the generic one.
std::string OpenFailure(const std::error_code& error) {
    if (error == std::errc::no_such_file_or_directory || error == std::errc::no_such_device) {
        return "no such device";
    }
    if (error == std::errc::device_or_resource_busy) return "in use by another program";
    if (error == std::errc::permission_denied) return "permission denied";
    if (error == std::errc::is_a_directory) return "a folder, not a serial device";
    return error.message();
}

// When a device was named and could not be opened, that is the whole reason. In a scan, single
// open failures say little, so the answer is the general one.
std::string NoRadioReason(const RwJob& job) {
    if (!job.device.empty() && !job.portsTried.empty() && job.portsTried[0].openError) {
        return OpenFailure(job.portsTried[0].openError);
    }
    return "no radio answered";
}

// Says what the radio's memory now holds and what the user must do about it. The result is empty
// for a read that did not leave the radio in programming mode, and callers must allow for that.
std::string RadioStateText(const RwJob& job) {
    switch (WrittenPartOf(job)) {
    case WrittenPart::all: return "the radio holds the new memory";
    case WrittenPart::part:
        return job.leftInProgrammingMode
                   ? "the radio holds a partial write and was left in programming mode: switch it off and on, "
                     "then write again"
                   : "the radio holds a partial write: write again before using it";
    case WrittenPart::nothing: break;
    }
    // Only a write says "nothing was written"; after a read the words would puzzle the user.
    const bool write = job.direction.load() == Direction::write;
    if (job.leftInProgrammingMode) {
        return std::string(write ? "nothing was written; " : "") +
               "the radio was left in programming mode: switch it off and on" + (write ? ", then write again" : "");
    }
    return write ? "nothing was written" : "";
}

// The whole text must be the number: "3x" stops early and is refused, as are "+3" and " 3", which
// from_chars does not take. `port` may have been changed even when the result is false, as "3x"
// leaves 3 in it.
bool ParsePortNumber(std::string_view text, int& port) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
    return error == std::errc() && end == text.data() + text.size() && IsPortNumber(port);
}

// Starts from the options shared by the radio commands and adds the caller's own, so that
// ParseRadioOptions can rely on these four being known.
CommandLine RadioCommandLine(std::initializer_list<OptionRule> options) {
    CommandLine line{{"port", 0, true}, {"device", 0, true}, {"quiet"}, {"patience", 0, true}};
    for (const OptionRule& option : options) line.Add(option);
    return line;
}

// Fills `target` from a parsed line. On false, `problem` is set and `target` may be partly filled,
// so it must not be used.
bool ParseRadioOptions(const CommandLine& line, RadioTarget& target, std::string& problem) {
    if (line.IsSet("port") && line.IsSet("device")) {
        problem = "--port and --device exclude each other";
        return false;
    }
    // An option given more than once has each of its values checked, and the last one stands.
    for (const std::string& value : line.Values("port")) {
        if (!ParsePortNumber(value, target.port)) {
            problem = "--port takes a port number from 1 to " + std::to_string(kLastScanPort);
            return false;
        }
    }
    for (const std::string& device : line.Values("device")) {
        target.device = device;
        if (target.device.empty()) {
            problem = "--device takes a device path";
            return false;
        }
    }
    target.quiet = line.IsSet("quiet");
    if (line.IsSet("patience")) {
        const std::string value = line.Value("patience");
        const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), target.patience);
        // Checks for a parse error, trailing characters and the range 1-20 in turn, so "2.5" is
        // refused at the dot instead of being taken as 2.
        if (error != std::errc() || end != value.data() + value.size() || target.patience < 1 ||
            target.patience > kMostPatience) {
            problem = "--patience takes a number from 1 to " + std::to_string(kMostPatience);
            return false;
        }
    }
    return true;
}

// Only a settings file that cannot be loaded fails the command. A bad CommPort or backup count
// gets a note, and the run goes on.
bool LoadLinkSettings(const char* command) {
    if (!AppConfig::Load()) {
        std::fprintf(stderr, "torvia-cli %s: %s (%s)\n", command, AppConfig::loadProblem.c_str(),
                     AppConfig::settingsFile.c_str());
        return false;
    }
    if (!IsPortNumber(AppConfig::commPort)) {
        // Said as the file says it, not as the number it was read as.
        const std::string written = platform::ReadProfileText(AppConfig::settingsFile, "setup", "CommPort", "", 64);
        std::fprintf(stderr, "torvia-cli %s: note: CommPort=%s in %s is no port 1-%d; port 1 is tried first\n", command,
                     written.c_str(), AppConfig::settingsFile.c_str(), kLastScanPort);
        // Changes the setting in memory only; later code can then rely on commPort being a valid
        // port number.
        AppConfig::commPort = 1;
    }
    if (!AppConfig::backupsKeptProblem.empty()) {
        std::fprintf(stderr, "torvia-cli %s: note: %s in %s\n", command, AppConfig::backupsKeptProblem.c_str(),
                     AppConfig::settingsFile.c_str());
    }
    return true;
}

// Builds a job without starting it. It copies what it needs from AppConfig, so LoadLinkSettings
// must have run before.
std::shared_ptr<RwJob> NewJob(Direction direction, const RadioTarget& target) {
    auto job = std::make_shared<RwJob>();
    job->direction = direction;
    job->device = target.device;
    // With --patience 3 the link's timings are stretched by a factor of 3.
    job->timings = LinkTimings{}.Stretched(static_cast<std::uint32_t>(target.patience));
    // A --port above 0 wins over the configured port, which is used when the option was not given.
    job->settings = LinkSettings{target.port > 0 ? target.port : AppConfig::commPort,
                                 AppConfig::commType != 0 ? AccessMode::overlapped : AccessMode::plain,
                                 AppConfig::echoReadback > 0, NumberedPorts()};
    return job;
}

// Starts from the ports named in the settings file and then numbers the devices present, so a scan
// can use both.
PortMap NumberedPorts() {
    PortMap ports(AppConfig::settingsFile);
    NumberPresentDevices(ports, MachineSerialDevices()->Devices());
    return ports;
}

void SayBackupFailure(const char* command, const std::string& device, const BackupResult& backup) {
    std::fprintf(stderr, "torvia-cli %s: note: the memory of the radio on %s could not be backed up in %s: %s\n",
                 command, device.c_str(), RadioBackupFolder().c_str(), backup.error.message().c_str());
}

BackupResult KeepBackup(const char* command, const RwJob& job) {
    const BackupResult backup = KeepBackupOfRead(job, static_cast<std::size_t>(AppConfig::radioBackupsKept));
    // The device named is that of the last attempt, the one on which the scan ended. A failed
    // backup is only a note here, and the caller receives the outcome.
    if (backup.outcome == BackupResult::Outcome::failed) SayBackupFailure(command, job.portsTried.back().device, backup);
    return backup;
}

// Runs the job to its end and returns the exit code. `kept` may be null; it is filled only after a
// completed read that was not interrupted.
int RunRadioJob(const char* command, const std::shared_ptr<RwJob>& job, const char* activity,
                const RadioTarget& target, BackupResult* kept) {
    // Installed before the worker starts, so a signal cannot end the process while the port is
    // open.
    CatchInterrupts();
    CSerial serial;
    RwWorker worker(serial);
    worker.Start(job);

    ProgressDisplay progress(activity, target.quiet);
    bool cancelling = false;
    while (worker.Running()) {
        platform::SleepMs(kPollMs);
        // `cancelling` makes this happen once. The loop then goes on until the worker has stopped,
        // since leaving early would abandon it with the port open.
        if (Interrupted() && !cancelling) {
            cancelling = true;
            job->cancel = 1;
            progress.Finish();
            std::fprintf(stderr, "torvia-cli %s: stopping after the current block or handshake attempt\n", command);
        }
        const JobStatus status = job->status.load();
        // The bar is shown only while blocks are moving, not during the search for a radio, and no
        // longer once the cancel message has ended its line.
        if (!cancelling && (status == JobStatus::reading || status == JobStatus::writing)) {
            progress.Show(job->progress.load());
        }
    }
    worker.Wait();
    // A scan may find the radio on another port than the configured one; what follows in this run
    // then uses the port that answered.
    if (job->portFound > 0) AppConfig::commPort = job->portFound;
    const JobStatus status = job->status.load();
    // The worker can finish between two polls, so the last percentage is drawn here.
    if (status == JobStatus::readComplete || status == JobStatus::writeComplete) progress.Show(job->progress.load());
    progress.Finish();

    // Tested before the status, so a signal that came as the job was completing still counts as
    // cancelled. PrintRadioState then tells what a write left behind, which may even be the whole
    // new memory.
    if (Interrupted()) {
        std::fprintf(stderr, "torvia-cli %s: cancelled\n", command);
        PrintRadioState(*job);
        return CancelledStatus();
    }
    switch (status) {
    case JobStatus::readComplete: {
        const BackupResult backup = KeepBackup(command, *job);
        if (kept) *kept = backup;
        return kExitOk;
    }
    case JobStatus::writeComplete: return kExitOk;
    case JobStatus::noRadio:
        ReportEcho(command, *job);
        // A named device that did not open gets one precise message; otherwise the ports tried are
        // listed with their reasons.
        if (!job->device.empty() && !job->portsTried.empty() && job->portsTried[0].openError) {
            const PortAttempt& attempt = job->portsTried[0];
            std::fprintf(stderr, "torvia-cli %s: cannot open %s: %s\n", command, attempt.device.c_str(),
                         NoRadioReason(*job).c_str());
            if (attempt.openError == std::errc::permission_denied) PrintPermissionAdvice(attempt.device);
        } else {
            ReportNoRadio(command, *job);
            PrintPatienceHint(command, *job);
        }
        return kExitNoRadio;
    case JobStatus::readFailed:
        ReportEcho(command, *job);
        std::fprintf(stderr, "torvia-cli %s: reading failed at block 0x%04X%s.\n", command,
                     static_cast<unsigned>(job->failedAddress.load()),
                     job->cableEchoes ? "" : ": the radio's answer was missing, short or for another address");
        PrintRadioState(*job);
        PrintPatienceHint(command, *job);
        return kExitReadFailed;
    // The remaining statuses are treated as a failed write.
    default:
        ReportEcho(command, *job);
        std::fprintf(stderr, "torvia-cli %s: writing failed at address 0x%04X%s.\n", command,
                     static_cast<unsigned>(job->failedAddress.load()),
                     job->cableEchoes ? "" : ": the radio did not acknowledge it");
        PrintRadioState(*job);
        PrintPatienceHint(command, *job);
        return kExitWriteFailed;
    }
}

}  // namespace cli
