#pragma once
// The byte moves that the serial device and the pseudo-terminal share on
// their POSIX descriptors: take what has arrived, and write a whole message.

#include <cstdint>

namespace platform {

// Up to `count` bytes of what has arrived on `fd`, without waiting; 0 when
// nothing has arrived or the descriptor reports an error.
int ReadAvailable(int fd, std::uint8_t* buffer, int count);

// Writes all `count` bytes to the non-blocking `fd`, waiting for room at most
// `roomWaitMs` at a time (-1: as long as it takes); the number written, less
// only on an error.
int WriteAll(int fd, const std::uint8_t* bytes, int count, int roomWaitMs);

}  // namespace platform
