/*
 * Picks the first attempt refused for lack of permission out of a job's port search and pairs its
 * device with the group to join.
 */
#include "link/port_permission.h"

#include "platform/serial_device.h"

namespace {

// The group that owns serial ports on Debian and its derivatives.
constexpr const char* kSerialPortGroup = "dialout";

}  // namespace

std::string DeviceAccessGroup(const std::string& device) {
    const std::string group = platform::SerialDevice::OwningGroup(device);
    // Joining root's group is no sensible advice, so it gets the same fallback as an unknown
    // owner.
    return group.empty() || group == "root" ? kSerialPortGroup : group;
}

std::optional<PortPermissionProblem> FindPermissionProblem(const std::vector<PortAttempt>& portsTried) {
    for (const PortAttempt& attempt : portsTried) {
        if (attempt.openError == std::errc::permission_denied) {
            return PortPermissionProblem{attempt.device, DeviceAccessGroup(attempt.device)};
        }
    }
    return std::nullopt;
}
