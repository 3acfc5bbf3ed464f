#pragma once
// Stands in for a serial cable with a radio at its far end: a
// pseudo-terminal whose terminal side (`DevicePath`) is opened like any
// serial device, while this object reads and writes its other end. Offers
// create, the terminal's path, and the byte-port operations on the other end.

#include "platform/byte_port.h"

#include <string>
#include <system_error>

namespace platform {

class PseudoTerminal : public BytePort {
public:
    PseudoTerminal() = default;
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;
    ~PseudoTerminal() override;

    // Creates the pair with the terminal side in raw mode.
    bool Open(std::error_code& error);
    void Close();
    bool IsOpen() const { return master >= 0; }
    // The terminal side, e.g. /dev/pts/7.
    const std::string& DevicePath() const { return devicePath; }

    // Reads nothing while no program has the terminal side open.
    int Read(std::uint8_t* buffer, int count) override;
    int Write(const std::uint8_t* bytes, int count) override;
    bool WaitReadable(std::uint32_t timeoutMs) override;

private:
    int master = -1;
    std::string devicePath;
};

}  // namespace platform
