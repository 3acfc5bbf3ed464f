// Export and import of a full list of 128 channels as CSV, the work behind
// the program's Export Channels and Import Channels commands (which should
// never need a busy cursor: well under 50 ms each).

#include "image/channel_csv.h"
#include "image/channel_records.h"
#include "image/torvia_doc.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// 128 channels in use, each with a repeater offset, tones and a name.
CTorviaDoc& FullList() {
    static CTorviaDoc doc;
    static const bool filled = [] {
        doc.OnNewDocument();
        return doc.Edit({"IDS_STEP_PASTE"}, [](Image& image) {
            for (int n = 0; n < kChannelCount; ++n) {
                SetChannelRxFrequencyText(image, n, n % 2 ? "145.125" : "435.0125");
                SetChannelTxFrequencyText(image, n, n % 2 ? "144.525" : "440.0125");
                SetChannelToneText(image, n, Side::receive, n % 3 ? "88.5" : "D023N");
                SetChannelToneText(image, n, Side::transmit, n % 5 ? "88.5" : "D754I");
                SetChannelNameText(image, n, "CH" + std::to_string(n + 1));
            }
        });
    }();
    static_cast<void>(filled);
    return doc;
}

void ExportFullList(benchmark::State& state) {
    const Image& image = FullList().image;
    for (auto _ : state) benchmark::DoNotOptimize(ExportChannelsCsv(image));
}
BENCHMARK(ExportFullList)->Unit(benchmark::kMillisecond);

void ImportFullList(benchmark::State& state) {
    const CTorviaDoc& doc = FullList();
    const std::string list = ExportChannelsCsv(doc.image).text;
    for (auto _ : state) benchmark::DoNotOptimize(ImportChannelsCsv(doc, list, CsvPlacement::byLocation));
}
BENCHMARK(ImportFullList)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
