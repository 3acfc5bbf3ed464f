/*
 * Asks udev for the machine's tty devices and turns each one with real hardware behind it into a
 * SerialDevice of plain strings. Devices walks the udev list and Describe filters and fills each
 * entry, so nothing returned refers to udev memory. OnBoard and Description then work from those
 * strings alone, and DevicesWithDemo adds the demo entry to any source's list.
 */
#include "link/serial_devices.h"

#include <libudev.h>

#include <algorithm>
#include <cstring>
#include <optional>

namespace {

std::string Property(udev_device* device, const char* name) {
    const char* value = udev_device_get_property_value(device, name);
    // udev returns null for a property the device lacks, and a std::string must not be built from
    // null.
    return value ? value : "";
}

// The database's name when udev has one, else the device's own, with the
// underscores udev puts for blanks turned back.
std::string Named(udev_device* device, const char* fromDatabase, const char* own) {
    std::string name = Property(device, fromDatabase);
    if (name.empty()) {
        name = Property(device, own);
        std::ranges::replace(name, '_', ' ');
    }
    return name;
}

class UdevSerialDevices : public SerialDeviceSource {
public:
    std::vector<SerialDevice> Devices() const override {
        std::vector<SerialDevice> devices;
        udev* context = udev_new();
        if (!context) return devices;
        udev_enumerate* enumerate = udev_enumerate_new(context);
        // A failed step skips the loop but still reaches the unrefs below, so the caller gets an
        // empty list.
        if (enumerate && udev_enumerate_add_match_subsystem(enumerate, "tty") >= 0 &&
            udev_enumerate_scan_devices(enumerate) >= 0) {
            udev_list_entry* entry = nullptr;
            udev_list_entry_foreach(entry, udev_enumerate_get_list_entry(enumerate)) {
                udev_device* device = udev_device_new_from_syspath(context, udev_list_entry_get_name(entry));
                // A device can vanish between the scan and this lookup; there is then nothing to
                // unref.
                if (!device) continue;
                if (std::optional<SerialDevice> found = Describe(device)) devices.push_back(std::move(*found));
                udev_device_unref(device);
            }
        }
        if (enumerate) udev_enumerate_unref(enumerate);
        udev_unref(context);
        // Paths compare as text, so /dev/ttyUSB10 comes before /dev/ttyUSB2.
        std::ranges::sort(devices, {}, &SerialDevice::path);
        return devices;
    }

private:
    static std::optional<SerialDevice> Describe(udev_device* device) {
        const char* node = udev_device_get_devnode(device);
        // A tty without hardware behind it (a virtual console, a
        // pseudo-terminal) has no parent; the legacy on-board ports that
        // answer for every possible UART hang off the platform bus.
        udev_device* parent = udev_device_get_parent(device);
        if (!node || !parent) return std::nullopt;
        const char* parentSubsystem = udev_device_get_subsystem(parent);
        if (parentSubsystem && std::strcmp(parentSubsystem, "platform") == 0) return std::nullopt;

        SerialDevice found;
        found.path = node;
        udev_list_entry* link = nullptr;
        udev_list_entry_foreach(link, udev_device_get_devlinks_list_entry(device)) {
            const std::string name = udev_list_entry_get_name(link);
            // Stays empty without such a link; with several, the last one listed wins.
            if (name.starts_with("/dev/serial/by-id/")) found.byId = name;
        }
        found.maker = Named(device, "ID_VENDOR_FROM_DATABASE", "ID_VENDOR");
        found.product = Named(device, "ID_MODEL_FROM_DATABASE", "ID_MODEL");
        const std::string vendorId = Property(device, "ID_VENDOR_ID");
        const std::string productId = Property(device, "ID_MODEL_ID");
        // Half an id is dropped: "067b" and "2303" give "067b:2303", but either alone leaves usbId
        // empty, which OnBoard reads as not on USB.
        if (!vendorId.empty() && !productId.empty()) found.usbId = vendorId + ":" + productId;
        found.serialNumber = Property(device, "ID_SERIAL_SHORT");
        return found;
    }
};

}  // namespace

bool SerialDevice::OnBoard() const {
    // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole path is tested.
    return !demo && usbId.empty() && path.substr(path.rfind('/') + 1).starts_with("ttyS");
}

std::string SerialDevice::Description() const {
    if (demo) return "Demo radio";
    if (OnBoard()) return "On-board serial port";
    if (product.empty()) return path.substr(path.rfind('/') + 1);
    // Only the maker's first word is looked for, case-sensitively: maker "Prolific Technology"
    // with product "Prolific Adapter" gives just the product.
    if (maker.empty() || product.find(maker.substr(0, maker.find(' '))) != std::string::npos) return product;
    return maker + " " + product;
}

std::unique_ptr<SerialDeviceSource> MachineSerialDevices() { return std::make_unique<UdevSerialDevices>(); }

std::vector<SerialDevice> DevicesWithDemo(const SerialDeviceSource& source, const std::string& demoDevice) {
    std::vector<SerialDevice> devices = source.Devices();
    if (!demoDevice.empty()) {
        SerialDevice demo;
        demo.path = demoDevice;
        demo.demo = true;
        // Added after the source has sorted its devices, so the demo radio comes last whatever its
        // path.
        devices.push_back(std::move(demo));
    }
    return devices;
}
