#pragma once
// The serial devices present as the port numbers the program keeps: each
// device with the port that stands for it, so that a user picks "COM1 —
// Prolific ... (/dev/ttyUSB0)" while the settings file keeps `CommPort` and
// its [ports] section as always.

#include "link/link_settings.h"
#include "link/serial_devices.h"

#include <vector>

struct PortEntry {
    int port;  // 1-24
    SerialDevice device;
    // No port stood for the device yet: the number is the first free one,
    // and choosing it names the device for that port.
    bool newPort = false;
    // What the settings file keeps for a new port: the stable by-id name
    // when the device has one, so the cable keeps its number when it is
    // plugged in elsewhere.
    std::string StoredDevice() const { return device.byId.empty() ? device.path : device.byId; }
};

// Each device with its port: the port whose device is this one (the same
// file once links are followed, so a by-id name matches its /dev/ttyUSBn),
// else the first port that no device stands for and whose device is not
// named, cables before on-board ports. Devices past the last port number
// get none and are left out. Ordered by port, on-board ports last.
std::vector<PortEntry> PortEntries(const std::vector<SerialDevice>& devices, const PortMap& ports);

// The one numbering of the ports: every cable present that no port stands
// for yet stands, for this run, for the port PortEntries gives it, so that a
// read of that port opens what the lists show. An on-board port takes a
// number only when the user names it (the port dialog).
void NumberPresentDevices(PortMap& ports, const std::vector<SerialDevice>& devices);
