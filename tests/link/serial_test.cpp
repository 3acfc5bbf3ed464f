// The serial port over a pseudo-terminal: line settings, receive time-outs,
// the echo read-back, the port mapping and the port's reservation.

#include "link/serial.h"
#include "link/port_probe.h"
#include "link/rw_worker.h"
#include "platform/pseudo_terminal.h"
#include "platform/tick.h"
#include "tests/link/link_fixture.h"

#include <numeric>
#include <thread>
#include <vector>

namespace {

// Drives CSerial from both ends of a pseudo-terminal, so each byte the port sends or receives can
// be checked without a cable. SerialTest opens the pair in SetUp; a test that needs other settings
// or another device closes the port and opens it again. The tests on LinkTest itself cover the
// port map, probing and the start of a job. The PortReservation tests need no device, because a
// lease can be taken from a port that was never opened.
class SerialTest : public LinkTest {
protected:
    LinkSettings EchoReadBack() const {
        LinkSettings settings = Settings();
        settings.echoReadback = true;
        return settings;
    }

    void SetUp() override {
        LinkTest::SetUp();
        std::error_code error;
        // The far end opens first because the port is then opened on its device path. A fatal
        // failure here makes the test framework skip the test body.
        ASSERT_TRUE(farEnd.Open(error)) << error.message();
        ASSERT_TRUE(serial.OpenDevice(farEnd.DevicePath(), Settings()));
    }

    // Reads what the port sent, waiting up to a second for `count` bytes.
    std::vector<std::uint8_t> FarEndReceives(int count) {
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(count));
        int got = 0;
        const std::uint32_t start = platform::TickCount();
        // The unsigned difference stays right when the tick counter wraps: 5 - 0xFFFFFFFB is 10.
        // The limit is checked between waits, so the loop can overrun the second by about one 50
        // ms wait.
        while (got < count && platform::TickCount() - start < 1000) {
            // The bytes may come in pieces. Each read appends behind what is there and asks only
            // for the rest, so it cannot run past the vector.
            if (farEnd.WaitReadable(50)) got += farEnd.Read(bytes.data() + got, count - got);
        }
        // Cut to what arrived, so a short delivery fails a comparison by its length instead of
        // showing trailing zeros.
        bytes.resize(static_cast<std::size_t>(got));
        return bytes;
    }

    platform::PseudoTerminal farEnd;
    CSerial serial;
};

TEST_F(SerialTest, EveryByteValueCrossesTheLineUnchangedBothWays) {
    std::vector<std::uint8_t> all(256);
    // Fills in 0 to 255. A terminal in its usual line mode would translate or act on some of
    // these, such as 0x0D or 0x03, so equality also shows that the line is raw.
    std::iota(all.begin(), all.end(), 0);

    EXPECT_EQ(serial.SendBytes(all.data(), 256), 256);
    EXPECT_EQ(FarEndReceives(256), all);

    farEnd.Write(all.data(), 256);
    std::vector<std::uint8_t> received(256);
    EXPECT_EQ(serial.ReceiveBytes(received.data(), 256, 1000), 256);
    EXPECT_EQ(received, all);
}

TEST_F(SerialTest, ReceiveReturnsWhatArrivedWithinTheTimeOut) {
    std::vector<std::uint8_t> thirty(30, 0x5A);
    farEnd.Write(thirty.data(), 30);
    std::uint8_t buffer[68] = {};
    const std::uint32_t start = platform::TickCount();
    // Only 30 of the 68 bytes asked for ever come, so the call can end only by its time-out. That
    // is why at least 100 ms must have passed.
    EXPECT_EQ(serial.ReceiveBytes(buffer, 68, 100), 30);
    EXPECT_GE(platform::TickCount() - start, 100u);
    EXPECT_EQ(buffer[29], 0x5A);
}

TEST_F(SerialTest, ZeroTimeOutStillReadsOnce) {
    const std::uint8_t four[] = {1, 2, 3, 4};
    farEnd.Write(four, 4);
    platform::SleepMs(20);  // let the bytes cross the terminal
    std::uint8_t buffer[4] = {};
    EXPECT_EQ(serial.ReadWithTimeout(buffer, 4, 0), 4);
    EXPECT_EQ(buffer[3], 4);
}

TEST_F(SerialTest, ClearingTheReceiveBufferDropsWhatArrivedBefore) {
    const std::uint8_t stale[] = {9, 9, 9};
    farEnd.Write(stale, 3);
    platform::SleepMs(20);
    serial.ClearReceiveBuffer();
    std::uint8_t buffer[3] = {};
    // Three bytes would fill the buffer, so a result of 0 shows that the stale ones were dropped
    // and not merely delayed.
    EXPECT_EQ(serial.ReceiveBytes(buffer, 3, 20), 0);
}

TEST_F(SerialTest, EchoReadBackTakesTheCablesEchoOffTheLine) {
    serial.ClosePort();
    ASSERT_TRUE(serial.OpenDevice(farEnd.DevicePath(), EchoReadBack()));
    // The cable needs its own thread: with echo read-back on, SendBytes waits for the echo before
    // it returns, so this thread could not supply it.
    std::thread cable([&] {
        // An echoing cable followed by the radio's answer.
        auto sent = FarEndReceives(4);
        farEnd.Write(sent.data(), static_cast<int>(sent.size()));
        const std::uint8_t answer = 0x06;
        // The pause separates the answer from the echo, as a radio that needs time to reply would.
        platform::SleepMs(5);
        farEnd.Write(&answer, 1);
    });
    const std::uint8_t request[] = {'R', 0x00, 0x40, 0x40};
    EXPECT_EQ(serial.SendBytes(request, 4), 4);
    std::uint8_t answer = 0;
    // Had the echo been left on the line, this one byte would be 'R' and not 0x06.
    EXPECT_EQ(serial.ReceiveBytes(&answer, 1, 500), 1);
    EXPECT_EQ(answer, 0x06);
    cable.join();
}

TEST_F(SerialTest, EchoReadBackWaitsHalfASecondForAnEchoThatNeverComes) {
    serial.ClosePort();
    ASSERT_TRUE(serial.OpenDevice(farEnd.DevicePath(), EchoReadBack()));
    const std::uint8_t request[] = {'R', 0x00, 0x40, 0x40};
    const std::uint32_t start = platform::TickCount();
    // A missing echo costs time but does not change the result: all four bytes still count as
    // sent.
    EXPECT_EQ(serial.SendBytes(request, 4), 4);
    EXPECT_GE(platform::TickCount() - start, 500u);
}

TEST_F(SerialTest, OverlappedAccessSendsAndReceivesOnTheSameDevice) {
    LinkSettings overlapped = Settings();
    overlapped.access = AccessMode::overlapped;
    serial.ClosePort();
    ASSERT_TRUE(serial.OpenDevice(farEnd.DevicePath(), overlapped));
    const std::uint8_t request[] = {'E'};
    EXPECT_EQ(serial.SendBytes(request, 1), 1);
    EXPECT_EQ(FarEndReceives(1), std::vector<std::uint8_t>{'E'});
    const std::uint8_t answer[] = {0x06, 0x07};
    farEnd.Write(answer, 2);
    std::uint8_t buffer[2] = {};
    EXPECT_EQ(serial.ReceiveBytes(buffer, 2, 500), 2);
    EXPECT_EQ(buffer[1], 0x07);
}

TEST_F(SerialTest, ClosingAClosedPortDoesNothing) {
    serial.ClosePort();
    EXPECT_FALSE(serial.IsOpen());
    serial.ClosePort();
    EXPECT_FALSE(serial.IsOpen());
}

TEST_F(SerialTest, AMissingDeviceFailsToOpenWithTheSystemsReason) {
    serial.ClosePort();
    EXPECT_FALSE(serial.OpenDevice((folder / "no-such-tty").string(), Settings()));
    EXPECT_EQ(serial.LastOpenError(), std::errc::no_such_file_or_directory);
    EXPECT_FALSE(serial.IsOpen());
}

TEST_F(SerialTest, AFileThatIsNotATerminalIsRefused) {
    serial.ClosePort();
    // The path exists, so this differs from a missing device: /dev/null can be opened but has no
    // line settings.
    EXPECT_FALSE(serial.OpenDevice("/dev/null", Settings()));
    EXPECT_FALSE(serial.IsOpen());
}

TEST_F(LinkTest, PortsMapToTheirConfiguredDeviceOrToTheUsbAdapters) {
    MapPort(3, "/dev/ttyACM0");
    MapPort(12, "/dev/serial/by-id/cable");
    const struct {
        int port;
        const char* device;
    } cases[] = {
        {1, "/dev/ttyUSB0"},
        {2, "/dev/ttyUSB1"},
        {3, "/dev/ttyACM0"},
        {10, "/dev/ttyUSB9"},
        {12, "/dev/serial/by-id/cable"},
        {24, "/dev/ttyUSB23"},
    };
    // A port without a mapping falls back to the USB adapter numbered one lower, so 24 gives
    // /dev/ttyUSB23.
    const PortMap ports = Settings().ports;
    for (const auto& c : cases) EXPECT_EQ(ports.DevicePath(c.port), c.device) << "port " << c.port;
}

TEST_F(LinkTest, WithoutASettingsFilePortOneIsTheFirstUsbAdapter) {
    EXPECT_EQ(PortMap().DevicePath(1), "/dev/ttyUSB0");
}

TEST_F(LinkTest, APortMappedForThisRunWinsOverTheSettingsFile) {
    MapPort(1, "/dev/ttyACM0");
    PortMap ports = Settings().ports;
    ports.Map(1, "/dev/pts/9");
    EXPECT_EQ(ports.DevicePath(1), "/dev/pts/9");
    // An empty path takes the mapping for this run away, and the one from the settings file shows
    // again.
    ports.Map(1, "");
    EXPECT_EQ(ports.DevicePath(1), "/dev/ttyACM0");
}

TEST_F(LinkTest, OpenPortOpensTheMappedDevice) {
    platform::PseudoTerminal cable;
    std::error_code error;
    ASSERT_TRUE(cable.Open(error));
    MapPort(7, cable.DevicePath());
    CSerial serial;
    EXPECT_TRUE(serial.OpenPort(7, Settings()));
    EXPECT_EQ(serial.DevicePath(), cable.DevicePath());
}

TEST(PortReservation, ASecondUserIsRefusedUntilTheFirstReleases) {
    CSerial serial;
    PortLease job = serial.TryReserve(PortUser::kReadJob);
    ASSERT_TRUE(job);
    // TryReserve does not wait. The refused lease tests false and leaves the first holder in
    // place.
    EXPECT_FALSE(serial.TryReserve(PortUser::kPortProbe));
    EXPECT_EQ(serial.HeldBy(), PortUser::kReadJob);
    job.Release();
    EXPECT_EQ(serial.HeldBy(), PortUser::kNobody);
    EXPECT_TRUE(serial.TryReserve(PortUser::kPortProbe));
}

TEST(PortReservation, AWaitingUserGetsThePortWhenTheHolderLetsGo) {
    CSerial serial;
    PortLease job = serial.TryReserve(PortUser::kWriteJob);
    std::thread worker([&] {
        platform::SleepMs(50);
        job.Release();
    });
    // The release comes from another thread after about 50 ms, well inside the five seconds
    // allowed.
    PortLease probe = serial.Reserve(PortUser::kPortProbe, std::chrono::seconds(5));
    EXPECT_TRUE(probe);
    EXPECT_EQ(serial.HeldBy(), PortUser::kPortProbe);
    worker.join();
}

TEST(PortReservation, WaitingGivesUpAfterItsTime) {
    CSerial serial;
    PortLease job = serial.TryReserve(PortUser::kReadJob);
    EXPECT_FALSE(serial.Reserve(PortUser::kPortProbe, std::chrono::milliseconds(30)));
}

TEST_F(LinkTest, ProbingFindsThePortsThatOpenAndLeavesThemClosed) {
    platform::PseudoTerminal first;
    platform::PseudoTerminal third;
    std::error_code error;
    ASSERT_TRUE(first.Open(error));
    ASSERT_TRUE(third.Open(error));
    MapPort(1, first.DevicePath());
    MapPort(2, (folder / "absent").string());
    MapPort(3, third.DevicePath());
    MapPort(4, (folder / "absent").string());

    CSerial serial;
    PortLease probe = serial.TryReserve(PortUser::kPortProbe);
    ASSERT_TRUE(probe);
    // The range includes both ends and the first entry stands for port 1, so the mapped terminals
    // give true at ports 1 and 3.
    EXPECT_EQ(ProbePorts(serial, probe, Settings(), 1, 4), (std::vector<bool>{true, false, true, false}));
    EXPECT_FALSE(serial.IsOpen());
}

TEST_F(LinkTest, AJobCannotStartWhileThePortIsProbed) {
    CSerial serial;
    RwWorker worker(serial);
    PortLease probe = serial.TryReserve(PortUser::kPortProbe);
    auto job = std::make_shared<RwJob>();
    EXPECT_FALSE(worker.Start(job));
    EXPECT_FALSE(worker.Running());
    probe.Release();
    // The refused job can be started again. Its device does not exist, so the run ends with
    // noRadio and needs no radio.
    job->device = (folder / "absent").string();
    EXPECT_TRUE(worker.Start(job));
    // The status is final only once the worker is done.
    worker.Wait();
    EXPECT_EQ(job->status.load(), JobStatus::noRadio);
}

}  // namespace
