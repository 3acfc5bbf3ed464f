#include "platform/drawing_preload.h"

#include <QFontDatabase>
#include <QImageReader>
#include <QList>
#include <QStringList>

namespace platform {

// Every function of the font database may be called from any thread, and
// images may be read on any thread, which loads the plugins there.
std::jthread PreloadDrawing() {
    return std::jthread([] {
        QImageReader::supportedImageFormats();
        QFontDatabase::families();
    });
}

}  // namespace platform
