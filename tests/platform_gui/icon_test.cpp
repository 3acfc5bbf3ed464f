// Icons whose pictures are decoded only when drawn look, at every size and
// in every state, as the icons decoded whole at once do.

#include "platform/style_icon.h"
#include "res/program_icon.h"
#include "tests/support/qt_application.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QStyle>
#include <gtest/gtest.h>

namespace {

// The toolbar and menus at one and at twice the density, a large picture.
const QSize kSizes[] = {{16, 15}, {16, 16}, {32, 30}, {48, 48}};
const QIcon::Mode kModes[] = {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected};

void ExpectSamePictures(const QIcon& drawnLate, const QIcon& whole, const char* what) {
    for (const QSize& size : kSizes) {
        for (const QIcon::Mode mode : kModes) {
            // As the toolbar asks (at the screen's density), and on a screen
            // of one and of twice the density.
            EXPECT_EQ(drawnLate.pixmap(size, mode).toImage(), whole.pixmap(size, mode).toImage()) << what;
            for (const qreal ratio : {1.0, 2.0}) {
                const QPixmap late = drawnLate.pixmap(size, ratio, mode);
                const QPixmap expected = whole.pixmap(size, ratio, mode);
                EXPECT_EQ(late.toImage(), expected.toImage())
                    << what << " at " << size.width() << "x" << size.height() << ", ratio " << ratio << ", mode " << mode;
                EXPECT_EQ(late.devicePixelRatio(), expected.devicePixelRatio()) << what;
            }
        }
    }
}

class IconTest : public GuiTest {};

TEST_F(IconTest, StandardIconsLookAsTheStylesOwn) {
    const QStyle& style = *QApplication::style();
    for (const QStyle::StandardPixmap picture :
         {QStyle::SP_DialogOpenButton, QStyle::SP_DialogSaveButton, QStyle::SP_FileDialogDetailedView,
          QStyle::SP_ArrowBack, QStyle::SP_ArrowForward, QStyle::SP_ArrowDown, QStyle::SP_ArrowUp,
          QStyle::SP_BrowserReload, QStyle::SP_TrashIcon}) {
        const QIcon icon = platform::StyleIcon(style, picture);
        EXPECT_FALSE(icon.isNull());
        ExpectSamePictures(icon, style.standardIcon(picture), std::to_string(picture).c_str());
    }
}

TEST_F(IconTest, AnIconThemesIconIsTakenAsTheStyleTakesIt) {
    // A theme with a back arrow of its own, of a size no style draws, red
    // with a pattern that shows how it was scaled.
    testsupport::TempDir folder;
    std::filesystem::create_directories(folder.path / "fixture" / "22x22" / "actions");
    folder.Write("fixture/index.theme",
                 "[Icon Theme]\nName=fixture\nDirectories=22x22/actions\n\n"
                 "[22x22/actions]\nSize=22\nContext=Actions\nType=Fixed\n");
    QImage red(22, 22, QImage::Format_ARGB32);
    for (int y = 0; y < red.height(); ++y) {
        for (int x = 0; x < red.width(); ++x) red.setPixelColor(x, y, QColor(255, (x * 11) % 256, (y * 29) % 256));
    }
    ASSERT_TRUE(red.save(QString::fromStdString((folder.path / "fixture/22x22/actions/go-previous.png").string())));
    const QStringList searchPaths = QIcon::themeSearchPaths();
    const QString theme = QIcon::themeName();
    QIcon::setThemeSearchPaths({QString::fromStdString(folder.path.string())});
    QIcon::setThemeName(QStringLiteral("fixture"));

    const QStyle& style = *QApplication::style();
    const QIcon back = platform::StyleIcon(style, QStyle::SP_ArrowBack);
    EXPECT_EQ(back.pixmap(QSize(16, 16)).toImage().pixelColor(8, 8).red(), 255);
    ExpectSamePictures(back, style.standardIcon(QStyle::SP_ArrowBack), "the theme's back arrow");
    // A picture the theme lacks is the style's own.
    ExpectSamePictures(platform::StyleIcon(style, QStyle::SP_DialogOpenButton),
                       style.standardIcon(QStyle::SP_DialogOpenButton), "the style's open icon");

    QIcon::setThemeName(theme);
    QIcon::setThemeSearchPaths(searchPaths);
}

TEST_F(IconTest, TheProgramsIconLooksAsItsPicturesDecodedAtOnce) {
    QIcon whole;
    for (const char* file : {":/icons/torvia-48.png", ":/icons/torvia-256.png"}) whole.addFile(QString::fromLatin1(file));
    const QIcon icon = res::ProgramIcon();
    EXPECT_FALSE(icon.isNull());
    EXPECT_EQ(icon.availableSizes(), whole.availableSizes());
    ExpectSamePictures(icon, whole, "the program's icon");
    for (const QSize& size : {QSize(256, 256), QSize(512, 512), QSize(100, 60)}) {
        EXPECT_EQ(icon.actualSize(size), whole.actualSize(size)) << size.width() << "x" << size.height();
        EXPECT_EQ(icon.pixmap(size).toImage(), whole.pixmap(size).toImage()) << size.width() << "x" << size.height();
    }
}

// Every test of the icons again, in a program whose screen has twice the
// density, as a desktop scaled to 200 % has.
TEST_F(IconTest, IconsLookTheSameOnAScreenOfTwiceTheDensity) {
    const testsupport::ProgramResult twice = testsupport::RunProgram(
        "platform_gui_tests", {"--gtest_filter=IconTest.*-IconTest.IconsLookTheSameOnAScreenOfTwiceTheDensity"},
        {"QT_SCALE_FACTOR=2", "QT_QPA_PLATFORM=offscreen"});
    EXPECT_EQ(twice.exitCode, 0) << twice.out;
    EXPECT_NE(twice.out.find("[  PASSED  ] 3 tests."), std::string::npos) << twice.out;
}

}  // namespace
