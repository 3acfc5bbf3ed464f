// The settings file as the programs read it: every lookup reads setting.txt
// afresh, so one lookup must cost a read of a small file, not of the limit
// the reader refuses past (a lookup sized by its limit zero-filled 16 MiB).
// And `torvia-cli dump` as a whole process, which makes a few dozen of them:
// it should cost about what the program's start does (`--version`).

#include "platform/ini_file.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

const std::filesystem::path& SettingsFile() {
    static const std::filesystem::path path = [] {
        const auto file = std::filesystem::temp_directory_path() / "torvia-settings-lookup-bench.txt";
        std::ofstream(file) << "[setup]\nlanguage=lang_en\nCommPort=1\nCommType=0\nRadioType=Torvia\nBinFile=\n"
                               "CodePage=\n[Torvia]\ntitle=Torvia\nversion=1.0\ntype=0\n[ports]\nCOM2=/dev/ttyACM0\n";
        return file;
    }();
    return path;
}

void SettingsLookup(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(platform::ReadProfileInt(SettingsFile(), "setup", "CommPort", 1));
    }
}
BENCHMARK(SettingsLookup)->Unit(benchmark::kMicrosecond);

// One run of `torvia-cli ARGUMENTS` with its output thrown away.
void RunCli(benchmark::State& state, const std::string& arguments) {
    const std::string command = std::string(TORVIA_BIN_DIR) + "/torvia-cli " + arguments + " > /dev/null";
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) state.SkipWithError("torvia-cli failed");
    }
}

void CliVersion(benchmark::State& state) { RunCli(state, "--version"); }
BENCHMARK(CliVersion)->Unit(benchmark::kMillisecond)->UseRealTime();

void CliDumpOfANewImage(benchmark::State& state) {
    const auto image = std::filesystem::temp_directory_path() / "torvia-settings-lookup-bench.data";
    const std::string make = std::string(TORVIA_BIN_DIR) + "/torvia-cli new " + image.string();
    if (std::system(make.c_str()) != 0) state.SkipWithError("torvia-cli new failed");
    RunCli(state, "dump " + image.string());
}
BENCHMARK(CliDumpOfANewImage)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
