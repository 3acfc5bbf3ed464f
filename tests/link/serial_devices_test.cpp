// Serial devices as port numbers: which port stands for each device found,
// and the first free number for one no port stands for yet. The devices are
// files of a test folder, with a by-id link as udev makes them.

#include "link/serial_devices.h"
#include "link/port_entries.h"
#include "tests/support/fake_serial_devices.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using testsupport::Device;
using testsupport::TempDir;
using FakeDevices = testsupport::FakeSerialDevices;

TEST(PortEntries, EachDeviceGetsThePortThatStandsForItOrTheFirstFreeOne) {
    TempDir folder;
    const std::string acm = folder.Write("ttyACM0", "").string();
    const std::string usb = folder.Write("ttyUSB9", "").string();
    const std::string pts = folder.Write("pts-7", "").string();
    const std::string byId =
        (folder.Write("by-id/.made", "").parent_path() / "usb-Prolific_PL2303-if00-port0").string();
    std::filesystem::create_symlink(acm, byId);

    PortMap ports;
    ports.Map(3, byId);  // port 3 names the cable by its stable name
    const FakeDevices source({Device(acm, "", "PL2303 Serial Port", byId), Device(usb, "FTDI", "FT232R USB UART")});
    ports.Map(1, pts);  // the demo radio's pseudo-terminal, for this run
    const std::vector<PortEntry> entries = PortEntries(DevicesWithDemo(source, pts), ports);

    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].port, 1);
    EXPECT_TRUE(entries[0].device.demo);
    EXPECT_EQ(entries[0].device.Description(), "Demo radio");
    EXPECT_FALSE(entries[0].newPort);
    EXPECT_EQ(entries[1].port, 2) << "the first number that is neither named nor present";
    EXPECT_EQ(entries[1].device.path, usb);
    EXPECT_TRUE(entries[1].newPort);
    EXPECT_EQ(entries[1].StoredDevice(), usb) << "no by-id name: the path";
    EXPECT_EQ(entries[1].device.Description(), "FTDI FT232R USB UART");
    EXPECT_EQ(entries[2].port, 3) << "the by-id link leads to the device";
    EXPECT_EQ(entries[2].device.path, acm);
    EXPECT_FALSE(entries[2].newPort);
    EXPECT_EQ(entries[2].StoredDevice(), byId);
}

TEST(PortEntries, ANewDeviceSkipsPortsThatNameAnAbsentCable) {
    TempDir folder;
    const std::string usb = folder.Write("ttyUSB9", "").string();
    PortMap ports;
    ports.Map(1, "/dev/serial/by-id/usb-unplugged");
    const std::vector<PortEntry> entries = PortEntries(FakeDevices({Device(usb)}).Devices(), ports);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].port, 2);
    EXPECT_EQ(entries[0].device.Description(), "ttyUSB9");
}

// One numbering: what the lists show is what a read of the port opens. A
// cable no port stands for is that port for this run; an on-board port comes
// last and takes no number until the user names it.
TEST(PortEntries, ReadsOpenWhatTheListsShowAndOnBoardPortsComeLast) {
    TempDir folder;
    const std::string onBoard = folder.Write("ttyS0", "").string();
    const std::string acm = folder.Write("ttyACM0", "").string();
    PortMap ports;
    ports.Map(1, "/dev/serial/by-id/usb-unplugged");
    const std::vector<SerialDevice> devices = FakeDevices({Device(onBoard), Device(acm, "", "CDC cable")}).Devices();
    const std::vector<PortEntry> entries = PortEntries(devices, ports);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].device.path, acm) << "the cable first";
    EXPECT_EQ(entries[0].port, 2);
    EXPECT_EQ(entries[1].device.path, onBoard);
    EXPECT_TRUE(entries[1].device.OnBoard());
    EXPECT_EQ(entries[1].device.Description(), "On-board serial port");
    EXPECT_EQ(entries[1].port, 3) << "the number it gets when chosen";

    NumberPresentDevices(ports, devices);
    EXPECT_EQ(ports.DevicePath(2), acm) << "a read of port 2 opens the cable listed as port 2";
    EXPECT_EQ(ports.DevicePath(3), "/dev/ttyUSB2") << "the on-board port is opened only when named";
    const std::vector<PortEntry> again = PortEntries(devices, ports);
    ASSERT_EQ(again.size(), 2u);
    EXPECT_EQ(again[0].port, 2) << "numbered, the lists stay the same";
    EXPECT_FALSE(again[0].newPort);
}

TEST(SerialDevices, TheMachinesOwnDevicesCanBeListed) {
    // Whatever this machine has; each device found is a device node.
    for (const SerialDevice& device : MachineSerialDevices()->Devices()) {
        EXPECT_TRUE(device.path.starts_with("/dev/")) << device.path;
        EXPECT_FALSE(device.demo);
    }
}

}  // namespace
