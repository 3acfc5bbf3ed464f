#pragma once
// Stands in for the one thing both ends of a serial line have in common: a
// port that reads what has arrived, writes bytes, and waits for input. The
// simulated radio talks through it to a pseudo-terminal or a real device.

#include <cstdint>

namespace platform {

class BytePort {
public:
    virtual ~BytePort() = default;

    // Up to `count` bytes that have already arrived; 0 when none have.
    virtual int Read(std::uint8_t* buffer, int count) = 0;
    // Writes all `count` bytes; the number written (less only on an error).
    virtual int Write(const std::uint8_t* bytes, int count) = 0;
    // True when input is waiting; false after `timeoutMs` without any.
    virtual bool WaitReadable(std::uint32_t timeoutMs) = 0;
};

}  // namespace platform
