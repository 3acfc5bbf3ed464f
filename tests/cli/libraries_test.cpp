// What torvia-cli loads as it starts: no part of Qt's GUI, which only its
// print command's own program, torvia-print, needs.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

std::string LibrariesOf(const std::string& program) {
    std::string listed;
    if (std::FILE* ldd = ::popen(("ldd " + program).c_str(), "r")) {
        char buffer[4096];
        for (std::size_t read; (read = std::fread(buffer, 1, sizeof buffer, ldd)) > 0;) listed.append(buffer, read);
        ::pclose(ldd);
    }
    return listed;
}

TEST(CommandLineLibraries, TheCommandLineStartsWithoutQtsGuiAndOnlyThePrintoutDraws) {
    const std::string cli = LibrariesOf(TORVIA_BIN_DIR "/torvia-cli");
    ASSERT_NE(cli.find("libQt6Core"), std::string::npos) << cli;
    for (const char* gui : {"libQt6Gui", "libQt6Widgets", "libQt6DBus"}) {
        EXPECT_EQ(cli.find(gui), std::string::npos) << gui;
    }
    EXPECT_NE(LibrariesOf(TORVIA_BIN_DIR "/torvia-print").find("libQt6Widgets"), std::string::npos);
}

}  // namespace
