/*
 * Turns a port number into a device path and scales the link's time-outs. A lookup tries the
 * devices mapped for this run, then the settings file, then the USB default, so a change to the
 * file shows at the next lookup that reaches it.
 */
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
    const std::string named = NamedDevice(port);
    return named.empty() ? "/dev/ttyUSB" + std::to_string(port - 1) : named;
}

bool PortMap::IsNamed(int port) const { return !NamedDevice(port).empty(); }

std::string PortMap::NamedDevice(int port) const {
    // Map erases instead of storing an empty device, so a hit here is a real name.
    if (const auto mapped = devices.find(port); mapped != devices.end()) return mapped->second;
    if (settingsFile.empty()) return {};
    return platform::ReadProfileText(settingsFile, "ports", "COM" + std::to_string(port), "", kDevicePathLimit);
}

LinkTimings LinkTimings::Stretched(std::uint32_t factor) const {
    LinkTimings stretched = *this;
    // The products are unsigned 32-bit and wrap when too large; a factor of 0 makes these
    // time-outs 0.
    stretched.ackMs *= factor;
    stretched.identificationMs *= factor;
    stretched.readAnswerMs *= factor;
    stretched.writeAckMs *= factor;
    stretched.writeCompletionMs *= factor;
    stretched.echoReadBackMs *= factor;
    return stretched;
}
