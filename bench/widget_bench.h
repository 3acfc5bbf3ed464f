#pragma once
// The main of a benchmark program that drives real windows: a QApplication
// (offscreen unless a display is chosen) around Google Benchmark. `release`
// lets go of the windows the benchmarks made, before the application goes.

#include <functional>

int RunWidgetBenchmarks(int argc, char** argv, const std::function<void()>& release = {});
