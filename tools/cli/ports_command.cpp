// torvia-cli ports [--json]: the serial devices present, each with the port
// number that stands for it (as the program's port dialog shows them), its
// by-id name, maker, product, USB id and serial number.

#include "core/app_config.h"
#include "link/port_entries.h"
#include "link/serial_devices.h"
#include "platform/console.h"
#include "tools/cli/cli_command.h"
#include "tools/cli/command_line.h"
#include "tools/cli/exit_codes.h"
#include "tools/cli/radio_transfer.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace cli {

namespace {

// Keeps the entries' order, and an empty list gives an empty array. The strings go in as the
// device gave them, without the Printable step of the table. An on-board port not yet chosen still
// carries its number here, where the table shows "-", so a reader must look at newPort too.
platform::JsonValue PortsJson(const std::vector<PortEntry>& entries) {
    platform::JsonValue::Array ports;
    for (const PortEntry& entry : entries) {
        const SerialDevice& device = entry.device;
        ports.push_back(platform::JsonValue::Object{
            {"port", entry.port},
            {"current", entry.port == AppConfig::commPort && !entry.newPort},
            {"newPort", entry.newPort},
            {"onBoard", device.OnBoard()},
            {"device", device.path},
            {"byId", device.byId},
            {"description", device.Description()},
            {"maker", device.maker},
            {"product", device.product},
            {"usbId", device.usbId},
            {"serialNumber", device.serialNumber},
        });
    }
    return ports;
}

void PrintTable(const std::vector<PortEntry>& entries) {
    if (entries.empty()) {
        std::printf("No serial cable found. Plug in the programming cable, or try the program with --demo-radio.\n");
        return;
    }
    std::printf("%-7s %-14s %-10s %s\n", "PORT", "DEVICE", "USB ID", "DESCRIPTION");
    for (const PortEntry& entry : entries) {
        // With CommPort 3, a known entry on port 3 prints as "COM3*" and a new one bearing the
        // same number as "COM3": the star needs both the number and an entry that is not new, the
        // same test as "current" in the JSON.
        const SerialDevice& device = entry.device;
        // An on-board port gets its number only when it is chosen.
        const std::string port =
            entry.newPort && device.OnBoard()
                ? "-"
                : "COM" + std::to_string(entry.port) + (entry.port == AppConfig::commPort && !entry.newPort ? "*" : "");
        // The row stays open here, because the serial number may still follow; the newline comes
        // after it. The widths are minimums shared with the heading, so a long path shifts its row
        // instead of being cut.
        std::printf("%-7s %-14s %-10s %s", port.c_str(), platform::Printable(device.path).c_str(),
                    device.usbId.empty() ? "-" : device.usbId.c_str(),
                    platform::Printable(device.Description()).c_str());
        if (!device.serialNumber.empty()) std::printf(" (serial %s)", platform::Printable(device.serialNumber).c_str());
        std::printf("\n");
        // The empty first column puts the by-id name under DEVICE.
        if (!device.byId.empty()) std::printf("%-7s %s\n", "", platform::Printable(device.byId).c_str());
    }
    std::printf("* the configured port (CommPort in %s); --port N or --device PATH picks another\n",
                AppConfig::settingsFile.c_str());
    // The same condition that prints "-" above; change both together, or a dash goes unexplained.
    if (std::ranges::any_of(entries, [](const PortEntry& entry) { return entry.newPort && entry.device.OnBoard(); })) {
        std::printf(
            "- an on-board port: no port number until chosen in the program's port dialog; --device PATH "
            "uses it now\n");
    }
}

}  // namespace

int RunPorts(const CliCommand& self, const std::vector<std::string>& arguments) {
    CommandLine line{{"json"}};
    std::string problem;
    if (!line.Parse(arguments, problem)) return UsageError(self, problem);
    if (!line.Positional().empty()) return UsageError(self);
    // Must come before the entries are built and printed, as both use the configured port it
    // loads.
    if (!LoadLinkSettings(self.name)) return kExitFileError;
    const std::vector<PortEntry> entries =
        PortEntries(MachineSerialDevices()->Devices(), PortMap(AppConfig::settingsFile));
    if (line.IsSet("json")) {
        PrintJson(PortsJson(entries));
    } else {
        PrintTable(entries);
    }
    // Finding no device is a success too, so a script has to look at the list, not the status.
    return kExitOk;
}

}  // namespace cli
