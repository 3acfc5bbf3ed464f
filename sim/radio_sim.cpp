/*
 * Plays the radio's side of the programming protocol on a thread of its own. `Run` reads chunks
 * from the port, `Receive` works out when their bytes have arrived, `Take` assembles bytes into
 * commands according to the protocol state, and `Handle` records each command, changes state or
 * memory, and answers. The lock `guard` covers the memory, state, message list and end count that
 * other threads may ask for. It is not recursive, so it has to be released before calling a method
 * that takes it.
 */
#include "sim/radio_sim.h"

#include "platform/atomic_file.h"
#include "platform/pseudo_terminal.h"
#include "platform/serial_device.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string_view>

namespace radio_sim {

namespace {

constexpr std::uint8_t kRefused = 0x15;
// What this radio says when asked who it is; the program does not check it.
constexpr std::uint8_t kIdentification[radio::kIdentificationSize] = {'T', 'O', 'R', 'V', 'I', 'A', '0', '1'};
// A read answer cut short stops after this many bytes.
constexpr std::size_t kShortAnswerSize = 30;
// 8N1: a start bit, eight data bits and a stop bit per byte.
constexpr int kBitsPerByte = 10;

std::vector<std::uint8_t> Greeting() {
    std::vector<std::uint8_t> greeting;
    greeting.insert(greeting.end(), std::begin(radio::kGreeting1), std::end(radio::kGreeting1));
    greeting.insert(greeting.end(), std::begin(radio::kGreeting2), std::end(radio::kGreeting2));
    greeting.insert(greeting.end(), std::begin(radio::kGreeting3), std::end(radio::kGreeting3));
    return greeting;
}

// Expects a read or write command, the two that `Take` collects over several bytes; any other
// value would get the write size.
std::size_t CommandSize(std::uint8_t command) {
    return command == radio::kReadCommand ? radio::kRequestHeaderSize : radio::kWriteRequestSize;
}

}  // namespace

const char* KindName(Message::Kind kind) {
    switch (kind) {
    case Message::Kind::kGreeting: return "greeting";
    case Message::Kind::kIdentify: return "identify";
    case Message::Kind::kRead: return "read";
    case Message::Kind::kWrite: return "write";
    case Message::Kind::kEnd: return "end";
    case Message::Kind::kUnexpected: return "unexpected";
    }
    return "";
}

// The working memory is a copy, so writes by a program leave `options.memory` as it was given.
// `options` is declared before `memory` and is therefore already filled here.
RadioSim::RadioSim(Options simOptions) : options(std::move(simOptions)), memory(options.memory) {}

// The thread uses this object's members and must be joined before they go; destroying a joinable
// std::thread would end the process.
RadioSim::~RadioSim() { Stop(); }

// The port and its path are in place before the thread starts, since `Run` uses the port at once.
// When opening fails, neither member is touched and no thread runs.
bool RadioSim::StartOnPseudoTerminal(std::error_code& error) {
    auto terminal = std::make_unique<platform::PseudoTerminal>();
    if (!terminal->Open(error)) return false;
    devicePath = terminal->DevicePath();
    port = std::move(terminal);
    Start();
    return true;
}

bool RadioSim::StartOnDevice(const std::string& path, std::error_code& error) {
    auto device = std::make_unique<platform::SerialDevice>();
    if (!device->Open(path, platform::SerialDevice::Writes::kBlocking, error)) return false;
    device->MakeExclusive();
    devicePath = path;
    port = std::move(device);
    Start();
    return true;
}

void RadioSim::Start() {
    started = Clock::now();
    lineFree = started;
    stopping = false;
    thread = std::thread([this] { Run(); });
}

// Waits for an answer in progress to be written out. A second call finds nothing to join, so the
// destructor may follow an explicit stop.
void RadioSim::Stop() {
    stopping = true;
    if (thread.joinable()) thread.join();
}

// Like the other accessors, returns a copy made under the lock, so the caller can examine it while
// the radio goes on answering.
Memory RadioSim::CurrentMemory() const {
    std::lock_guard lock(guard);
    return memory;
}

std::vector<Message> RadioSim::Messages() const {
    std::lock_guard lock(guard);
    return messages;
}

int RadioSim::EndCommands() const {
    std::lock_guard lock(guard);
    return endCommands;
}

bool RadioSim::InProgrammingMode() const {
    std::lock_guard lock(guard);
    return state != State::kIdle;
}

void RadioSim::Run() {
    std::uint8_t chunk[256];
    while (!stopping.load()) {
        // The wait has a limit so that `stopping` is looked at again even on a quiet line.
        if (!port->WaitReadable(20)) continue;
        const int got = port->Read(chunk, sizeof chunk);
        if (got > 0) Receive(chunk, got, Clock::now());
    }
}

// Moves `lineFree` on by one byte time per byte. At 9600 baud that is 10/9600 s, about 1.04 ms, so
// four bytes on an idle line finish about 4.17 ms after `arrival`. The echo goes out before the
// bytes are interpreted, and thus ahead of any answer.
void RadioSim::Receive(const std::uint8_t* bytes, int count, Clock::time_point arrival) {
    if (options.faults.echo) port->Write(bytes, count);
    const auto byteTime =
        options.baud > 0
            ? std::chrono::duration_cast<Clock::duration>(std::chrono::seconds(kBitsPerByte)) / options.baud
            : Clock::duration::zero();
    for (int i = 0; i < count; ++i) {
        // On a paced line a byte has arrived only when its stop bit has.
        lineFree = std::max(arrival, lineFree) + byteTime;
        Take(bytes[i]);
    }
}

void RadioSim::Take(std::uint8_t byte) {
    static const std::vector<std::uint8_t> greeting = Greeting();
    // A command under way takes its bytes first: the data of a write may hold values that
    // elsewhere begin a greeting or a command.
    if (!pending.empty()) {
        pending.push_back(byte);
        if (pending.size() == CommandSize(pending.front())) {
            Handle(pending.front() == radio::kReadCommand ? Message::Kind::kRead : Message::Kind::kWrite);
            pending.clear();
        }
        return;
    }
    // The greeting is understood in every state: a program that gave up on
    // a radio left in programming mode starts over with it. No command
    // begins with its first letter, so it cannot be mistaken for one.
    if (byte == greeting[greetingMatched]) {
        if (++greetingMatched == greeting.size()) {
            greetingMatched = 0;
            // `Handle` records whatever `pending` holds, so the matched greeting is put there for
            // the call.
            pending = greeting;
            Handle(Message::Kind::kGreeting);
            pending.clear();
        }
        return;
    }
    // A greeting broken off is recorded as one unexpected message of the bytes matched so far. The
    // byte that broke it is then tried as a new greeting's first letter, or else as a command.
    if (greetingMatched > 0) {
        Record(Message::Kind::kUnexpected,
               std::vector<std::uint8_t>(greeting.begin(), greeting.begin() + static_cast<long>(greetingMatched)));
        greetingMatched = byte == greeting[0] ? 1 : 0;
        if (greetingMatched) return;
    }

    // The state is copied and the lock released, because `Handle` and `Record` take it themselves.
    State now;
    {
        std::lock_guard lock(guard);
        now = state;
    }
    if (now == State::kAwaitIdentify && byte == radio::kIdentify) {
        pending = {byte};
        Handle(Message::Kind::kIdentify);
        pending.clear();
    } else if (now == State::kProgramming && byte == radio::kEndCommand) {
        pending = {byte};
        Handle(Message::Kind::kEnd);
        pending.clear();
    } else if (now == State::kProgramming && (byte == radio::kReadCommand || byte == radio::kWriteCommand)) {
        pending = {byte};
    } else {
        Record(Message::Kind::kUnexpected, {byte});
    }
}

void RadioSim::Handle(Message::Kind kind) {
    Record(kind, pending);
    const Faults& faults = options.faults;
    // A silent radio has recorded the message but changes no state, so it never enters programming
    // mode.
    if (faults.silent) return;

    // The address comes high byte first: 0x0F 0x80 gives 0x0F80, or 3968.
    const int address = pending.size() >= 3 ? (pending[1] << 8) | pending[2] : 0;
    switch (kind) {
    case Message::Kind::kGreeting:
        if (faults.refuseGreeting) {
            Answer({kRefused});
            return;
        }
        {
            std::lock_guard lock(guard);
            state = State::kAwaitIdentify;
        }
        Answer({radio::kAck});
        return;
    // Programming mode begins even when the identification is withheld. The lock ends with the
    // inner block, so the accessors need not wait while the answer is paced.
    case Message::Kind::kIdentify: {
        std::lock_guard lock(guard);
        state = State::kProgramming;
    }
        if (!faults.noIdentification) {
            Answer({std::begin(kIdentification), std::end(kIdentification)});
        }
        return;
    case Message::Kind::kRead: {
        // A request the memory cannot serve goes unanswered.
        if (pending[3] != radio::kReadBlockSize || address + radio::kReadBlockSize > radio::kMemorySize) return;
        // The wrong name wraps round: the memory's last block is announced as address 0.
        const int named =
            address == faults.wrongAddressAt ? (address + radio::kReadBlockSize) % radio::kMemorySize : address;
        std::vector<std::uint8_t> answer = {radio::kWriteCommand, static_cast<std::uint8_t>(named >> 8),
                                            static_cast<std::uint8_t>(named & 0xFF), radio::kReadBlockSize};
        {
            std::lock_guard lock(guard);
            answer.insert(answer.end(), memory.begin() + address, memory.begin() + address + radio::kReadBlockSize);
        }
        if (address == faults.shortReadAt) answer.resize(kShortAnswerSize);
        Answer(answer);
        return;
    }
    case Message::Kind::kWrite:
        // Unlike a read that cannot be served, a bad write gets a refusal. The range check also
        // keeps the copy below inside the memory.
        if (pending[3] != radio::kWriteBlockSize || address + radio::kWriteBlockSize > radio::kMemorySize ||
            address == faults.refuseWriteAt) {
            Answer({kRefused});
            return;
        }
        // A forgotten write is still acknowledged, so only reading the block back reveals it.
        if (address != faults.forgetWriteAt) {
            std::lock_guard lock(guard);
            std::copy(pending.begin() + radio::kRequestHeaderSize, pending.end(), memory.begin() + address);
        }
        Answer({radio::kAck});
        return;
    case Message::Kind::kEnd: {
        std::lock_guard lock(guard);
        state = State::kIdle;
        ++endCommands;
    }
        // Called after the lock is released, since `Save` takes it through `CurrentMemory`. The
        // end command gets no answer.
        Save();
        return;
    case Message::Kind::kUnexpected: return;
    }
}

// Times the answer from the end of the command, not from the call. At 9600 baud with a 5 ms delay
// the first byte is written about 6.04 ms after `lineFree`. Each byte has its own fixed deadline,
// so a late wake-up does not add to the ones after it.
void RadioSim::Answer(const std::vector<std::uint8_t>& bytes) {
    const auto start = lineFree + std::chrono::milliseconds(options.answerDelayMs);
    if (options.baud <= 0) {
        std::this_thread::sleep_until(start);
        port->Write(bytes.data(), static_cast<int>(bytes.size()));
        return;
    }
    const auto byteTime =
        std::chrono::duration_cast<Clock::duration>(std::chrono::seconds(kBitsPerByte)) / options.baud;
    for (std::size_t k = 0; k < bytes.size(); ++k) {
        // Each byte is handed over when its stop bit would have arrived.
        std::this_thread::sleep_until(start + byteTime * static_cast<long>(k + 1));
        port->Write(&bytes[k], 1);
    }
}

void RadioSim::Record(Message::Kind kind, std::vector<std::uint8_t> bytes) {
    if (!options.logPath.empty()) {
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
        // The time and name take 21 characters at their usual widths and each byte three more: a
        // four-byte message uses 33 of its 44, leaving room for the terminator and a longer time.
        std::string line(32 + 3 * bytes.size(), '\0');
        int used = std::snprintf(line.data(), line.size(), "%10.3f %-10s", ms, KindName(kind));
        for (const std::uint8_t b : bytes) {
            used += std::snprintf(line.data() + used, line.size() - static_cast<std::size_t>(used), " %02X", b);
        }
        line.resize(static_cast<std::size_t>(used));
        // Opening and closing the file for each line puts every message in the log before its
        // answer is sent.
        std::ofstream(options.logPath, std::ios::app) << line << '\n';
    }
    std::lock_guard lock(guard);
    messages.push_back({kind, std::move(bytes)});
}

// Writes from a snapshot, so the lock is not held during file work. A failure is only reported on
// stderr; the radio keeps running.
void RadioSim::Save() {
    if (options.savePath.empty()) return;
    const Memory snapshot = CurrentMemory();
    std::error_code error;
    if (!platform::WriteFileAtomically(
            options.savePath, std::string_view(reinterpret_cast<const char*>(snapshot.data()), snapshot.size()),
            error)) {
        std::fprintf(stderr, "torvia-radio-sim: cannot save %s: %s\n", options.savePath.c_str(),
                     error.message().c_str());
    }
}

}  // namespace radio_sim
