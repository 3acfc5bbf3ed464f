#include "link/link_settings.h"

#include "platform/ini_file.h"

namespace {

constexpr std::size_t kDevicePathLimit = 260;

}  // namespace

void PortMap::Map(int port, std::string device) {
    if (device.empty()) {
        devices.erase(port);
    } else {
        devices[port] = std::move(device);
    }
}

std::string PortMap::DevicePath(int port) const {
    if (const auto mapped = devices.find(port); mapped != devices.end()) return mapped->second;
    const std::string fallback = "/dev/ttyUSB" + std::to_string(port - 1);
    if (settingsFile.empty()) return fallback;
    const std::string named =
        platform::ReadProfileText(settingsFile, "ports", "COM" + std::to_string(port), "", kDevicePathLimit);
    return named.empty() ? fallback : named;
}

LinkTimings LinkTimings::Stretched(std::uint32_t factor) const {
    LinkTimings stretched = *this;
    stretched.ackMs *= factor;
    stretched.identificationMs *= factor;
    stretched.readAnswerMs *= factor;
    stretched.writeAckMs *= factor;
    stretched.writeCompletionMs *= factor;
    stretched.echoReadBackMs *= factor;
    return stretched;
}
