#include "platform/pseudo_terminal.h"

#include "platform/fd_io.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace platform {

PseudoTerminal::~PseudoTerminal() { Close(); }

bool PseudoTerminal::Open(std::error_code& error) {
    Close();
    const int fd = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    char name[128] = {};
    if (fd < 0 || ::grantpt(fd) != 0 || ::unlockpt(fd) != 0 || ::ptsname_r(fd, name, sizeof name) != 0) {
        error = {errno, std::generic_category()};
        if (fd >= 0) ::close(fd);
        return false;
    }
    // On the master, the terminal settings are those of the terminal side:
    // raw, so no byte the radio sends is echoed back or translated before
    // the program under test has set its own line settings.
    termios line{};
    if (::tcgetattr(fd, &line) == 0) {
        ::cfmakeraw(&line);
        ::tcsetattr(fd, TCSANOW, &line);
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    master = fd;
    devicePath = name;
    error.clear();
    return true;
}

void PseudoTerminal::Close() {
    if (master < 0) return;
    ::close(master);
    master = -1;
    devicePath.clear();
}

int PseudoTerminal::Read(std::uint8_t* buffer, int count) { return ReadAvailable(master, buffer, count); }

int PseudoTerminal::Write(const std::uint8_t* bytes, int count) { return WriteAll(master, bytes, count, 10); }

bool PseudoTerminal::WaitReadable(std::uint32_t timeoutMs) {
    if (master < 0) return false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        pollfd input{master, POLLIN, 0};
        const int ready = ::poll(&input, 1, left > 0 ? static_cast<int>(left) : 0);
        if (ready > 0 && (input.revents & POLLIN)) return true;
        if (left <= 0) return false;
        // While nobody has the terminal side open the master reports a
        // hang-up at once; look again shortly rather than spin.
        if (ready > 0) std::this_thread::sleep_for(std::chrono::milliseconds(std::min<long>(left, 2)));
    }
}

}  // namespace platform
