#pragma once
// The serial devices present on this machine, as a user picks a cable: its
// device path, its stable /dev/serial/by-id/ name when it has one, maker and
// product, USB vendor:product id and serial number. Discovery stands behind
// a small interface, so the port dialog and the command line can be shown
// other devices than this machine has.

#include <memory>
#include <string>
#include <vector>

struct SerialDevice {
    std::string path;  // /dev/ttyUSB0
    std::string byId;  // /dev/serial/by-id/usb-Prolific_..._-if00-port0, or ""
    std::string maker;
    std::string product;
    std::string usbId;  // "067b:2303", or "" for a port that is not on USB
    std::string serialNumber;
    bool demo = false;  // the pseudo-terminal of the demo radio

    // An on-board port of the machine (ttyS*, no USB behind it): never the
    // programming cable unless the user says so.
    bool OnBoard() const;
    // How the user recognises it: the product (with its maker when the
    // product does not name it), "Demo radio", "On-board serial port", or
    // the device's name.
    std::string Description() const;
    bool operator==(const SerialDevice&) const = default;
};

class SerialDeviceSource {
public:
    virtual ~SerialDeviceSource() = default;
    // The devices present now, ordered by path. Never fails: a machine
    // whose device database cannot be read has no devices.
    virtual std::vector<SerialDevice> Devices() const = 0;
};

// The machine's own serial devices, found through udev. Virtual consoles and
// the legacy on-board ports that have no hardware behind them are left out.
std::unique_ptr<SerialDeviceSource> MachineSerialDevices();

// The discovered devices with `demoDevice` (the demo radio's
// pseudo-terminal, "" when it is not running) added as the demo radio.
std::vector<SerialDevice> DevicesWithDemo(const SerialDeviceSource& source, const std::string& demoDevice);
