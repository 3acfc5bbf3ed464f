#include "platform/serial_device.h"

#include "platform/fd_io.h"
#include "platform/file_error.h"

#include <cerrno>
#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>

namespace platform {

namespace {

std::error_code LastError() { return {errno, std::generic_category()}; }

// The radio's line: 9600 baud, 8N1, every byte passed through untouched in
// both directions, no flow control of any kind, and reads that return at
// once with whatever has arrived.
void ApplyLineSettings(int fd) {
    termios line{};
    if (::tcgetattr(fd, &line) != 0) return;
    ::cfmakeraw(&line);
    line.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY | INPCK);
    line.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | CSTOPB | CRTSCTS | HUPCL);
    line.c_cflag |= CS8 | CREAD | CLOCAL;
    line.c_cc[VMIN] = 0;
    line.c_cc[VTIME] = 0;
    ::cfsetispeed(&line, B9600);
    ::cfsetospeed(&line, B9600);
    ::tcsetattr(fd, TCSANOW, &line);
}

// The programming cable draws its power from DTR and RTS. A
// pseudo-terminal has no modem lines; that failure does not matter.
void RaiseModemLines(int fd) {
    int lines = TIOCM_DTR | TIOCM_RTS;
    ::ioctl(fd, TIOCMBIS, &lines);
}

int MillisecondsLeft(std::chrono::steady_clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

}  // namespace

SerialDevice::~SerialDevice() { Close(); }

bool SerialDevice::Open(const std::string& devicePath, Writes writes, std::error_code& error, Handle handle) {
    Close();
    // Non-blocking so that the open never waits for a carrier.
    const int opened = ::open(devicePath.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (opened < 0) {
        error = LastError();
        return false;
    }
    if (!::isatty(opened)) {
        error = FileError::notSerialDevice;
        ::close(opened);
        return false;
    }
    // Before anything about the line changes: a device in use by another
    // transfer is left exactly as that transfer has it.
    if (handle == Handle::kFirst && ::flock(opened, LOCK_EX | LOCK_NB) != 0) {
        error = errno == EWOULDBLOCK ? std::make_error_code(std::errc::device_or_resource_busy) : LastError();
        ::close(opened);
        return false;
    }
    restoreLine = handle == Handle::kFirst && ::tcgetattr(opened, &savedLine) == 0;
    ApplyLineSettings(opened);
    RaiseModemLines(opened);
    if (writes == Writes::kBlocking) {
        ::fcntl(opened, F_SETFL, ::fcntl(opened, F_GETFL) & ~O_NONBLOCK);
    }
    fd = opened;
    path = devicePath;
    error.clear();
    return true;
}

bool SerialDevice::MakeExclusive() {
    exclusive = fd >= 0 && ::ioctl(fd, TIOCEXCL) == 0;
    return exclusive;
}

void SerialDevice::Close() {
    if (fd < 0) return;
    // The exclusive claim belongs to the terminal, not to this descriptor;
    // give it up so the next open (ours or another program's) succeeds.
    if (exclusive) ::ioctl(fd, TIOCNXCL);
    if (restoreLine) ::tcsetattr(fd, TCSANOW, &savedLine);
    ::close(fd);
    fd = -1;
    exclusive = false;
    restoreLine = false;
    path.clear();
}

int SerialDevice::Read(std::uint8_t* buffer, int count) { return ReadAvailable(fd, buffer, count); }

int SerialDevice::Write(const std::uint8_t* bytes, int count) { return WriteAll(fd, bytes, count, -1); }

int SerialDevice::WriteWithin(const std::uint8_t* bytes, int count, std::uint32_t timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    int written = 0;
    while (fd >= 0 && written < count) {
        const ssize_t sent = ::write(fd, bytes + written, static_cast<std::size_t>(count - written));
        if (sent > 0) {
            written += static_cast<int>(sent);
            continue;
        }
        if (sent < 0 && errno == EINTR) continue;
        if (sent < 0 && errno != EAGAIN) break;
        const int left = MillisecondsLeft(deadline);
        if (left == 0) break;
        pollfd room{fd, POLLOUT, 0};
        ::poll(&room, 1, left);
    }
    return written;
}

bool SerialDevice::WaitReadable(std::uint32_t timeoutMs) {
    if (fd < 0) return false;
    pollfd input{fd, POLLIN, 0};
    return ::poll(&input, 1, static_cast<int>(timeoutMs)) > 0 && (input.revents & POLLIN);
}

void SerialDevice::FlushInput() {
    if (fd >= 0) ::tcflush(fd, TCIFLUSH);
}

std::string SerialDevice::OwningGroup(const std::string& devicePath) {
    struct stat status {};
    if (::stat(devicePath.c_str(), &status) != 0) return {};
    const group* owner = ::getgrgid(status.st_gid);
    return owner ? owner->gr_name : "";
}

}  // namespace platform
