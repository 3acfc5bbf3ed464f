// What torvia-cli loads as it starts: no part of Qt, whose GUI only its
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

TEST(CommandLineLibraries, TheCommandLineStartsWithoutQtAndOnlyThePrintoutDraws) {
    const std::string cli = LibrariesOf(TORVIA_BIN_DIR "/torvia-cli");
    ASSERT_NE(cli.find("libc.so"), std::string::npos) << cli;
    EXPECT_EQ(cli.find("libQt6"), std::string::npos) << cli;
    EXPECT_NE(LibrariesOf(TORVIA_BIN_DIR "/torvia-print").find("libQt6Widgets"), std::string::npos);
}

}  // namespace
