#pragma once
// The radio's programming protocol: a greeting puts the radio into
// programming mode, fixed-size block commands read or write its 8192-byte
// memory at 16-bit big-endian addresses, and an end command releases it. The
// program always asks and waits for the answer; messages carry no checksum.

#include "image/memory_image.h"

#include <atomic>
#include <cstdint>

class CSerial;

namespace radio {

constexpr int kMemorySize = static_cast<int>(kImageSize);
// Clone blocks: a read fetches 64 bytes, a write stores 32.
constexpr int kReadBlockSize = 64;
constexpr int kWriteBlockSize = 32;
// The read-only area at the top is read but never written to the radio.
constexpr int kWritableEnd = static_cast<int>(kReadOnlyAreaBase);

constexpr std::uint8_t kAck = 0x06;
constexpr std::uint8_t kGreeting1[] = {'P', 'R', 'O', 'G', 'R', 'O', 'M'};
constexpr std::uint8_t kGreeting2[] = {'K', 'Z', 'X'};
constexpr std::uint8_t kGreeting3[] = {0x55};
constexpr std::uint8_t kIdentify = 'F';
constexpr int kIdentificationSize = 8;
constexpr std::uint8_t kReadCommand = 'R';
constexpr std::uint8_t kWriteCommand = 'W';
constexpr std::uint8_t kEndCommand = 'E';
constexpr int kRequestHeaderSize = 4;  // command, address high, address low, length
constexpr int kReadAnswerSize = kRequestHeaderSize + kReadBlockSize;
constexpr int kWriteRequestSize = kRequestHeaderSize + kWriteBlockSize;

constexpr int kGreetingAttempts = 3;

}  // namespace radio

// What one exchange with the radio came to. The answer time-outs are the
// port's timings (CSerial::Timings). echoed: what came back began with what
// was sent, as from a cable that echoes every byte; no answer through such
// a link can be told from the echo, so none is used.
enum class ProtocolResult : int { failed = -1, unanswered = 0, done = 1, echoed = 2 };

// done when the radio acknowledged the greeting, unanswered after three
// unanswered tries or earlier when `cancel` is set before a try, echoed at
// once when what came back was the greeting itself: behind the echo comes
// the radio's answer, which a further try could take for its own. Answers to
// greetings or to the identification that came too late are owed (see
// CSerial::OweAnswer), so the first block never takes one for its own.
ProtocolResult EnterProgramMode(CSerial& serial, const std::atomic<std::int32_t>* cancel = nullptr);
// done with the 64 bytes at `address` in `destination`, or failed
// (destination untouched) when the answer is short or for another address
// or length; echoed when it is the request itself.
ProtocolResult ReadBlock(CSerial& serial, std::uint16_t address, std::uint8_t* destination);
// done when the radio acknowledged the 32 bytes from `source`, echoed when
// the request came back, else failed.
ProtocolResult WriteBlock(CSerial& serial, std::uint16_t address, const std::uint8_t* source);
// Sends the end command; the radio does not answer it. Always done.
ProtocolResult LeaveProgramMode(CSerial& serial);
