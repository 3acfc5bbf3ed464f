/*
 * Ticks come from the steady clock, so changing the system's date does not disturb a measured
 * time-out.
 */
#include "platform/tick.h"

#include <chrono>
#include <thread>

namespace platform {

std::uint32_t TickCount() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    // The cast keeps the count modulo 2^32: 4294967301 ms becomes 5.
    return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

void SleepMs(std::uint32_t milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

}  // namespace platform
