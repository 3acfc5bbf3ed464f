// Which port of a radio search refused to open for lack of permission, and
// the group its owner must join.

#include "link/port_permission.h"

#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>

namespace {

// Checks DeviceAccessGroup and FindPermissionProblem on real files in a temporary folder, whose
// group is set with chown. That needs root, so a failed chown skips the test, and the skip leaves
// the whole test body, later rows included. The names expected for groups 10 and 20 rest on the
// machine's own group numbering.
TEST(PortPermissionTest, TheGroupToJoinIsTheDevicesOwnGroupElseDialout) {
    testsupport::TempDir folder;
    struct Case {
        const char* name;
        int gid;  // -1: no such device
        const char* group;
    };
    const Case cases[] = {
        {"a device of the serial ports' group", 20, "dialout"},
        {"a device of another group", 10, "uucp"},
        {"a device of root's group: joining it would not help", 0, "dialout"},
        {"a device that is gone", -1, "dialout"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path device = folder.path / c.name;
        if (c.gid >= 0) {
            folder.Write(c.name, "");
            if (::chown(device.c_str(), 0, static_cast<gid_t>(c.gid)) != 0)
                GTEST_SKIP() << "giving a file to a group needs root";
        }
        EXPECT_EQ(DeviceAccessGroup(device.string()), c.group);
    }
}

TEST(PortPermissionTest, TheFirstPortRefusedForLackOfPermissionIsReported) {
    testsupport::TempDir folder;
    const std::string second = folder.Write("ttyUSB1", "").string();
    const std::string third = folder.Write("ttyUSB2", "").string();
    // Only the second file changes group. The third is refused as well but keeps the group it was
    // created with, so "uucp" below comes from the port that is reported.
    if (::chown(second.c_str(), 0, 10) != 0) GTEST_SKIP() << "giving a file to a group needs root";
    const auto denied = std::make_error_code(std::errc::permission_denied);
    const std::vector<PortAttempt> tried = {
        {1, "/dev/ttyUSB0", std::make_error_code(std::errc::no_such_file_or_directory)},
        {2, second, denied},
        {3, third, denied},
        {4, "/dev/ttyUSB3", {}},
    };

    const std::optional<PortPermissionProblem> problem = FindPermissionProblem(tried);
    ASSERT_TRUE(problem);
    EXPECT_EQ(problem->device, second);
    EXPECT_EQ(problem->group, "uucp");

    // One attempt found no device and the other carries an empty error code, so neither counts as
    // a refusal for permission.
    EXPECT_FALSE(FindPermissionProblem({tried[0], tried[3]}));
    EXPECT_FALSE(FindPermissionProblem({}));
}

}  // namespace
