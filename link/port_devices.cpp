/*
 * Keeps one process-wide table of port devices behind a mutex and resolves port numbers against
 * it, then the settings file, then the USB default. Both functions take the lock themselves, so
 * callers need none.
 */
#include "link/port_devices.h"

#include "app/app_config.h"
#include "platform/ini_file.h"

#include <map>
#include <mutex>

namespace {

// Read by the worker thread while a job scans the ports.
std::mutex runMappingGuard;
std::map<int, std::string> runMapping;

}  // namespace

void MapPortForThisRun(int port, std::string device) {
    const std::lock_guard lock(runMappingGuard);
    if (device.empty()) {
        runMapping.erase(port);
    } else {
        runMapping[port] = std::move(device);
    }
}

std::string PortDevicePath(int port) {
    {
        // The lock covers just the table lookup and the copy of its string; the settings file is
        // read after it is released.
        const std::lock_guard lock(runMappingGuard);
        if (const auto mapped = runMapping.find(port); mapped != runMapping.end()) return mapped->second;
    }
    const std::string fallback = "/dev/ttyUSB" + std::to_string(port - 1);
    if (AppConfig::settingsFile.empty()) return fallback;
    const std::string key = "COM" + std::to_string(port);
    const std::string mapped =
        platform::ReadProfileText(AppConfig::settingsFile, "ports", key, "", 260);
    return mapped.empty() ? fallback : mapped;
}
