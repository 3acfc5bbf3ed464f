// One display pass of the settings form (ShowSettings, which runs after
// every single store) and one whole rebuild (OnUpdate: captions, every list
// filled, then the display pass), with the shipped English language file, on
// the demo radio's image with all 128 channels in use, so that the three
// current-channel lists are as long as they get. Runs offscreen unless a
// display is chosen.

#include "bench/widget_bench.h"
#include "core/app_config.h"
#include "editors/parameter_view.h"
#include "image/channel_records.h"
#include "image/factory_content.h"
#include "image/torvia_doc.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

struct SettingsForm {
    CTorviaDoc doc;
    CParameterView view;

    SettingsForm() {
        AppConfig::langFile.Open(TORVIA_SOURCE_DIR "/Data/lang_en.lng");
        doc.OnNewDocument();
        doc.Edit({"IDS_STEP_PASTE"}, [](Image& image) {
            LoadFactoryChannels(image);
            for (int n = 0; n < kChannelCount; ++n) {
                if (!IsChannelInUse(image, n)) SetChannelRxFrequencyText(image, n, "145.125");
            }
        });
        view.AttachDocument(&doc);
        view.OnInitialUpdate();
        view.show();
        QApplication::processEvents();
    }
};

SettingsForm& Form() {
    static SettingsForm form;
    return form;
}

void ShowSettings(benchmark::State& state) {
    CParameterView& view = Form().view;
    for (auto _ : state) view.ShowSettings();
}
BENCHMARK(ShowSettings)->Unit(benchmark::kMillisecond);

void OnUpdate(benchmark::State& state) {
    CParameterView& view = Form().view;
    for (auto _ : state) view.OnUpdate();
}
BENCHMARK(OnUpdate)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunWidgetBenchmarks(argc, argv); }
