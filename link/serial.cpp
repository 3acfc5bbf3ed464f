#include "link/serial.h"

#include "app/app_config.h"
#include "link/port_devices.h"
#include "platform/tick.h"

#include <algorithm>

namespace {

// Waits of the overlapped access and of the echo read-back.
constexpr std::uint32_t kWriteCompletionMs = 500;
constexpr std::uint32_t kEchoReadBackMs = 500;
constexpr std::uint32_t kDrainMs = 500;
// The receive loops pause this long between reads that found nothing, so
// they do not spin; the pause ends early when input arrives, so an answer
// is taken the moment it is there.
constexpr std::uint32_t kIdleWaitMs = 1;
// Lets the last command leave the driver before the port closes.
constexpr std::uint32_t kClosePauseMs = 2;

std::uint32_t ElapsedSince(std::uint32_t start) { return platform::TickCount() - start; }

}  // namespace

PortLease& PortLease::operator=(PortLease&& other) noexcept {
    if (this != &other) {
        Release();
        serial = other.serial;
        other.serial = nullptr;
    }
    return *this;
}

void PortLease::Release() {
    if (serial) serial->Release();
    serial = nullptr;
}

CSerial::~CSerial() {
    overlappedPortHandle.Close();
    if (portHandle.IsOpen()) platform::SleepMs(kClosePauseMs);
    portHandle.Close();
}

PortLease CSerial::TryReserve(PortUser user) {
    std::lock_guard lock(reservation);
    if (holder != PortUser::kNobody) return {};
    holder = user;
    return PortLease(this);
}

PortLease CSerial::Reserve(PortUser user, std::chrono::milliseconds wait) {
    std::unique_lock lock(reservation);
    if (!released.wait_for(lock, wait, [this] { return holder == PortUser::kNobody; })) return {};
    holder = user;
    return PortLease(this);
}

PortUser CSerial::HeldBy() const {
    std::lock_guard lock(reservation);
    return holder;
}

void CSerial::Release() {
    {
        std::lock_guard lock(reservation);
        holder = PortUser::kNobody;
    }
    released.notify_all();
}

bool CSerial::OpenPort(int port) { return OpenDevice(PortDevicePath(port)); }

bool CSerial::OpenDevice(const std::string& path) {
    devicePath = path;
    overlapped = commType.load() != 0;
    using Writes = platform::SerialDevice::Writes;
    if (!portHandle.Open(path, Writes::kBlocking, openError)) return false;
    // The overlapped access gets its own handle on the same device, opened
    // before the exclusive claim shuts out every further open.
    if (overlapped && !overlappedPortHandle.Open(path, Writes::kBounded, openError)) {
        portHandle.Close();
        return false;
    }
    portHandle.MakeExclusive();
    return true;
}

void CSerial::ClosePort() {
    if (overlapped) {
        overlappedPortHandle.Close();
    } else if (portHandle.IsOpen()) {
        platform::SleepMs(kClosePauseMs);
    }
    portHandle.Close();
}

int CSerial::SendBytes(const std::uint8_t* bytes, int count) {
    if (overlapped) {
        return overlappedPortHandle.WriteWithin(bytes, count, kWriteCompletionMs) == count ? count : 0;
    }
    platform::SleepMs(1);
    portHandle.Write(bytes, count);
    if (echoReadback.load() > 0) {
        // The cable hands back what it sent; take it off the line.
        ReceiveBytes(scratch, std::min(count, kScratchSize), kEchoReadBackMs);
    }
    return count;
}

int CSerial::ReceiveBytes(std::uint8_t* buffer, int count, std::uint32_t timeoutMs) {
    if (!overlapped) return ReadWithTimeout(buffer, count, timeoutMs);

    const std::uint32_t start = platform::TickCount();
    int received = 0;
    for (;;) {
        received += ReadOverlapped(buffer + received, count - received);
        if (received >= count) return count;
        overlappedPortHandle.WaitReadable(kIdleWaitMs);
        if (ElapsedSince(start) >= timeoutMs) return received;
    }
}

int CSerial::ReadWithTimeout(std::uint8_t* buffer, int count, std::uint32_t timeoutMs) {
    const std::uint32_t start = platform::TickCount();
    int received = 0;
    do {
        const int got = portHandle.Read(buffer + received, count - received);
        if (got == count - received) return count;
        if (got > 0) {
            received += got;
        } else if (timeoutMs > 5) {
            portHandle.WaitReadable(kIdleWaitMs);
        }
    } while (ElapsedSince(start) < timeoutMs);
    return received;
}

int CSerial::ReadOverlapped(std::uint8_t* buffer, int count) {
    return overlappedPortHandle.Read(buffer, count);
}

void CSerial::ClearReceiveBuffer() { ActiveHandle().FlushInput(); }

void CSerial::DrainInput() {
    if (!overlapped) return;
    const std::uint32_t start = platform::TickCount();
    while (ReadOverlapped(scratch, kScratchSize) > 0) {
        platform::SleepMs(1);
        if (ElapsedSince(start) >= kDrainMs) break;
    }
}
