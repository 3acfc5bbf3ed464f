#include "platform/drawing_preload.h"

#include <QFontDatabase>
#include <QImageReader>
#include <QList>
#include <QStringList>

#include <utility>

namespace platform {

// Every function of the font database may be called from any thread, and
// images may be read on any thread, which loads the plugins there.
DrawingPreload::DrawingPreload()
    : thread([this](const std::stop_token& stop) {
          go.acquire();
          if (stop.stop_requested()) return;
          QImageReader::supportedImageFormats();
          QFontDatabase::families();
      }) {}

DrawingPreload::~DrawingPreload() {
    if (!thread.joinable()) return;
    thread.request_stop();
    go.release();
}

std::jthread DrawingPreload::Start() {
    go.release();
    return std::move(thread);
}

}  // namespace platform
