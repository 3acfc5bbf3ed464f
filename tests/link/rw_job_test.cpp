// Whole-radio reads and writes on the worker thread against the simulated
// radio: byte-exact results in every access mode, the fault statuses, the
// port scan, progress, cancel, and the port reservation of a running job.

#include "link/rw_worker.h"
#include "link/serial.h"
#include "platform/tick.h"
#include "tests/link/link_fixture.h"

#include <algorithm>

namespace {

using Kind = radio_sim::Message::Kind;

class RwJobTest : public LinkTest {
protected:
    std::shared_ptr<RwJob> NewJob(std::int32_t direction, const std::string& device,
                                  const radio_sim::Memory& image = {}) {
        auto job = std::make_shared<RwJob>();
        job->direction = direction;
        job->device = device;
        job->buffer = image;
        return job;
    }

    // Runs the job to its end on the worker.
    std::shared_ptr<RwJob> Run(std::shared_ptr<RwJob> job) {
        EXPECT_TRUE(worker.Start(job));
        worker.Wait();
        return job;
    }

    // Waits until the job reports `status` (for at most five seconds).
    static bool AwaitStatus(const RwJob& job, std::int32_t status) {
        const std::uint32_t start = platform::TickCount();
        while (job.status.load() != status) {
            if (platform::TickCount() - start > 5000) return false;
            platform::SleepMs(1);
        }
        return true;
    }

    static std::vector<int> Addresses(const radio_sim::RadioSim& radio, Kind kind) {
        std::vector<int> addresses;
        for (const auto& message : radio.Messages()) {
            if (message.kind == kind) addresses.push_back((message.bytes[1] << 8) | message.bytes[2]);
        }
        return addresses;
    }

    CSerial serial;
    RwWorker worker{serial};
};

// The access modes the settings can choose, each with its cable.
struct AccessMode {
    const char* name;
    int commType;
    int echoReadback;
    bool echoingCable;
};

void PrintTo(const AccessMode& mode, std::ostream* out) { *out << mode.name; }

class RwJobAccessModeTest : public RwJobTest, public ::testing::WithParamInterface<AccessMode> {
protected:
    radio_sim::RadioSim& StartRadioForMode() {
        commType = GetParam().commType;
        echoReadback = GetParam().echoReadback;
        return StartRadio(WithFaults({.echo = GetParam().echoingCable}));
    }
};

TEST_P(RwJobAccessModeTest, AFullReadFetchesEveryByte) {
    radio_sim::RadioSim& radio = StartRadioForMode();
    const auto job = Run(NewJob(kRwRead, radio.DevicePath()));
    EXPECT_EQ(job->status.load(), kRwReadComplete);
    EXPECT_EQ(job->progress.load(), 100);
    EXPECT_EQ(job->buffer, PatternMemory());
    const auto reads = Addresses(radio, Kind::kRead);
    ASSERT_EQ(reads.size(), 128u);
    for (int k = 0; k < 128; ++k) EXPECT_EQ(reads[static_cast<std::size_t>(k)], 64 * k);
    EXPECT_TRUE(AwaitEndCommands(radio, 1));
    EXPECT_EQ(CountMessages(radio, Kind::kUnexpected), 0);
}

TEST_P(RwJobAccessModeTest, AFullWriteStoresEverythingBelowTheReadOnlyArea) {
    radio_sim::RadioSim& radio = StartRadioForMode();
    const radio_sim::Memory image = PatternMemory(99);
    const auto job = Run(NewJob(kRwWrite, radio.DevicePath(), image));
    EXPECT_EQ(job->status.load(), kRwWriteComplete);
    EXPECT_EQ(job->progress.load(), 100);
    const radio_sim::Memory stored = radio.CurrentMemory();
    const radio_sim::Memory before = PatternMemory();
    EXPECT_TRUE(std::equal(stored.begin(), stored.begin() + radio::kWritableEnd, image.begin()));
    EXPECT_TRUE(std::equal(stored.begin() + radio::kWritableEnd, stored.end(),
                           before.begin() + radio::kWritableEnd));
    const auto writes = Addresses(radio, Kind::kWrite);
    ASSERT_EQ(writes.size(), 224u);
    EXPECT_EQ(writes.back(), 0x1BE0);
    EXPECT_TRUE(AwaitEndCommands(radio, 1));
}

INSTANTIATE_TEST_SUITE_P(
    AccessModes, RwJobAccessModeTest,
    ::testing::Values(AccessMode{"Plain", 0, 0, false}, AccessMode{"Overlapped", 1, 0, false},
                      AccessMode{"PlainWithEchoingCable", 0, 1, true}),
    [](const auto& info) { return std::string(info.param.name); });

struct FaultCase {
    const char* name;
    std::int32_t direction;
    radio_sim::Faults faults;
    std::int32_t status;
    std::int32_t failedAddress;
};

void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.name; }

class RwJobFaultTest : public RwJobTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(RwJobFaultTest, EndsWithItsStatusAndNoEndCommand) {
    const FaultCase& c = GetParam();
    radio_sim::RadioSim& radio = StartRadio(WithFaults(c.faults));
    const auto job = Run(NewJob(c.direction, radio.DevicePath(), PatternMemory(5)));
    EXPECT_EQ(job->status.load(), c.status);
    EXPECT_EQ(job->failedAddress.load(), c.failedAddress);
    EXPECT_EQ(radio.EndCommands(), 0);
    EXPECT_EQ(CountMessages(radio, Kind::kEnd), 0);
    EXPECT_FALSE(serial.IsOpen());
}

INSTANTIATE_TEST_SUITE_P(
    Faults, RwJobFaultTest,
    ::testing::Values(
        FaultCase{"NoAnswer", kRwRead, {.silent = true}, kRwNoRadio, -1},
        FaultCase{"GreetingRefused", kRwWrite, {.refuseGreeting = true}, kRwNoRadio, -1},
        FaultCase{"ReadAnswerForAnotherAddress", kRwRead, {.wrongAddressAt = 0x0400}, kRwReadFailed, 0x0400},
        FaultCase{"ReadAnswerCutShort", kRwRead, {.shortReadAt = 0x0040}, kRwReadFailed, 0x0040},
        FaultCase{"WriteRefused", kRwWrite, {.refuseWriteAt = 0x0A20}, kRwWriteFailed, 0x0A20}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RwJobTest, AMissingIdentificationStillReadsTheRadio) {
    radio_sim::RadioSim& radio = StartRadio(WithFaults({.noIdentification = true}));
    const auto job = Run(NewJob(kRwRead, radio.DevicePath()));
    EXPECT_EQ(job->status.load(), kRwReadComplete);
    EXPECT_EQ(job->buffer, PatternMemory());
}

TEST_F(RwJobTest, ProgressCountsTheBlocksDone) {
    // A block that fails stops the job with the progress of the blocks before it.
    const struct {
        std::int32_t direction;
        int blocksDone;
        int progress;
    } cases[] = {
        {kRwRead, 1, 0}, {kRwRead, 2, 1}, {kRwRead, 64, 50}, {kRwRead, 128, 100},
        {kRwWrite, 1, 0}, {kRwWrite, 3, 1}, {kRwWrite, 224, 100},
    };
    for (const auto& c : cases) {
        const bool reading = c.direction == kRwRead;
        SCOPED_TRACE(std::string(reading ? "read" : "write") + " blocks " + std::to_string(c.blocksDone));
        radio_sim::Faults faults;
        if (reading) {
            faults.wrongAddressAt = c.blocksDone * radio::kReadBlockSize;
        } else {
            faults.refuseWriteAt = c.blocksDone * radio::kWriteBlockSize;
        }
        radio_sim::RadioSim& radio = StartRadio(WithFaults(faults));
        const auto job = Run(NewJob(c.direction, radio.DevicePath()));
        EXPECT_EQ(job->progress.load(), c.progress);
    }
}

TEST_F(RwJobTest, ThePortScanTriesTheConfiguredPortFirstThenPortsFromOne) {
    radio_sim::RadioSim& onPort5 = StartRadio(WithFaults({.refuseGreeting = true}));
    radio_sim::RadioSim& onPort1 = StartRadio(WithFaults({.refuseGreeting = true}));
    radio_sim::RadioSim& onPort2 = StartRadio();
    radio_sim::RadioSim& onPort3 = StartRadio();
    MapPort(5, onPort5.DevicePath());
    MapPort(1, onPort1.DevicePath());
    MapPort(2, onPort2.DevicePath());
    MapPort(3, onPort3.DevicePath());
    commPort = 5;

    const auto job = Run(NewJob(kRwRead, ""));
    EXPECT_EQ(job->status.load(), kRwReadComplete);
    EXPECT_EQ(commPort.load(), 2);
    EXPECT_EQ(CountMessages(onPort5, Kind::kGreeting), 3);
    EXPECT_EQ(CountMessages(onPort1, Kind::kGreeting), 3);
    EXPECT_TRUE(AwaitEndCommands(onPort2, 1));
    EXPECT_TRUE(onPort3.Messages().empty());
    ASSERT_EQ(job->portsTried.size(), 3u);
    EXPECT_EQ(job->portsTried[0].port, 5);
    EXPECT_EQ(job->portsTried[1].port, 1);
    EXPECT_EQ(job->portsTried[2].port, 2);
    EXPECT_TRUE(job->portsTried[2].answered);
    // The port found is used for this run only.
    EXPECT_EQ(platform::ReadProfileInt(AppConfig::settingsFile, "setup", "CommPort", -1), -1);
}

TEST_F(RwJobTest, WithNoRadioAnywhereTheScanEndsAfterTwentyFiveHandshakes) {
    // One refusing radio behind every port number.
    radio_sim::RadioSim& radio = StartRadio(WithFaults({.refuseGreeting = true}));
    for (int port = 1; port <= kLastScanPort; ++port) MapPort(port, radio.DevicePath());
    commPort = 7;

    const auto job = Run(NewJob(kRwRead, ""));
    EXPECT_EQ(job->status.load(), kRwNoRadio);
    EXPECT_EQ(CountMessages(radio, Kind::kGreeting), 25 * 3);
    EXPECT_EQ(job->portsTried.size(), 25u);
    EXPECT_EQ(commPort.load(), kLastScanPort);
}

TEST_F(RwJobTest, PortsThatCannotBeOpenedAreSkippedAndRemembered) {
    radio_sim::RadioSim& radio = StartRadio();
    MapPort(1, (folder / "unplugged").string());
    MapPort(2, radio.DevicePath());
    commPort = 1;

    const auto job = Run(NewJob(kRwRead, ""));
    EXPECT_EQ(job->status.load(), kRwReadComplete);
    ASSERT_EQ(job->portsTried.size(), 3u);
    EXPECT_EQ(job->portsTried[0].openError, std::errc::no_such_file_or_directory);
    EXPECT_EQ(job->portsTried[1].openError, std::errc::no_such_file_or_directory);
    EXPECT_EQ(job->portsTried[2].device, radio.DevicePath());
    EXPECT_EQ(commPort.load(), 2);
}

TEST_F(RwJobTest, CancelStopsAReadAfterTheCurrentBlockWithoutTheEndCommand) {
    radio_sim::RadioSim& radio = StartRadio();
    auto job = NewJob(kRwRead, radio.DevicePath());
    ASSERT_TRUE(worker.Start(job));
    ASSERT_TRUE(AwaitStatus(*job, kRwReading));
    job->cancel = 1;
    worker.Wait();
    EXPECT_EQ(job->status.load(), kRwReading);
    EXPECT_LT(job->progress.load(), 100);
    EXPECT_LT(Addresses(radio, Kind::kRead).size(), 128u);
    EXPECT_EQ(radio.EndCommands(), 0);
    EXPECT_TRUE(radio.InProgrammingMode());
    EXPECT_FALSE(serial.IsOpen());
}

TEST_F(RwJobTest, CancelStopsAWriteAfterTheCurrentBlockWithoutTheEndCommand) {
    radio_sim::RadioSim& radio = StartRadio();
    auto job = NewJob(kRwWrite, radio.DevicePath(), PatternMemory(3));
    ASSERT_TRUE(worker.Start(job));
    ASSERT_TRUE(AwaitStatus(*job, kRwWriting));
    job->cancel = 1;
    worker.Wait();
    EXPECT_EQ(job->status.load(), kRwWriting);
    const auto writes = Addresses(radio, Kind::kWrite);
    EXPECT_LT(writes.size(), 224u);
    EXPECT_EQ(radio.EndCommands(), 0);
}

TEST_F(RwJobTest, ARunningJobKeepsThePortFromOtherJobsAndProbes) {
    // A silent radio keeps the job in its handshake for 1.5 s.
    radio_sim::RadioSim& radio = StartRadio(WithFaults({.silent = true}));
    auto job = NewJob(kRwRead, radio.DevicePath());
    ASSERT_TRUE(worker.Start(job));
    EXPECT_EQ(serial.HeldBy(), PortUser::kReadJob);
    EXPECT_FALSE(serial.TryReserve(PortUser::kPortProbe));
    EXPECT_FALSE(worker.Start(NewJob(kRwWrite, radio.DevicePath())));
    // The dialog lets go of its job; the worker still owns it.
    job->cancel = 1;
    job.reset();

    PortLease probe = serial.Reserve(PortUser::kPortProbe, std::chrono::seconds(5));
    EXPECT_TRUE(probe);
    EXPECT_FALSE(worker.Running());
    EXPECT_FALSE(serial.IsOpen());
}

TEST_F(RwJobTest, StoppingTheWorkerCancelsItsJob) {
    radio_sim::RadioSim& radio = StartRadio();
    auto job = NewJob(kRwRead, radio.DevicePath());
    {
        RwWorker shortLived(serial);
        ASSERT_TRUE(shortLived.Start(job));
        ASSERT_TRUE(AwaitStatus(*job, kRwReading));
    }
    EXPECT_EQ(job->cancel.load(), 1);
    EXPECT_EQ(radio.EndCommands(), 0);
    EXPECT_EQ(serial.HeldBy(), PortUser::kNobody);
}

TEST_F(RwJobTest, AReadOfTheWrittenPartFetchesOnlyThoseBlocks) {
    radio_sim::RadioSim& radio = StartRadio();
    auto job = NewJob(kRwRead, radio.DevicePath());
    job->readEnd = radio::kWritableEnd;
    Run(job);
    EXPECT_EQ(job->status.load(), kRwReadComplete);
    EXPECT_EQ(Addresses(radio, Kind::kRead).size(), 112u);
    EXPECT_EQ(job->progress.load(), 100);
}

}  // namespace
