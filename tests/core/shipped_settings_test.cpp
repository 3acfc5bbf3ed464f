// The settings file shipped in Data/ gives a first run the documented
// defaults and leaves the band limits to the program's own defaults.

#include "core/app_config.h"
#include "platform/code_page.h"
#include "platform/ini_file.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Runs AppConfig::Load against a copy of the shipped file under a temporary home named by
// TORVIA_HOME.
TEST(ShippedSettingsTest, FirstRunUsesTheDocumentedDefaults) {
    testsupport::TempDir home;
    const auto shipped = std::filesystem::path(TORVIA_SOURCE_DIR) / "Data" / "setting.txt";
    std::filesystem::create_directories(home.path / "Data");
    std::filesystem::copy_file(shipped, home.path / "Data" / "setting.txt");
    // Saved before Load and selected again at the end, so that later tests in this process start
    // with the same code page.
    const std::string savedCodePage = platform::CodePage::Name();
    ::setenv("TORVIA_HOME", home.path.c_str(), 1);

    ASSERT_TRUE(AppConfig::Load());
    EXPECT_EQ(AppConfig::radioType, "Torvia");
    EXPECT_EQ(AppConfig::title, "Torvia");
    EXPECT_EQ(AppConfig::version, "1.00.00");
    EXPECT_EQ(AppConfig::dataFolder, home.path.string() + "/Bin");
    EXPECT_EQ(AppConfig::commPort, 1);
    EXPECT_EQ(AppConfig::commType, 0);
    EXPECT_EQ(AppConfig::echoReadback, 0);
    // Getting the fallback "none" back proves that value0 is absent from both sections; a key that
    // is present but empty gives "" instead, as language does below.
    for (const char* section : {"modelU", "modelV"}) {
        EXPECT_EQ(platform::ReadProfileText(AppConfig::settingsFile, section, "value0", "none", 260), "none");
    }
    EXPECT_EQ(platform::ReadProfileText(AppConfig::settingsFile, "setup", "language", "none", 260), "");

    ::unsetenv("TORVIA_HOME");
    AppConfig::langFile.Close();
    platform::CodePage::Select(savedCodePage);
}

}  // namespace
