#pragma once
// A programming cable the user may not open: on Linux a serial device is
// open to the members of the group that owns it (dialout on Debian), so the
// fix is to join that group and log in again. Both the program and
// torvia-cli name the device, the group and that fix.

#include "link/rw_job.h"

#include <optional>
#include <string>
#include <vector>

struct PortPermissionProblem {
    std::string device;
    std::string group;  // the group whose members may open the device
};

// The group a user must join to open `device`: the device's own group, or
// "dialout" when the device cannot be looked at or belongs to root's group.
std::string DeviceAccessGroup(const std::string& device);

// The first port of a job's search that refused to open for lack of
// permission, with the group to join; nothing when no port refused.
std::optional<PortPermissionProblem> FindPermissionProblem(const std::vector<PortAttempt>& portsTried);
