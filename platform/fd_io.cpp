/*
 * Moves bytes over POSIX descriptors, retrying calls that a signal interrupted and reporting only
 * byte counts, so a read of 0 does not tell silence from an error.
 */
#include "platform/fd_io.h"

#include <cerrno>
#include <cstddef>
#include <poll.h>
#include <unistd.h>

namespace platform {

int ReadAvailable(int fd, std::uint8_t* buffer, int count) {
    if (fd < 0 || count <= 0) return 0;
    for (;;) {
        const ssize_t got = ::read(fd, buffer, static_cast<std::size_t>(count));
        if (got >= 0) return static_cast<int>(got);
        // EAGAIN: nothing yet; EIO: a pseudo-terminal whose other side is closed.
        if (errno != EINTR) return 0;
    }
}

int WriteAll(int fd, const std::uint8_t* bytes, int count, int roomWaitMs) {
    if (fd < 0) return 0;
    int written = 0;
    while (written < count) {
        const ssize_t sent = ::write(fd, bytes + written, static_cast<std::size_t>(count - written));
        if (sent > 0) {
            // A short write only advances the count: with 10 bytes asked and 4 taken, the next
            // pass sends 6 from offset 4.
            written += static_cast<int>(sent);
        } else if (sent < 0 && errno == EAGAIN) {
            pollfd room{fd, POLLOUT, 0};
            ::poll(&room, 1, roomWaitMs);
        } else if (sent < 0 && errno != EINTR) {
            break;
        }
    }
    return written;
}

}  // namespace platform
