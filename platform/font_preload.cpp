#include "platform/font_preload.h"

#include <QFontDatabase>
#include <QStringList>

namespace platform {

// Every function of the font database may be called from any thread.
std::jthread PreloadFonts() {
    return std::jthread([] { QFontDatabase::families(); });
}

}  // namespace platform
