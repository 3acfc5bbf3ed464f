#pragma once
// Serial devices a test says are present, in place of the machine's; the
// test may change them while a dialog looks.

#include "link/serial_devices.h"

#include <string>
#include <utility>
#include <vector>

namespace testsupport {

class FakeSerialDevices : public SerialDeviceSource {
public:
    FakeSerialDevices() = default;
    explicit FakeSerialDevices(std::vector<SerialDevice> present) : devices(std::move(present)) {}
    std::vector<SerialDevice> Devices() const override { return devices; }

    std::vector<SerialDevice> devices;
};

inline SerialDevice Device(std::string path, std::string maker = {}, std::string product = {}, std::string byId = {}) {
    SerialDevice device;
    device.path = std::move(path);
    device.maker = std::move(maker);
    device.product = std::move(product);
    device.byId = std::move(byId);
    return device;
}

}  // namespace testsupport
