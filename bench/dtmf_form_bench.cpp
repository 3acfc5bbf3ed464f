// One OnUpdate of the DTMF form (captions, lists, the code grid and the side
// controls), the same followed by painting the form, and one ShowDtmfSettings,
// which runs after every single store. All fifteen codes hold five digits;
// the shipped English language file. Runs offscreen unless a display is
// chosen.

#include "bench/widget_bench.h"
#include "core/app_config.h"
#include "editors/dtmf_encode_system_view.h"
#include "image/dtmf_block.h"
#include "image/torvia_doc.h"
#include "platform/doc_manager.h"
#include "platform/doc_template.h"
#include "platform/mdi_child_frame.h"

#include <QApplication>
#include <QMdiArea>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

struct DtmfForm {
    QMdiArea area;
    platform::CMultiDocTemplate dtmfTemplate{[] { return new platform::CMDIChildWnd; },
                                             [] { return new CDtmfEncodeSystemView; }, "DTMF"};
    platform::CDocManager documents{dtmfTemplate, [] { return std::make_unique<CTorviaDoc>(); },
                                    [](platform::CDocument&, const QString&, std::string&) { return false; }, area, 4};
    CDtmfEncodeSystemView* view = nullptr;

    DtmfForm() {
        AppConfig::langFile.Open(TORVIA_SOURCE_DIR "/Data/lang_en.lng");
        area.resize(900, 600);
        area.show();
        auto* doc = static_cast<CTorviaDoc*>(documents.OpenNewDocument());
        doc->Edit({"IDS_STEP_DTMF_EDIT"}, [](Image& image) {
            for (int slot = 0; slot < DtmfBlock::kCodeCount; ++slot) SetDtmfCodeText(image, slot, "1A*#9");
        });
        auto* frame = qobject_cast<platform::CMDIChildWnd*>(area.activeSubWindow());
        view = dynamic_cast<CDtmfEncodeSystemView*>(frame->GetActiveView());
        QApplication::processEvents();
    }
};

// Made by the first benchmark that runs; its windows go before the
// application does.
std::unique_ptr<DtmfForm> form;

DtmfForm& Form() {
    if (!form) form = std::make_unique<DtmfForm>();
    return *form;
}

void OnUpdate(benchmark::State& state) {
    CDtmfEncodeSystemView& view = *Form().view;
    for (auto _ : state) view.OnUpdate();
}
BENCHMARK(OnUpdate)->Unit(benchmark::kMillisecond);

void OnUpdateAndPaint(benchmark::State& state) {
    CDtmfEncodeSystemView& view = *Form().view;
    for (auto _ : state) {
        view.OnUpdate();
        view.repaint();
    }
}
BENCHMARK(OnUpdateAndPaint)->Unit(benchmark::kMillisecond);

void ShowDtmfSettings(benchmark::State& state) {
    CDtmfEncodeSystemView& view = *Form().view;
    for (auto _ : state) view.ShowDtmfSettings();
}
BENCHMARK(ShowDtmfSettings)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return RunWidgetBenchmarks(argc, argv, [] { form.reset(); });
}
