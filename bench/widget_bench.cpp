/*
 * Chooses the Qt platform first, because QApplication reads it when constructed, then runs the
 * registered benchmarks and calls release while that application still lives.
 */
#include "bench/widget_bench.h"

#include <QApplication>

#include <benchmark/benchmark.h>

int RunWidgetBenchmarks(int argc, char** argv, const std::function<void()>& release) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    if (release) release();
    benchmark::Shutdown();
    return 0;
}
