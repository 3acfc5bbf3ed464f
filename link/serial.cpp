#include "link/serial.h"

#include "platform/tick.h"

#include <algorithm>

namespace {

// The receive loops pause this long between reads that found nothing, so
// they do not spin; the pause ends early when input arrives, so an answer
// is taken the moment it is there.
constexpr std::uint32_t kIdleWaitMs = 1;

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
    if (portHandle.IsOpen()) platform::SleepMs(timings.closePauseMs);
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

bool CSerial::OpenPort(int port, const LinkSettings& settings, const LinkTimings& portTimings) {
    return OpenDevice(settings.ports.DevicePath(port), settings, portTimings);
}

bool CSerial::OpenDevice(const std::string& path, const LinkSettings& settings, const LinkTimings& portTimings) {
    devicePath = path;
    owedBytes = 0;
    owedWithinMs = 0;
    access = settings.access;
    echoReadback = settings.echoReadback;
    timings = portTimings;
    using Writes = platform::SerialDevice::Writes;
    if (!portHandle.Open(path, Writes::kBlocking, openError)) return false;
    // The overlapped access gets its own handle on the same device. The
    // advisory lock taken at the open is the only claim: the kernel drops it
    // when a killed transfer's process ends, where the terminal's exclusive
    // mode would stay and shut every other user out of the device.
    if (Overlapped() &&
        !overlappedPortHandle.Open(path, Writes::kBounded, openError, platform::SerialDevice::Handle::kFurther)) {
        portHandle.Close();
        return false;
    }
    return true;
}

void CSerial::ClosePort() {
    if (Overlapped()) {
        overlappedPortHandle.Close();
    } else if (portHandle.IsOpen()) {
        platform::SleepMs(timings.closePauseMs);
    }
    portHandle.Close();
}

int CSerial::SendBytes(const std::uint8_t* bytes, int count) {
    if (Overlapped()) {
        return overlappedPortHandle.WriteWithin(bytes, count, timings.writeCompletionMs) == count ? count : 0;
    }
    platform::SleepMs(1);
    portHandle.Write(bytes, count);
    if (echoReadback) {
        // The cable hands back what it sent; take it off the line.
        ReceiveBytes(scratch, std::min(count, kScratchSize), timings.echoReadBackMs);
    }
    return count;
}

int CSerial::ReceiveBytes(std::uint8_t* buffer, int count, std::uint32_t timeoutMs) {
    if (!Overlapped()) return ReadWithTimeout(buffer, count, timeoutMs);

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

int CSerial::ReadOverlapped(std::uint8_t* buffer, int count) { return overlappedPortHandle.Read(buffer, count); }

void CSerial::ClearReceiveBuffer() {
    if (owedBytes > 0) ReceiveBytes(scratch, std::min(owedBytes, kScratchSize), owedWithinMs);
    owedBytes = 0;
    owedWithinMs = 0;
    ActiveHandle().FlushInput();
}

void CSerial::OweAnswer(int bytes, std::uint32_t withinMs) {
    if (bytes <= 0) return;
    owedBytes += bytes;
    owedWithinMs = std::max(owedWithinMs, withinMs);
}

void CSerial::DrainInput() {
    if (!Overlapped()) return;
    const std::uint32_t start = platform::TickCount();
    while (ReadOverlapped(scratch, kScratchSize) > 0) {
        platform::SleepMs(1);
        if (ElapsedSince(start) >= timings.drainMs) break;
    }
}
