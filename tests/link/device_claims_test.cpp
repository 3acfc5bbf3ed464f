// What a transfer does to the serial device beyond moving bytes: it keeps
// other transfers off the device while it runs (root included), leaves a
// device another program holds exactly as it was, and gives the device its
// line settings back at the end. Each row is a fault once seen.

#include "link/serial.h"
#include "platform/pseudo_terminal.h"
#include "tests/link/link_fixture.h"

#include <cstring>
#include <fcntl.h>
#include <functional>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

namespace {

class DeviceClaimsTest : public LinkTest {
protected:
    void SetUp() override {
        LinkTest::SetUp();
        std::error_code error;
        ASSERT_TRUE(farEnd.Open(error)) << error.message();
    }

    LinkSettings Overlapped() const {
        LinkSettings settings = Settings();
        settings.access = AccessMode::overlapped;
        return settings;
    }

    // The device's line settings as another program sees them.
    termios LineOf(int fd) const {
        termios line{};
        EXPECT_EQ(::tcgetattr(fd, &line), 0);
        return line;
    }

    platform::PseudoTerminal farEnd;
};

bool SameLine(const termios& a, const termios& b) {
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag && a.c_lflag == b.c_lflag &&
           std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0 && ::cfgetispeed(&a) == ::cfgetispeed(&b) &&
           ::cfgetospeed(&a) == ::cfgetospeed(&b);
}

TEST_F(DeviceClaimsTest, ASecondTransferOnADeviceInUseIsRefusedAsBusy) {
    // How the device is in use when the second transfer opens it. Two reads
    // as root once both failed, and a read during a write returned a
    // half-written radio: the terminal's exclusive mode does not stop root.
    const struct {
        const char* holder;
        std::function<void(CSerial& first, int& otherProgram)> take;
        LinkSettings second;
    } cases[] = {
        {"a transfer in plain access",
         [&](CSerial& first, int&) { ASSERT_TRUE(first.OpenDevice(farEnd.DevicePath(), Settings())); }, Settings()},
        {"a transfer in overlapped access, which holds two handles",
         [&](CSerial& first, int&) { ASSERT_TRUE(first.OpenDevice(farEnd.DevicePath(), Overlapped())); }, Overlapped()},
        {"another program's lock on the device",
         [&](CSerial&, int& otherProgram) {
             otherProgram = ::open(farEnd.DevicePath().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
             ASSERT_GE(otherProgram, 0);
             ASSERT_EQ(::flock(otherProgram, LOCK_EX | LOCK_NB), 0);
         },
         Settings()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.holder);
        CSerial first;
        int otherProgram = -1;
        c.take(first, otherProgram);
        const int watcher = ::open(farEnd.DevicePath().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        const termios before = watcher >= 0 ? LineOf(watcher) : termios{};

        CSerial second;
        EXPECT_FALSE(second.OpenDevice(farEnd.DevicePath(), c.second));
        EXPECT_EQ(second.LastOpenError(), std::errc::device_or_resource_busy) << second.LastOpenError().message();
        EXPECT_FALSE(second.IsOpen());
        // The holder's line is left as the holder set it.
        if (watcher >= 0) {
            EXPECT_TRUE(SameLine(LineOf(watcher), before));
            ::close(watcher);
        }
        if (otherProgram >= 0) ::close(otherProgram);
        first.ClosePort();
        // Once the holder has let go, the device serves the next transfer.
        EXPECT_TRUE(second.OpenDevice(farEnd.DevicePath(), c.second)) << second.LastOpenError().message();
    }
}

TEST_F(DeviceClaimsTest, TheDeviceGetsItsLineSettingsBackWhenThePortCloses) {
    // `read --device /dev/tty` once left the terminal raw.
    for (const LinkSettings& settings : {Settings(), Overlapped()}) {
        const int terminal = ::open(farEnd.DevicePath().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        ASSERT_GE(terminal, 0);
        termios cooked = LineOf(terminal);
        cooked.c_lflag |= ICANON | ECHO | ISIG;
        cooked.c_iflag |= ICRNL | IXON;
        cooked.c_oflag |= OPOST | ONLCR;
        ::cfsetispeed(&cooked, B38400);
        ::cfsetospeed(&cooked, B38400);
        ASSERT_EQ(::tcsetattr(terminal, TCSANOW, &cooked), 0);
        const termios before = LineOf(terminal);

        CSerial serial;
        ASSERT_TRUE(serial.OpenDevice(farEnd.DevicePath(), settings));
        EXPECT_FALSE(SameLine(LineOf(terminal), before));
        serial.ClosePort();
        EXPECT_TRUE(SameLine(LineOf(terminal), before));
        ::close(terminal);
    }
}

}  // namespace

namespace {

TEST_F(DeviceClaimsTest, AKilledTransferLeavesTheDeviceFreeForTheNext) {
    // A transfer that never closes its port: killed in the middle.
    const pid_t transfer = ::fork();
    if (transfer == 0) {
        CSerial serial;
        std::_Exit(serial.OpenDevice(farEnd.DevicePath(), Settings()) ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(transfer, &status, 0), transfer);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    // No exclusive mode left behind (root would pass it, other users not).
    const int device = ::open(farEnd.DevicePath().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(device, 0);
    int exclusive = 1;
    ASSERT_EQ(::ioctl(device, TIOCGEXCL, &exclusive), 0);
    EXPECT_EQ(exclusive, 0);
    ::close(device);
    CSerial next;
    EXPECT_TRUE(next.OpenDevice(farEnd.DevicePath(), Settings())) << next.LastOpenError().message();
}

}  // namespace
