#pragma once
// Stands in for the system's millisecond tick counter and sleep, which the
// serial receive loops use to measure their time-outs: a 32-bit tick that
// wraps like the Windows one (differences are taken as unsigned), and a
// sleep of whole milliseconds.

#include <cstdint>

namespace platform {

// Milliseconds since an arbitrary start, wrapping at 2^32.
std::uint32_t TickCount();

void SleepMs(std::uint32_t milliseconds);

}  // namespace platform
