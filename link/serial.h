#pragma once
// The radio's serial port: opens port n (or a named device) with the line
// settings the radio expects, sends byte strings, receives a given number of
// bytes within a time-out, and closes the port. The link settings given at
// the open fix the access mode (plain, with the echo read-back for cables
// that echo what they send, or overlapped, with bounded writes and an input
// drain before each handshake) and the timings hold until the next open.
//
// The port has one user at a time: a read/write job's worker for its whole
// life, or the port dialog while it probes. Users take a `PortLease` first;
// the operations below do no locking of their own.

#include "link/link_settings.h"
#include "platform/serial_device.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <system_error>

enum class PortUser { kNobody, kReadJob, kWriteJob, kPortProbe };

class CSerial;

// The right to use the port, held until the lease is destroyed or released.
class PortLease {
public:
    PortLease() = default;
    PortLease(PortLease&& other) noexcept : serial(other.serial) { other.serial = nullptr; }
    PortLease& operator=(PortLease&& other) noexcept;
    ~PortLease() { Release(); }

    explicit operator bool() const { return serial != nullptr; }
    void Release();

private:
    friend class CSerial;
    explicit PortLease(CSerial* owner) : serial(owner) {}
    CSerial* serial = nullptr;
};

class CSerial {
public:
    // Messages are at most 68 bytes; the input drain reads in larger bites.
    static constexpr int kScratchSize = 1024;

    CSerial() = default;
    CSerial(const CSerial&) = delete;
    CSerial& operator=(const CSerial&) = delete;
    // Closes the port if it is still open.
    ~CSerial();

    // An empty lease when the port is held; `HeldBy` then says by whom.
    PortLease TryReserve(PortUser user);
    // Waits up to `wait` for the current holder to finish.
    PortLease Reserve(PortUser user, std::chrono::milliseconds wait);
    PortUser HeldBy() const;

    // Opens the device of port n in `settings.ports`, or a named device.
    // Does not close a port that is already open; callers close it first.
    bool OpenPort(int port, const LinkSettings& settings, const LinkTimings& timings = {});
    bool OpenDevice(const std::string& path, const LinkSettings& settings, const LinkTimings& timings = {});
    // Why the last open failed (no such device, permission denied, busy).
    const std::error_code& LastOpenError() const { return openError; }
    // The device of the last open attempt.
    const std::string& DevicePath() const { return devicePath; }
    void ClosePort();
    bool IsOpen() const { return portHandle.IsOpen(); }
    // The timings of the last open, which the protocol's waits follow too.
    const LinkTimings& Timings() const { return timings; }

    // The number of bytes sent: `count` in plain mode; in overlapped mode
    // `count`, or 0 when the write did not complete in time.
    int SendBytes(const std::uint8_t* bytes, int count);
    // The number of bytes received within `timeoutMs`, 0..count.
    int ReceiveBytes(std::uint8_t* buffer, int count, std::uint32_t timeoutMs);
    // Plain mode: reads until `count` bytes are in or the time-out passed;
    // always reads at least once.
    int ReadWithTimeout(std::uint8_t* buffer, int count, std::uint32_t timeoutMs);
    // Overlapped mode: one read of what has arrived.
    int ReadOverlapped(std::uint8_t* buffer, int count);
    // Discards input that arrived before a command was sent: first the
    // answers still owed (waiting for them a while), then whatever is there.
    void ClearReceiveBuffer();
    // An answer of `bytes` that did not come in time may still come. It is
    // owed: the next ClearReceiveBuffer waits up to `withinMs` for it and
    // drops it, so that it is never read as the next command's answer.
    void OweAnswer(int bytes, std::uint32_t withinMs);
    // Overlapped mode only: reads and drops pending input for a while.
    void DrainInput();

private:
    friend class PortLease;
    void Release();

    bool Overlapped() const { return access == AccessMode::overlapped; }
    platform::SerialDevice& ActiveHandle() { return Overlapped() ? overlappedPortHandle : portHandle; }

    platform::SerialDevice portHandle;
    platform::SerialDevice overlappedPortHandle;
    AccessMode access = AccessMode::plain;
    bool echoReadback = false;
    LinkTimings timings;
    std::uint8_t scratch[kScratchSize] = {};
    std::error_code openError;
    std::string devicePath;
    int owedBytes = 0;
    std::uint32_t owedWithinMs = 0;

    mutable std::mutex reservation;
    std::condition_variable released;
    PortUser holder = PortUser::kNobody;
};
