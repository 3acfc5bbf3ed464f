#pragma once
// The start-up stage by stage, for the start-up benchmark (bench/first-paint):
// with TORVIA_STARTUP_STAGES set in the environment, the end of each stage is
// said on standard error in milliseconds since main() began, the first paint
// of the main window last with the window's size ("first paint of
// 1350x750"), and the process then ends at once, without what it does at
// exit. Without it nothing is said and nothing changes.

class QWidget;

namespace startup_stages {

// At the top of main(): the time the stages are counted from.
void Begin();
// "torvia: 12.3 ms settings" when asked.
void Mark(const char* stage);
// When asked: marks the first paint of `window` and then ends the program.
void EndAtFirstPaint(QWidget& window);

}  // namespace startup_stages
