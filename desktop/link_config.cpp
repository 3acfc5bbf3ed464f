/*
 * Settings are put together afresh on each call: the settings file's ports first, then this run's
 * mappings from a function-local static, so a later mapping shows only in settings fetched after
 * it.
 */
#include "desktop/link_config.h"

#include "core/app_config.h"
#include "link/port_entries.h"
#include "link/serial_devices.h"

#include <map>

namespace {

std::map<int, std::string>& RunMapping() {
    static std::map<int, std::string> mapping;
    return mapping;
}

LinkTimings& RunTimings() {
    static LinkTimings timings;
    return timings;
}

}  // namespace

PortMap ConfiguredPorts() {
    PortMap ports(AppConfig::settingsFile);
    // Laid over the file's entries, which are not changed; with no mapping made, the file's ports
    // stand alone.
    for (const auto& [port, device] : RunMapping()) ports.Map(port, device);
    return ports;
}

LinkSettings ConfiguredLinkSettings() {
    LinkSettings settings{UsablePort(AppConfig::commPort),
                          AppConfig::commType != 0 ? AccessMode::overlapped : AccessMode::plain,
                          AppConfig::echoReadback > 0, ConfiguredPorts()};
    // Needs the finished port map, this run's devices included, so it comes last.
    NumberPresentDevices(settings.ports, MachineSerialDevices()->Devices());
    return settings;
}

void MapPortForThisRun(int port, std::string device) {
    if (device.empty()) {
        // Erasing a port that was never mapped does nothing.
        RunMapping().erase(port);
    } else {
        RunMapping()[port] = std::move(device);
    }
}

LinkTimings ConfiguredLinkTimings() { return RunTimings(); }

void SetLinkTimingsForThisRun(const LinkTimings& timings) { RunTimings() = timings; }
