#include "res/program_icon.h"

#include "platform/sized_icon_engine.h"

#include <algorithm>
#include <array>

namespace res {

namespace {

struct Picture {
    const char* file;
    int size;
};
constexpr std::array kPictures{Picture{":/icons/torvia-48.png", 48}, Picture{":/icons/torvia-256.png", 256}};

// Each picture is decoded when it is first drawn: a window system that shows
// no window icons never asks for one, and a frame's title bar needs only the
// small one.
class ProgramIconEngine : public platform::SizedIconEngine {
public:
    QIconEngine* clone() const override { return new ProgramIconEngine(*this); }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        QList<QSize> sizes;
        for (const Picture& picture : kPictures) sizes.append(QSize(picture.size, picture.size));
        return sizes;
    }

private:
    // The smallest picture at least as large as asked, else the largest.
    static std::size_t BestIndex(const QSize& size) {
        const int wanted = std::max(size.width(), size.height());
        const auto fits = std::ranges::find_if(kPictures, [wanted](const Picture& picture) { return picture.size >= wanted; });
        return fits == kPictures.end() ? kPictures.size() - 1 : static_cast<std::size_t>(fits - kPictures.begin());
    }

    const QIcon& IconFor(const QSize& size) override {
        const std::size_t best = BestIndex(size);
        QIcon& icon = decoded[best];
        if (icon.isNull()) icon.addFile(QString::fromLatin1(kPictures[best].file));
        return icon;
    }

    std::array<QIcon, kPictures.size()> decoded;
};

}  // namespace

QIcon ProgramIcon() { return QIcon(new ProgramIconEngine); }

}  // namespace res
