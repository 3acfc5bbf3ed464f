#pragma once
// Stands in for the framework's saved window placement and bar state: the
// main window's size and place, and where its toolbars and docking bars are
// and whether they show, kept per user in the settings store (QSettings, in
// the user's configuration folder) so the next start looks like the last.

class QMainWindow;

namespace platform {

// Stores the window's placement and its bars' state.
void StoreWindowLayout(const QMainWindow& window);
// Puts back the stored size and place (a place off every screen moves onto
// one); false, and the window left as it is, when none is stored.
bool RestoreWindowPlacement(QMainWindow& window);
// Puts back the stored bar state; false, and the bars left as they are,
// when none is stored.
bool RestoreBarState(QMainWindow& window);

}  // namespace platform
