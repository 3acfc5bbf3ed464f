#pragma once
// The radio's programming protocol: a greeting puts the radio into
// programming mode, fixed-size block commands read or write its 8192-byte
// memory at 16-bit big-endian addresses, and an end command releases it. The
// program always asks and waits for the answer; messages carry no checksum.

#include "image/memory_image.h"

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

// Answer time-outs in milliseconds, from the start of the receive.
constexpr std::uint32_t kAckTimeoutMs = 500;
constexpr std::uint32_t kIdentificationTimeoutMs = 500;
constexpr std::uint32_t kReadAnswerTimeoutMs = 2000;
constexpr std::uint32_t kWriteAckTimeoutMs = 500;
constexpr int kGreetingAttempts = 3;

}  // namespace radio

// 1 when the radio acknowledged the greeting, 0 after three unanswered tries.
int EnterProgramMode(CSerial& serial);
// 1 with the 64 bytes at `address` in `destination`, or -1 (destination
// untouched) when the answer is short or for another address or length.
int ReadBlock(CSerial& serial, std::uint16_t address, std::uint8_t* destination);
// 1 when the radio acknowledged the 32 bytes from `source`, else -1.
int WriteBlock(CSerial& serial, std::uint16_t address, const std::uint8_t* source);
// Sends the end command; the radio does not answer it. Always 1.
int LeaveProgramMode(CSerial& serial);
