#include "res/program_icon.h"

#include <QIconEngine>
#include <QPainter>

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
class ProgramIconEngine : public QIconEngine {
public:
    QIconEngine* clone() const override { return new ProgramIconEngine(*this); }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return PictureFor(size).pixmap(size, mode, state);
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
        PictureFor(rect.size() * ratio).paint(painter, rect, Qt::AlignCenter, mode, state);
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        const int side = BestIndex(size) < kPictures.size() ? kPictures[BestIndex(size)].size : 0;
        return QSize(side, side).scaled(size, Qt::KeepAspectRatio).boundedTo(QSize(side, side));
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        QList<QSize> sizes;
        for (const Picture& picture : kPictures) sizes.append(QSize(picture.size, picture.size));
        return sizes;
    }

    bool isNull() override { return false; }

private:
    // The smallest picture at least as large as asked, else the largest.
    static std::size_t BestIndex(const QSize& size) {
        const int wanted = std::max(size.width(), size.height());
        const auto fits = std::ranges::find_if(kPictures, [wanted](const Picture& picture) { return picture.size >= wanted; });
        return fits == kPictures.end() ? kPictures.size() - 1 : static_cast<std::size_t>(fits - kPictures.begin());
    }

    const QIcon& PictureFor(const QSize& size) {
        QIcon& icon = decoded[BestIndex(size)];
        if (icon.isNull()) icon.addFile(QString::fromLatin1(kPictures[BestIndex(size)].file));
        return icon;
    }

    std::array<QIcon, kPictures.size()> decoded;
};

}  // namespace

QIcon ProgramIcon() { return QIcon(new ProgramIconEngine); }

}  // namespace res
