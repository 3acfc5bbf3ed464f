#pragma once
// A simulated radio: answers the radio's side of the programming protocol
// from an 8192-byte memory, on a pseudo-terminal it creates or on a serial
// device it is given. It answers a few milliseconds after each command, as
// a radio does; it can pace its bytes at a baud rate, keep a log of the
// messages it received, save its memory after each end command, and inject
// the faults a real radio or cable shows. It runs on a thread of its own, so
// tests and the desktop program's demo radio run it in-process; the
// torvia-radio-sim program runs it as a process of its own.

#include "link/protocol.h"
#include "platform/byte_port.h"

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace radio_sim {

using Memory = Image;

// Faults on request; an address of -1 means never.
struct Faults {
    bool silent = false;            // answers nothing at all
    bool refuseGreeting = false;    // answers each greeting with 0x15
    bool noIdentification = false;  // acknowledges but never identifies itself
    bool echo = false;              // the cable sends every received byte back first
    int wrongAddressAt = -1;        // the read answer for this address names the next block
    int shortReadAt = -1;           // the read answer for this address stops after 30 bytes
    int refuseWriteAt = -1;         // the write to this address is answered with 0x15
    int forgetWriteAt = -1;         // the write to this address is acknowledged but not stored
};

struct Options {
    Memory memory{};
    std::string savePath;   // written atomically after each end command
    std::string logPath;    // one line per message received
    int answerDelayMs = 5;  // from the end of a command to the first answer byte
    int baud = 0;           // 0: no pacing; else both directions at this rate (8N1)
    Faults faults;
};

// One message as the radio understood it.
struct Message {
    enum class Kind { kGreeting, kIdentify, kRead, kWrite, kEnd, kUnexpected };
    Kind kind;
    std::vector<std::uint8_t> bytes;
};

const char* KindName(Message::Kind kind);

class RadioSim {
public:
    explicit RadioSim(Options options);
    RadioSim(const RadioSim&) = delete;
    RadioSim& operator=(const RadioSim&) = delete;
    ~RadioSim();

    // Creates a pseudo-terminal and starts answering on it; `DevicePath` is
    // the device a program opens to reach this radio.
    bool StartOnPseudoTerminal(std::error_code& error);
    // Starts answering on a real serial device (a null-modem cable).
    bool StartOnDevice(const std::string& path, std::error_code& error);
    void Stop();
    const std::string& DevicePath() const { return devicePath; }

    Memory CurrentMemory() const;
    std::vector<Message> Messages() const;
    int EndCommands() const;
    // True between an acknowledged greeting and the end command.
    bool InProgrammingMode() const;

private:
    enum class State { kIdle, kAwaitIdentify, kProgramming };
    using Clock = std::chrono::steady_clock;

    void Start();
    void Run();
    void Receive(const std::uint8_t* bytes, int count, Clock::time_point arrival);
    void Take(std::uint8_t byte);
    void Handle(Message::Kind kind);
    void Answer(const std::vector<std::uint8_t>& bytes);
    void Record(Message::Kind kind, std::vector<std::uint8_t> bytes);
    void Save();

    Options options;
    std::unique_ptr<platform::BytePort> port;
    std::string devicePath;
    std::thread thread;
    std::atomic<bool> stopping{false};

    // Used by the simulator's thread only.
    std::vector<std::uint8_t> pending;  // bytes of the command being received
    std::size_t greetingMatched = 0;
    Clock::time_point lineFree;  // when the incoming bytes have all arrived
    Clock::time_point started;

    mutable std::mutex guard;  // protects what the accessors read
    Memory memory;
    State state = State::kIdle;
    std::vector<Message> messages;
    int endCommands = 0;
};

}  // namespace radio_sim
