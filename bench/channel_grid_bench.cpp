// The memory image's share of one full refresh of the channel grid: every
// cell text of all 128 channel rows formatted once, with the special-tone
// correction the grid applies per row. The texts the language file supplies
// are stood in for by the stored indexes they are looked up with.

#include "image/channel_records.h"
#include "image/factory_content.h"
#include "image/value_codecs.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

Image FullChannelList() {
    Image image{};
    ResetImage(image);
    LoadFactoryChannels(image);
    for (int n = 6; n < kChannelCount; ++n) {
        SetChannelRxFrequencyText(image, n, n % 2 ? "145.125" : "435.0125");
        SetChannelToneText(image, n, Side::receive, n % 3 ? "88.5" : "D023N");
        SetChannelNameText(image, n, "CH" + std::to_string(n + 1));
    }
    return image;
}

// Columns 1-14 of one row, in the order the grid sets them.
void FormatRow(Image& image, int n, std::string (&cells)[15]) {
    cells[1] = FormatChannelFrequency(image, n, Side::receive);
    if (!IsChannelInUse(image, n)) {
        for (int column = 2; column <= 14; ++column) cells[column].clear();
        return;
    }
    cells[2] = FormatChannelTone(image, n, Side::receive);
    cells[3] = IsBelow136MHz(cells[1]) ? std::string() : FormatChannelFrequency(image, n, Side::transmit);
    cells[4] = FormatChannelTone(image, n, Side::transmit);
    NormalizeSpecialTone(image, n);
    for (int column = kFirstOptionColumn; column <= kLastOptionColumn; ++column) {
        const int value = ChannelOption(image, n, column);
        cells[column] = std::to_string(column == 12 ? value + 1 : value);
    }
    cells[14] = FormatChannelName(image, n);
}

void RefreshAllRows(benchmark::State& state, Image image) {
    std::string cells[15];
    for (auto _ : state) {
        for (int n = 0; n < kChannelCount; ++n) {
            FormatRow(image, n, cells);
            benchmark::DoNotOptimize(cells);
        }
    }
    state.SetItemsProcessed(state.iterations() * kChannelCount);
}

void BM_ChannelGridAllChannelsInUse(benchmark::State& state) { RefreshAllRows(state, FullChannelList()); }

void BM_ChannelGridNewImage(benchmark::State& state) {
    Image image{};
    ResetImage(image);
    RefreshAllRows(state, image);
}

BENCHMARK(BM_ChannelGridAllChannelsInUse)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ChannelGridNewImage)->Unit(benchmark::kMicrosecond);

}  // namespace
