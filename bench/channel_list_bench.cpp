// One full refresh of the channel list window: ShowAllChannels on a list
// whose 128 channels are all in use and named, with the shipped English
// language file, and the same refresh followed by painting the grid.
// Runs offscreen unless a display is chosen.

#include "bench/widget_bench.h"
#include "core/app_config.h"
#include "editors/dch_view.h"
#include "image/channel_records.h"
#include "image/torvia_doc.h"
#include "platform/dialog_builder.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <string>

namespace {

struct FullChannelList {
    CTorviaDoc doc;
    CDchView view;

    FullChannelList() {
        AppConfig::langFile.Open(TORVIA_SOURCE_DIR "/Data/lang_en.lng");
        doc.OnNewDocument();
        doc.Edit({"IDS_STEP_PASTE"}, [](Image& image) {
            for (int n = 0; n < kChannelCount; ++n) {
                SetChannelRxFrequencyText(image, n, n % 2 ? "145.125" : "435.0125");
                SetChannelToneText(image, n, Side::receive, n % 3 ? "88.5" : "D023N");
                SetChannelNameText(image, n, "CH" + std::to_string(n + 1));
            }
        });
        view.AttachDocument(&doc);
        view.resize(1100, 650);
        view.OnInitialUpdate();
        view.show();
        QApplication::processEvents();
    }
};

FullChannelList& List() {
    static FullChannelList list;
    return list;
}

void ShowAllChannels(benchmark::State& state) {
    CDchView& view = List().view;
    for (auto _ : state) view.ShowAllChannels();
}
BENCHMARK(ShowAllChannels)->Unit(benchmark::kMillisecond);

void ShowAllChannelsAndPaint(benchmark::State& state) {
    CDchView& view = List().view;
    QWidget* grid = platform::GetDlgItem(&view, 1292);
    for (auto _ : state) {
        view.ShowAllChannels();
        grid->repaint();
    }
}
BENCHMARK(ShowAllChannelsAndPaint)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunWidgetBenchmarks(argc, argv); }
