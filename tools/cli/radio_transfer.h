#pragma once
// What `read` and `write` share: where the radio is (--port or --device),
// the link settings from the settings file, running a job on the worker
// with progress on standard error and Ctrl+C as Cancel, and the messages
// and exit statuses of a job that did not complete.

#include "link/radio_backups.h"
#include "link/rw_job.h"
#include "tools/cli/command_line.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>

namespace cli {

struct RadioTarget {
    int port = 0;        // 0: the configured port
    std::string device;  // a device to use alone, without a port scan
    bool quiet = false;
    int patience = 1;  // the radio's time-outs this many times as long
};

// A port number 1-24 as text.
bool ParsePortNumber(std::string_view text, int& port);

// --port, --device, --quiet and --patience, and the command's own `options`.
CommandLine RadioCommandLine(std::initializer_list<OptionRule> options);
// False, with the problem, on a bad value or both --port and --device.
bool ParseRadioOptions(const CommandLine& line, RadioTarget& target, std::string& problem);

// Loads the settings file (CommType, CommPort and the echo read-back).
// False after saying why on standard error.
bool LoadLinkSettings(const char* command);

// A new job for `target` in `direction`, with the loaded link settings;
// --port is the port tried first, for this run only.
std::shared_ptr<RwJob> NewJob(Direction direction, const RadioTarget& target);
// The ports of the settings file with every cable present numbered as
// `torvia-cli ports` and the program number them.
PortMap NumberedPorts();

// Why an open failed, as the device's row says it ("no such device").
std::string OpenFailure(const std::error_code& error);
// Why a job found no radio: why its named device could not be opened
// ("in use by another program"), or that no radio answered.
std::string NoRadioReason(const RwJob& job);
// What the radio holds and needs after `job` ended, as a clause ("the
// radio was left in programming mode: switch it off and on"); "" when there
// is nothing to say.
std::string RadioStateText(const RwJob& job);

// Ctrl+C, SIGTERM and SIGHUP from now on ask for a cancel (a second one is
// the same cancel), which Interrupted() then tells; the exit status of the
// cancelled command is 128 + the signal's number.
void CatchInterrupts();
bool Interrupted();
int CancelledStatus();

// Keeps what a whole read of `job` gave as a backup of the radio; a backup
// that cannot be written is said on standard error, naming the device.
BackupResult KeepBackup(const char* command, const RwJob& job);
void SayBackupFailure(const char* command, const std::string& device, const BackupResult& backup);

// Runs `job` to its end; `activity` ("reading") labels the progress; a
// whole read is kept as a backup, and how is told in `kept` when given. The
// exit status: kExitOk when it completed, else the status of the failure,
// whose message has been printed, with what it means for the radio. The
// port where the radio answered is the configured port of the rest of this
// run.
int RunRadioJob(const char* command, const std::shared_ptr<RwJob>& job, const char* activity,
                const RadioTarget& target, BackupResult* kept = nullptr);

}  // namespace cli
