// The write of one recovery file while the user types: the record made and
// written through the safe writer (a new file flushed and renamed over the
// old). It must stay below the 5 ms a user could notice.

#include "image/recovery_file.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

namespace {

void WriteRecovery(benchmark::State& state) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("torvia-recovery-bench-" + std::to_string(::getpid()));
    RecoveryRecord record;
    record.owner = platform::ThisProcess();
    record.documentPath = "/home/ham/radios/club.data";
    for (auto _ : state) {
        ++record.image[0];
        std::error_code error;
        if (!WriteRecoveryFile(folder, record, error)) state.SkipWithError(error.message().c_str());
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(WriteRecovery)->Unit(benchmark::kMillisecond);

}  // namespace
