#pragma once
// Stands in for the Windows serial communications API on a POSIX terminal
// device. It offers what the radio link relies on: open a device by path
// with the radio's line settings (raw bytes both ways, 9600 baud, 8 data
// bits, no parity, 1 stop bit, no flow control, DTR and RTS raised), claim it
// for exclusive use, read at once whatever has arrived, write, write with a
// deadline (the overlapped access), discard pending input, wait for input,
// and close; and, for a device the user may not open, the group that owns it.
//
// The advisory lock that every transfer takes at the open keeps a second
// transfer off a device in use (root's too); the kernel drops it when the
// process ends, however it ends. The terminal's exclusive mode, which refuses
// any further open by other users, is for the simulated radio's own device.
// The line settings the device had before the open come back at the close,
// so a terminal named by mistake is not left raw.

#include "platform/byte_port.h"

#include <cstdint>
#include <string>
#include <system_error>
#include <termios.h>

namespace platform {

class SerialDevice : public BytePort {
public:
    // How writes behave: kBlocking waits until every byte is handed to the
    // driver; kBounded never blocks, and `WriteWithin` waits for room only
    // up to its deadline.
    enum class Writes { kBlocking, kBounded };
    // kFirst takes the advisory lock and keeps the line settings to put
    // back; kFurther is a second handle on a device this program already
    // holds through a first one.
    enum class Handle { kFirst, kFurther };

    SerialDevice() = default;
    SerialDevice(const SerialDevice&) = delete;
    SerialDevice& operator=(const SerialDevice&) = delete;
    ~SerialDevice() override;

    // Opens an existing terminal device and applies the line settings. A
    // device without modem lines (a pseudo-terminal) keeps working without
    // DTR and RTS. On failure `error` holds the system's reason (no such
    // device, permission denied, busy: also when another transfer holds the
    // lock, not a terminal).
    bool Open(const std::string& path, Writes writes, std::error_code& error, Handle handle = Handle::kFirst);
    bool IsOpen() const { return fd >= 0; }
    const std::string& Path() const { return path; }
    // Refuses further opens of the device by other programs until Close.
    bool MakeExclusive();
    void Close();

    int Read(std::uint8_t* buffer, int count) override;
    int Write(const std::uint8_t* bytes, int count) override;
    // Writes what fits before `timeoutMs` has passed; the number written.
    int WriteWithin(const std::uint8_t* bytes, int count, std::uint32_t timeoutMs);
    bool WaitReadable(std::uint32_t timeoutMs) override;
    // Discards input that has arrived but not been read.
    void FlushInput();

    // The name of the group that owns the device (its members may open it),
    // or empty when that cannot be told.
    static std::string OwningGroup(const std::string& path);

private:
    int fd = -1;
    bool exclusive = false;
    bool restoreLine = false;
    termios savedLine{};
    std::string path;
};

}  // namespace platform
