#pragma once
// What `read` and `write` do with several radios at once (more than one
// --device or --port): a job per radio, all started together, each on its
// own port with its own copies of the settings and timings; progress on
// standard error, then a table of every radio's result and time. Ctrl+C
// cancels them all and the table says what each radio now holds.

#include "link/fleet.h"
#include "tools/cli/radio_transfer.h"

#include <memory>
#include <string>
#include <vector>

namespace cli {

// The radios a command names: every --device, then every --port (a port
// stands for its device only: no scan, which could reach another radio of
// the run), with the --quiet and --patience of `options`. Fewer than two
// are no fleet. Needs the loaded settings (the devices of the ports).
std::vector<RadioTarget> FleetTargets(const CommandLine& line, const RadioTarget& options);
// "" when every target is a device of its own; else which two name one
// device (by a link, by its target or by another spelling of its path).
std::string SharedDevice(const std::vector<RadioTarget>& targets);

// Runs `tasks` (one per target, in the same order) to their end. The exit
// status: kExitOk when every radio succeeded, else the status of the first
// radio in the table that did not.
int RunFleet(const char* command, const std::vector<std::shared_ptr<FleetTask>>& tasks, bool quiet);

}  // namespace cli
