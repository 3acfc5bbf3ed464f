// The channel list's Edit commands as the user waits for them, each with the
// grid's redisplay of all 128 rows: Sort of a full list, Paste of 128 rows of
// the exchanged list, and Undo of Clear List. The shipped English language
// file. Runs offscreen unless a display is chosen.

#include "bench/widget_bench.h"
#include "core/app_config.h"
#include "editors/dch_view.h"
#include "image/channel_clipboard.h"
#include "image/channel_csv.h"
#include "image/channel_records.h"
#include "image/channel_rows.h"
#include "image/torvia_doc.h"
#include "platform/doc_manager.h"
#include "platform/doc_template.h"
#include "platform/mdi_child_frame.h"

#include <QApplication>
#include <QMdiArea>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

// Members are built in declaration order, so the area and the template must stand above the
// document manager constructed from them; destruction runs the other way, the manager first.
struct ChannelList {
    QMdiArea area;
    platform::CMultiDocTemplate channelTemplate{[] { return new platform::CMDIChildWnd; }, [] { return new CDchView; },
                                                "Channels"};
    platform::CDocManager documents{channelTemplate, [] { return std::make_unique<CTorviaDoc>(); },
                                    [](platform::CDocument&, const QString&, std::string&) { return false; }, area, 4};
    CTorviaDoc* doc = nullptr;

    ChannelList() {
        AppConfig::langFile.Open(TORVIA_SOURCE_DIR "/Data/lang_en.lng");
        area.resize(1200, 700);
        area.show();
        // The cast holds because the factory given to the manager makes nothing but CTorviaDoc.
        doc = static_cast<CTorviaDoc*>(documents.OpenNewDocument());
        // Handles the events queued by showing the windows here, so that they don't fall into the
        // first timed pass.
        QApplication::processEvents();
    }

    // Every channel in use, in descending frequency, each named.
    void Fill() {
        // Channel 0 gets 470.12500 and CH128, channel 127 gets 343.12500 and CH1. Ascending order
        // is the exact reverse, which with an even count leaves no row where it was.
        doc->Edit({"IDS_STEP_PASTE"}, [](Image& image) {
            for (int n = 0; n < kChannelCount; ++n) {
                SetChannelRxFrequencyText(image, n, std::to_string(470 - n) + ".12500");
                SetChannelNameText(image, n, "CH" + std::to_string(kChannelCount - n));
            }
        });
        doc->UpdateAllViews();
    }
};

// At namespace scope, not a static inside List(), so that main can destroy the windows while the
// application still exists.
std::unique_ptr<ChannelList> list;

ChannelList& List() {
    if (!list) list = std::make_unique<ChannelList>();
    return *list;
}

void SortAll(benchmark::State& state) {
    ChannelList& l = List();
    for (auto _ : state) {
        // A sort leaves the list sorted, so each pass needs the descending list again; refilling
        // it stays off the clock.
        state.PauseTiming();
        l.Fill();
        state.ResumeTiming();
        l.doc->Edit({"IDS_STEP_SORT_FREQUENCY"},
                    [](Image& image) { SortChannels(image, {}, ChannelSortKey::rxFrequency); });
        l.doc->UpdateAllViews();
    }
}
BENCHMARK(SortAll)->Unit(benchmark::kMillisecond);

void Paste128Rows(benchmark::State& state) {
    ChannelList& l = List();
    l.Fill();
    ChannelSet all(kChannelCount);
    for (int n = 0; n < kChannelCount; ++n) all[static_cast<std::size_t>(n)] = n;
    // The text is made once, untimed; a pass times its parsing, the edit and the redisplay.
    const std::string rows = ChannelsText(l.doc->image, all, '\t');
    for (auto _ : state) {
        const ChannelCsvImport pasted = ImportChannelsCsv(*l.doc, rows, CsvPlacement::consecutive, 0);
        l.doc->Edit({"IDS_STEP_PASTE", pasted.imported}, [&](Image& image) { image = pasted.image; });
        l.doc->UpdateAllViews();
    }
}
BENCHMARK(Paste128Rows)->Unit(benchmark::kMillisecond);

void UndoClearList(benchmark::State& state) {
    ChannelList& l = List();
    for (auto _ : state) {
        state.PauseTiming();
        l.Fill();
        // Cleared after the refill and untimed, so the clearing is the latest step and the one
        // Undo takes back.
        l.doc->Edit({"IDS_STEP_CLEAR_LIST"}, ClearAllChannels);
        state.ResumeTiming();
        l.doc->Undo();
    }
}
BENCHMARK(UndoClearList)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return RunWidgetBenchmarks(argc, argv, [] { list.reset(); });
}
