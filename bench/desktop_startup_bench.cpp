// Start-up of the desktop program until its main window is shown, and one
// RefreshTexts (every text of the windows from the language file), offscreen,
// on the Data folder beside the benchmark.

#include "desktop/editor_form_view.h"
#include "desktop/main_frame.h"
#include "desktop/torvia_app.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

QApplication& Application() {
    static int argc = 1;
    static char name[] = "desktop_startup_bench";
    static char* argv[] = {name, nullptr};
    static QApplication application(argc, argv);
    return application;
}

void StartUp(benchmark::State& state) {
    Application();
    for (auto _ : state) {
        auto app = std::make_unique<CTorviaApp>(TemplateEditorViews());
        if (!app->InitInstance({})) state.SkipWithError("start-up failed");
        QCoreApplication::processEvents();
        // Closing the program is not part of its start-up.
        state.PauseTiming();
        app.reset();
        state.ResumeTiming();
    }
}

void RefreshTexts(benchmark::State& state) {
    Application();
    CTorviaApp app(TemplateEditorViews());
    if (!app.InitInstance({})) state.SkipWithError("start-up failed");
    for (auto _ : state) app.MainWindow()->RefreshTexts();
}

}  // namespace

BENCHMARK(StartUp)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(RefreshTexts)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("TORVIA_HOME", TORVIA_BIN_DIR);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
