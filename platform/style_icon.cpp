#include "platform/style_icon.h"

#include "platform/sized_icon_engine.h"

#include <QGuiApplication>
#include <QPointer>

#include <algorithm>
#include <array>

namespace platform {

namespace {

// The icon-theme names the style looks up for its pictures; nullptr where it
// looks up none. A picture not listed is left to the style whole.
struct ThemeName {
    QStyle::StandardPixmap picture;
    const char* leftToRight;
    const char* rightToLeft;
};
constexpr std::array kThemeNames{
    ThemeName{QStyle::SP_DialogOpenButton, "folder-open", "folder-open"},
    ThemeName{QStyle::SP_DialogSaveButton, "document-save", "document-save"},
    ThemeName{QStyle::SP_FileDialogDetailedView, nullptr, nullptr},
    ThemeName{QStyle::SP_ArrowBack, "go-previous", "go-next"},
    ThemeName{QStyle::SP_ArrowForward, "go-next", "go-previous"},
    ThemeName{QStyle::SP_ArrowDown, "go-down", "go-down"},
    ThemeName{QStyle::SP_ArrowUp, "go-up", "go-up"},
    ThemeName{QStyle::SP_BrowserReload, "view-refresh", "view-refresh"},
};

// The style's own picture, decoded when it is first drawn.
class StylePictureEngine : public SizedIconEngine {
public:
    StylePictureEngine(const QStyle& style, QStyle::StandardPixmap picture) : style(&style), picture(picture) {}

    QIconEngine* clone() const override { return new StylePictureEngine(*this); }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return Whole().availableSizes(mode, state);
    }

private:
    // The style's icon draws any size within its smallest picture from that
    // picture, which is the one the style gives on its own.
    const QIcon& IconFor(const QSize& size) override {
        if (small.isNull() && style) small = QIcon(style->standardPixmap(picture));
        const QSize smallest = small.availableSizes().value(0);
        return size.width() <= smallest.width() && size.height() <= smallest.height() ? small : Whole();
    }

    const QIcon& Whole() {
        if (whole.isNull() && style) whole = style->standardIcon(picture);
        return whole;
    }

    QPointer<const QStyle> style;
    QStyle::StandardPixmap picture;
    QIcon small;
    QIcon whole;
};

}  // namespace

QIcon StyleIcon(const QStyle& style, QStyle::StandardPixmap picture) {
    const auto named = std::ranges::find(kThemeNames, picture, &ThemeName::picture);
    if (named == kThemeNames.end()) return style.standardIcon(picture);
    const QIcon own(new StylePictureEngine(style, picture));
    const char* name = QGuiApplication::isRightToLeft() ? named->rightToLeft : named->leftToRight;
    // The style looks in the icon theme only when one is set.
    if (!name || !QGuiApplication::desktopSettingsAware() || QIcon::themeName().isEmpty()) return own;
    return QIcon::fromTheme(QString::fromLatin1(name), own);
}

}  // namespace platform
