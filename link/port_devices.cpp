#include "link/port_devices.h"

#include "app/app_config.h"
#include "platform/ini_file.h"

std::string PortDevicePath(int port) {
    const std::string fallback = "/dev/ttyUSB" + std::to_string(port - 1);
    if (AppConfig::settingsFile.empty()) return fallback;
    const std::string key = "COM" + std::to_string(port);
    const std::string mapped =
        platform::ReadProfileText(AppConfig::settingsFile, "ports", key, "", 260);
    return mapped.empty() ? fallback : mapped;
}
