#include "desktop/link_config.h"

#include "core/app_config.h"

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

LinkSettings ConfiguredLinkSettings() {
    LinkSettings settings{AppConfig::commPort,
                          AppConfig::commType != 0 ? AccessMode::overlapped : AccessMode::plain,
                          AppConfig::echoReadback > 0, PortMap(AppConfig::settingsFile)};
    for (const auto& [port, device] : RunMapping()) settings.ports.Map(port, device);
    return settings;
}

void MapPortForThisRun(int port, std::string device) {
    if (device.empty()) {
        RunMapping().erase(port);
    } else {
        RunMapping()[port] = std::move(device);
    }
}

LinkTimings ConfiguredLinkTimings() { return RunTimings(); }

void SetLinkTimingsForThisRun(const LinkTimings& timings) { RunTimings() = timings; }
