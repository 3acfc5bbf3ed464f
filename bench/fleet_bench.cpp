// Writing 1, 2, 4 and 8 simulated radios at once at 9600 baud, each on its
// own pseudo-terminal: the time to write all of them, and its ratio to the
// time for one. The work is waiting on wires, so on two cores eight radios
// should take hardly longer than one.

#include "link/fleet.h"
#include "sim/radio_sim.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

namespace {

constexpr int kBaud = 9600;

// Seconds to write `count` radios at once.
double WriteRadios(benchmark::State& state, int count) {
    std::vector<std::unique_ptr<radio_sim::RadioSim>> radios;
    std::vector<std::shared_ptr<FleetTask>> tasks;
    for (int i = 0; i < count; ++i) {
        radio_sim::Options options;
        options.baud = kBaud;
        radios.push_back(std::make_unique<radio_sim::RadioSim>(options));
        std::error_code error;
        if (!radios.back()->StartOnPseudoTerminal(error)) {
            state.SkipWithError(error.message().c_str());
            return 0;
        }
        auto task = std::make_shared<FleetTask>();
        task->job = std::make_shared<RwJob>();
        task->job->direction = Direction::write;
        task->job->device = radios.back()->DevicePath();
        tasks.push_back(std::move(task));
    }
    const auto start = std::chrono::steady_clock::now();
    {
        FleetRun run(tasks);
        run.Wait();
    }
    for (const auto& task : tasks) {
        if (task->outcome.load() != FleetTask::Outcome::done) state.SkipWithError("a radio was not written");
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void WriteSeveralRadios(benchmark::State& state) {
    static double oneRadio = 0;
    const int count = static_cast<int>(state.range(0));
    double seconds = 0;
    for (auto _ : state) {
        seconds = WriteRadios(state, count);
        state.SetIterationTime(seconds);
    }
    if (count == 1) oneRadio = seconds;
    state.counters["seconds"] = seconds;
    if (oneRadio > 0) state.counters["ratio_to_one"] = seconds / oneRadio;
}
BENCHMARK(WriteSeveralRadios)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
