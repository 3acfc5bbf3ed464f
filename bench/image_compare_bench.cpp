// The comparison of a written image with what the radio holds after a
// write, and the check before a write: each runs once per write and must
// stay far below a millisecond, even when every field differs.

#include "image/channel_records.h"
#include "image/image_check.h"
#include "image/image_fields.h"
#include "image/torvia_doc.h"

#include <benchmark/benchmark.h>

namespace {

CTorviaDoc FullDocument() {
    CTorviaDoc doc;
    doc.OnNewDocument();
    for (int n = 0; n < kChannelCount; ++n) {
        SetChannelRxFrequencyText(doc.image, n, "145.125");
        SetChannelToneText(doc.image, n, Side::receive, "88.5");
    }
    return doc;
}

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

void CheckBeforeWrite(benchmark::State& state) {
    const CTorviaDoc doc = FullDocument();
    for (auto _ : state) benchmark::DoNotOptimize(FindImplausibleValues(doc));
}
BENCHMARK(CheckBeforeWrite)->Unit(benchmark::kMicrosecond);

}  // namespace
