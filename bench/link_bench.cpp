// A whole read and a whole write of the radio against the simulated radio on
// a pseudo-terminal. Paced at 9600 baud, each is shown as a ratio to its
// floor: the wire time of every byte both ways, the radio's answer delay for
// every answer, and the protocol's own pauses (the settling after the open,
// 1 ms before every send, the pause before the close). Unpaced, with no answer delay, what is left is the
// program's own overhead per clone block.

#include "link/rw_job.h"
#include "link/serial.h"
#include "sim/radio_sim.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

namespace {

constexpr int kBaud = 9600;
constexpr double kBytesPerSecond = kBaud / 10.0;  // 8N1
constexpr int kPacedAnswerDelayMs = 5;

// Greeting (11), its ACK (1), "F" (1) and the identification (8).
constexpr int kHandshakeBytes = 21;
constexpr int kEndBytes = 1;
constexpr int kHandshakeAnswers = 2;
// The greeting goes in three sends, then "F"; the end command is one more.
constexpr int kHandshakeSends = 4;
constexpr int kEndSends = 1;
constexpr double kPauseBeforeSendSeconds = 0.001;

struct Transfer {
    Direction direction;
    int blocks;
    int bytesPerBlock;  // request and answer
};

constexpr Transfer kRead{Direction::read, radio::kMemorySize / radio::kReadBlockSize,
                         radio::kRequestHeaderSize + radio::kReadAnswerSize};
constexpr Transfer kWrite{Direction::write, radio::kWritableEnd / radio::kWriteBlockSize, radio::kWriteRequestSize + 1};

double FloorSeconds(const Transfer& transfer, int answerDelayMs) {
    const double bytes = kHandshakeBytes + transfer.blocks * transfer.bytesPerBlock + kEndBytes;
    const int answers = kHandshakeAnswers + transfer.blocks;
    const int sends = kHandshakeSends + transfer.blocks + kEndSends;
    const LinkTimings timings;
    const double pauses = (timings.settleMs + timings.closePauseMs) / 1000.0 + sends * kPauseBeforeSendSeconds;
    return bytes / kBytesPerSecond + answers * answerDelayMs / 1000.0 + pauses;
}

// Runs whole transfers against one radio; the seconds each took on average.
double TimeTransfers(benchmark::State& state, const Transfer& transfer, int baud, int answerDelayMs) {
    radio_sim::Options options;
    options.baud = baud;
    options.answerDelayMs = answerDelayMs;
    radio_sim::RadioSim radio(options);
    std::error_code error;
    if (!radio.StartOnPseudoTerminal(error)) {
        state.SkipWithError(error.message().c_str());
        return 0;
    }
    CSerial serial;
    double total = 0;
    for (auto _ : state) {
        RwJob job;
        job.direction = transfer.direction;
        job.device = radio.DevicePath();
        const auto start = std::chrono::steady_clock::now();
        RunRwJob(job, serial);
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (job.status.load() !=
            (transfer.direction == Direction::read ? JobStatus::readComplete : JobStatus::writeComplete)) {
            state.SkipWithError("the transfer did not complete");
            return 0;
        }
    }
    return total / static_cast<double>(state.iterations());
}

void PacedAt9600Baud(benchmark::State& state, Transfer transfer) {
    const double seconds = TimeTransfers(state, transfer, kBaud, kPacedAnswerDelayMs);
    const double floor = FloorSeconds(transfer, kPacedAnswerDelayMs);
    state.counters["seconds"] = seconds;
    state.counters["floor_seconds"] = floor;
    state.counters["ratio_to_floor"] = seconds / floor;
}

void Unpaced(benchmark::State& state, Transfer transfer) {
    const double seconds = TimeTransfers(state, transfer, 0, 0);
    state.counters["seconds"] = seconds;
    state.counters["ms_per_block"] = seconds * 1000.0 / transfer.blocks;
}

BENCHMARK_CAPTURE(PacedAt9600Baud, Read, kRead)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK_CAPTURE(PacedAt9600Baud, Write, kWrite)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK_CAPTURE(Unpaced, Read, kRead)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(Unpaced, Write, kWrite)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
