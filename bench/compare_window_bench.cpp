// The compare window from its construction until it has painted once, on
// 2,000 differences (channels, settings and bands changed) and on two images
// that differ in every byte. It must open in under 200 ms. The shipped
// English language file; offscreen unless a display is chosen.

#include "bench/widget_bench.h"
#include "core/app_config.h"
#include "desktop/compare_dlg.h"
#include "image/image_fields.h"
#include "image/torvia_doc.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

CTorviaDoc& Document() {
    static CTorviaDoc document;
    static const bool opened = [] {
        AppConfig::langFile.Open(TORVIA_SOURCE_DIR "/Data/lang_en.lng");
        return document.OnNewDocument();
    }();
    static_cast<void>(opened);
    return document;
}

// The document's image with its first bytes changed, as few as give at
// least `wanted` differences.
Image Differing(std::size_t wanted) {
    const Image& image = Document().image;
    const auto changedUpTo = [&](std::size_t end) {
        Image other = image;
        for (std::size_t i = 0; i < end; ++i) other[i] ^= 0x11;
        return other;
    };
    std::size_t low = 0, high = kImageSize;
    while (low < high) {
        const std::size_t middle = (low + high) / 2;
        if (DifferencesByArea(image, changedUpTo(middle)).size() < wanted) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    return changedUpTo(low);
}

void OpenCompareWindow(benchmark::State& state) {
    const Image other = Differing(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        CCompareDlg window(Document(), other, "club.data");
        window.show();
        window.repaint();
    }
    state.counters["differences"] = static_cast<double>(DifferencesByArea(Document().image, other).size());
}
BENCHMARK(OpenCompareWindow)->Arg(2000)->Arg(kImageSize)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunWidgetBenchmarks(argc, argv); }
