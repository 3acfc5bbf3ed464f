// What the programs under test keep in the user's data and state folders
// (backups of radios, recovery files) goes into the build folder, never
// into the home folder of whoever runs the tests; the child processes the
// tests start inherit it. A test that looks at these folders sets its own.

#include <cstdlib>

namespace {

const bool userFoldersSet = [] {
    ::setenv("XDG_DATA_HOME", TORVIA_TEST_HOME "/data", 1);
    ::setenv("XDG_STATE_HOME", TORVIA_TEST_HOME "/state", 1);
    return true;
}();

}  // namespace
