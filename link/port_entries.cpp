/*
 * Matches the devices present to port numbers in two passes. Devices that a port already stands
 * for are placed first, so a new cable cannot take their numbers; the rest then fill free ports.
 * NumberPresentDevices feeds the new cable entries back into the PortMap, where later lookups find
 * them.
 */
#include "link/port_entries.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>

namespace {

bool Contains(const std::vector<int>& ports, int port) { return std::ranges::find(ports, port) != ports.end(); }

bool SameDevice(const std::string& a, const std::string& b) {
    if (a == b) return true;
    std::error_code error;
    // Follows links, so two paths to one device node match. A path that cannot be looked at counts
    // as different instead of throwing.
    return std::filesystem::equivalent(a, b, error) && !error;
}

}  // namespace

std::vector<PortEntry> PortEntries(const std::vector<SerialDevice>& devices, const PortMap& ports) {
    std::vector<std::string> portDevices;  // index n - 1
    for (int port = 1; port <= kLastScanPort; ++port) portDevices.push_back(ports.DevicePath(port));
    const auto portOf = [&](const SerialDevice& device) -> std::optional<int> {
        for (int port = 1; port <= kLastScanPort; ++port) {
            const std::string& configured = portDevices[static_cast<std::size_t>(port - 1)];
            if (SameDevice(configured, device.path)) return port;
        }
        return std::nullopt;
    };

    std::vector<PortEntry> entries;
    std::vector<int> taken;
    std::vector<const SerialDevice*> unplaced;
    for (const SerialDevice& device : devices) {
        // A second device that resolves to a port already taken is treated as unplaced.
        if (const std::optional<int> port = portOf(device); port && !Contains(taken, *port)) {
            entries.push_back({*port, device});
            taken.push_back(*port);
        } else {
            unplaced.push_back(&device);
        }
    }
    // The cables take the first free numbers; on-board ports come after them.
    std::ranges::stable_partition(unplaced, [](const SerialDevice* device) { return !device->OnBoard(); });
    for (const SerialDevice* device : unplaced) {
        for (int port = 1; port <= kLastScanPort; ++port) {
            // An unnamed port whose default path exists is not free, even if that device is not in
            // the list.
            const bool free = !Contains(taken, port) && !ports.IsNamed(port) &&
                              !std::filesystem::exists(portDevices[static_cast<std::size_t>(port - 1)]);
            if (!free) continue;
            entries.push_back({port, *device, true});
            taken.push_back(port);
            break;
        }
    }
    // False sorts before true: a cable on port 5 comes ahead of an on-board port 2.
    std::ranges::sort(entries, {},
                      [](const PortEntry& entry) { return std::pair(entry.device.OnBoard(), entry.port); });
    return entries;
}

void NumberPresentDevices(PortMap& ports, const std::vector<SerialDevice>& devices) {
    for (const PortEntry& entry : PortEntries(devices, ports)) {
        // PortEntries has returned its finished list by now, so mapping here cannot shift the
        // numbers still to come.
        if (entry.newPort && !entry.device.OnBoard()) ports.Map(entry.port, entry.device.path);
    }
}
