// The comparison of a written image with what the radio holds after a
// write (and of `diff`, which describes every difference), the check
// before a write, and a change of all 128 channels at once: each must stay
// far below the 5 ms a user could notice, even when every field differs.

#include "image/bulk_change.h"
#include "image/channel_records.h"
#include "image/image_check.h"
#include "image/image_fields.h"
#include "image/torvia_doc.h"

#include <benchmark/benchmark.h>

#include <limits>
#include <numeric>

namespace {

struct FullDocument : CTorviaDoc {
    FullDocument() {
        OnNewDocument();
        Edit({"IDS_STEP_PASTE"}, [](Image& image) {
            for (int n = 0; n < kChannelCount; ++n) {
                SetChannelRxFrequencyText(image, n, "145.125");
                SetChannelToneText(image, n, Side::receive, "88.5");
            }
        });
    }
};

void CompareEqualImages(benchmark::State& state) {
    const Image image = FullDocument().image;
    for (auto _ : state) benchmark::DoNotOptimize(CompareImages(image, image, kReadOnlyAreaBase));
}
BENCHMARK(CompareEqualImages)->Unit(benchmark::kMicrosecond);

void CompareImagesDifferingEverywhere(benchmark::State& state) {
    const Image wrote = FullDocument().image;
    Image holds = wrote;
    for (std::uint8_t& byte : holds) byte ^= 0x11;
    for (auto _ : state) benchmark::DoNotOptimize(CompareImages(wrote, holds, kReadOnlyAreaBase));
}
BENCHMARK(CompareImagesDifferingEverywhere)->Unit(benchmark::kMicrosecond);

void DescribeEveryDifference(benchmark::State& state) {
    const Image wrote = FullDocument().image;
    Image holds = wrote;
    for (std::uint8_t& byte : holds) byte ^= 0x11;
    for (auto _ : state) {
        benchmark::DoNotOptimize(CompareImages(wrote, holds, kImageSize, std::numeric_limits<std::size_t>::max()));
    }
}
BENCHMARK(DescribeEveryDifference)->Unit(benchmark::kMicrosecond);

void ChangeAllChannels(benchmark::State& state) {
    const FullDocument doc;
    ChannelSet all(kChannelCount);
    std::iota(all.begin(), all.end(), 0);
    BulkChange change;
    change.txFrequency = "-0.6";
    change.rxTone = "100.0";
    change.options[kTxPowerColumn] = 2;
    for (auto _ : state) {
        Image image = doc.image;
        benchmark::DoNotOptimize(ChangeChannels(image, doc.bandLimits, all, change));
    }
}
BENCHMARK(ChangeAllChannels)->Unit(benchmark::kMicrosecond);

void CheckBeforeWrite(benchmark::State& state) {
    const FullDocument doc;
    for (auto _ : state) benchmark::DoNotOptimize(FindImplausibleValues(doc));
}
BENCHMARK(CheckBeforeWrite)->Unit(benchmark::kMicrosecond);

}  // namespace
