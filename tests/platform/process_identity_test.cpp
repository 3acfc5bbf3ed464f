/*
 * Checks that a process is known by its number and start time together, and that it counts as
 * ended once it exits, even before its parent reaps it. The child sends its own identity through a
 * pipe, because ThisProcess describes the caller.
 */
#include "platform/process_identity.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

namespace {

TEST(ProcessIdentity, AProcessRunsUntilItEndsEvenBeforeItsParentReapsIt) {
    EXPECT_TRUE(platform::ProcessRuns(platform::ThisProcess()));
    platform::ProcessIdentity other = platform::ThisProcess();
    ++other.startTicks;
    EXPECT_FALSE(platform::ProcessRuns(other)) << "the same number, started at another time";

    // A child tells its identity and ends; it stays a zombie until reaped.
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const platform::ProcessIdentity identity = platform::ThisProcess();
        const bool told = ::write(pipeEnds[1], &identity, sizeof identity) == sizeof identity;
        ::_exit(told ? 0 : 1);
    }
    ::close(pipeEnds[1]);
    platform::ProcessIdentity identity;
    ASSERT_EQ(::read(pipeEnds[0], &identity, sizeof identity), static_cast<ssize_t>(sizeof identity));
    ::close(pipeEnds[0]);
    siginfo_t ended{};
    // WNOWAIT waits for the end but leaves the child a zombie, so the next check meets exactly
    // that state; the waitpid after it does the reaping.
    ASSERT_EQ(::waitid(P_PID, static_cast<id_t>(child), &ended, WEXITED | WNOWAIT), 0);
    EXPECT_FALSE(platform::ProcessRuns(identity)) << "ended, not yet reaped";
    ASSERT_EQ(::waitpid(child, nullptr, 0), child);
    EXPECT_FALSE(platform::ProcessRuns(identity)) << "reaped";
}

}  // namespace
