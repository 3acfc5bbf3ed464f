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
    // An empty `device` asks for a port scan. The settings take `firstPort` as it is at this call,
    // so a test must set it beforehand. For a read, `image` is just the buffer's content before
    // the transfer.
    std::shared_ptr<RwJob> NewJob(Direction direction, const std::string& device, const radio_sim::Memory& image = {}) {
        auto job = std::make_shared<RwJob>();
        job->direction = direction;
        job->device = device;
        job->buffer = image;
        job->settings = Settings(firstPort);
        job->timings = PatientTimings();
        return job;
    }

    // Runs the job to its end on the worker.
    std::shared_ptr<RwJob> Run(std::shared_ptr<RwJob> job) {
        EXPECT_TRUE(worker.Start(job));
        worker.Wait();
        return job;
    }

    // Waits until the job reports `status` (for at most five seconds).
    static bool AwaitStatus(const RwJob& job, JobStatus status) {
        // Elapsed time is compared rather than a deadline: in 32-bit unsigned arithmetic a start
        // of 0xFFFFFFF0 and a present tick of 0x10 still give 32.
        const std::uint32_t start = platform::TickCount();
        // Looks for exactly this status, so one that comes and goes between two polls is missed.
        // Use it for statuses that last for many blocks, such as reading and writing.
        while (job.status.load() != status) {
            if (platform::TickCount() - start > 5000) return false;
            platform::SleepMs(1);
        }
        return true;
    }

    // The addresses of one kind of message in the order the radio logged them, so tests can check
    // sequence and gaps as well as the count. Pass a kind whose messages carry an address.
    static std::vector<int> Addresses(const radio_sim::RadioSim& radio, Kind kind) {
        std::vector<int> addresses;
        for (const auto& message : radio.Messages()) {
            // The high byte comes first: 1B E0 gives 0x1B00 | 0xE0 = 0x1BE0.
            if (message.kind == kind) addresses.push_back((message.bytes[1] << 8) | message.bytes[2]);
        }
        return addresses;
    }

    // The port a scan tries first.
    int firstPort = 1;
    CSerial serial;
    // Declared after `serial` because it keeps using it: members are destroyed in reverse order,
    // so the worker is gone before its port.
    RwWorker worker{serial};
};

// The access modes the settings can choose, each with its cable.
struct AccessCase {
    const char* name;
    AccessMode access;
    // What the job is told about the cable; `echoingCable` is what the simulated cable really
    // does. The cases below keep the two equal.
    bool echoReadback;
    bool echoingCable;
};

// GoogleTest finds this by argument type and prints the name in place of the raw bytes of the
// case.
void PrintTo(const AccessCase& mode, std::ostream* out) { *out << mode.name; }

class RwJobAccessModeTest : public RwJobTest, public ::testing::WithParamInterface<AccessCase> {
protected:
    radio_sim::RadioSim& StartRadioForMode() { return StartRadio(WithFaults({.echo = GetParam().echoingCable})); }

    std::shared_ptr<RwJob> NewModeJob(Direction direction, const std::string& device,
                                      const radio_sim::Memory& image = {}) {
        auto job = NewJob(direction, device, image);
        job->settings.access = GetParam().access;
        job->settings.echoReadback = GetParam().echoReadback;
        return job;
    }
};

TEST_P(RwJobAccessModeTest, AFullReadFetchesEveryByte) {
    radio_sim::RadioSim& radio = StartRadioForMode();
    const auto job = Run(NewModeJob(Direction::read, radio.DevicePath()));
    EXPECT_EQ(job->status.load(), JobStatus::readComplete);
    EXPECT_EQ(job->progress.load(), 100);
    EXPECT_EQ(job->buffer, PatternMemory());
    const auto reads = Addresses(radio, Kind::kRead);
    ASSERT_EQ(reads.size(), 128u);
    // Together with the count this proves that no block is skipped, repeated or out of order: the
    // last is 64 * 127 = 8128 and ends at 8192.
    for (int k = 0; k < 128; ++k) EXPECT_EQ(reads[static_cast<std::size_t>(k)], 64 * k);
    // Waiting for the end command first lets the next check cover the whole conversation, its last
    // message included.
    EXPECT_TRUE(AwaitEndCommands(radio, 1));
    EXPECT_EQ(CountMessages(radio, Kind::kUnexpected), 0);
}

TEST_P(RwJobAccessModeTest, AFullWriteStoresEverythingBelowTheReadOnlyArea) {
    radio_sim::RadioSim& radio = StartRadioForMode();
    // A different seed from the radio's starting pattern, so the comparisons below can tell
    // written bytes from untouched ones.
    const radio_sim::Memory image = PatternMemory(99);
    const auto job = Run(NewModeJob(Direction::write, radio.DevicePath(), image));
    EXPECT_EQ(job->status.load(), JobStatus::writeComplete);
    EXPECT_EQ(job->progress.load(), 100);
    const radio_sim::Memory stored = radio.CurrentMemory();
    const radio_sim::Memory before = PatternMemory();
    EXPECT_TRUE(std::equal(stored.begin(), stored.begin() + radio::kWritableEnd, image.begin()));
    // The read-only area must still hold what the radio started with, not the upper part of the
    // job's image.
    EXPECT_TRUE(std::equal(stored.begin() + radio::kWritableEnd, stored.end(), before.begin() + radio::kWritableEnd));
    const auto writes = Addresses(radio, Kind::kWrite);
    // Write blocks are 32 bytes: 224 * 32 = 7168 = 0x1C00, the end of the writable area, and the
    // last block starts 32 bytes lower, at 0x1BE0.
    ASSERT_EQ(writes.size(), 224u);
    EXPECT_EQ(writes.back(), 0x1BE0);
    EXPECT_TRUE(AwaitEndCommands(radio, 1));
}

INSTANTIATE_TEST_SUITE_P(AccessModes, RwJobAccessModeTest,
                         ::testing::Values(AccessCase{"Plain", AccessMode::plain, false, false},
                                           AccessCase{"Overlapped", AccessMode::overlapped, false, false},
                                           AccessCase{"PlainWithEchoingCable", AccessMode::plain, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// One injected fault and the outcome it must lead to. `failedAddress` is the start of the block
// that failed, or -1 when the job ended before its first block.
struct FaultCase {
    const char* name;
    Direction direction;
    radio_sim::Faults faults;
    JobStatus status;
    std::int32_t failedAddress;
};

void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.name; }

class RwJobFaultTest : public RwJobTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(RwJobFaultTest, EndsWithItsStatusAndSaysWhetherTheRadioWaitsInProgrammingMode) {
    const FaultCase& c = GetParam();
    radio_sim::RadioSim& radio = StartRadio(WithFaults(c.faults));
    auto job = NewJob(c.direction, radio.DevicePath(), PatternMemory(5));
    // Waiting out a radio that never answers needs no margin.
    if (c.faults.silent) job->timings = LinkTimings{};
    Run(job);
    EXPECT_EQ(job->status.load(), c.status);
    EXPECT_EQ(job->failedAddress.load(), c.failedAddress);
    // After a failed block the job sends no end command, so the radio stays in programming mode
    // and the job must say so. With noRadio the handshake did not succeed and the radio did not
    // enter that mode.
    EXPECT_EQ(radio.EndCommands(), 0);
    EXPECT_EQ(CountMessages(radio, Kind::kEnd), 0);
    EXPECT_EQ(job->leftInProgrammingMode, c.status != JobStatus::noRadio);
    EXPECT_EQ(radio.InProgrammingMode(), c.status != JobStatus::noRadio);
    EXPECT_FALSE(serial.IsOpen());
}

// Each fault address must be the start of a block of its direction, or no command would carry it:
// 0x0400 is 16 * 64 for a read, 0x0A20 is 81 * 32 for a write.
INSTANTIATE_TEST_SUITE_P(
    Faults, RwJobFaultTest,
    ::testing::Values(
        FaultCase{"NoAnswer", Direction::read, {.silent = true}, JobStatus::noRadio, -1},
        FaultCase{"GreetingRefused", Direction::write, {.refuseGreeting = true}, JobStatus::noRadio, -1},
        FaultCase{
            "ReadAnswerForAnotherAddress", Direction::read, {.wrongAddressAt = 0x0400}, JobStatus::readFailed, 0x0400},
        FaultCase{"ReadAnswerCutShort", Direction::read, {.shortReadAt = 0x0040}, JobStatus::readFailed, 0x0040},
        FaultCase{"WriteRefused", Direction::write, {.refuseWriteAt = 0x0A20}, JobStatus::writeFailed, 0x0A20}),
    [](const auto& info) { return std::string(info.param.name); });

// Unlike a refused greeting, which ends in noRadio, a missing identification must not stop the
// job.
TEST_F(RwJobTest, AMissingIdentificationStillReadsTheRadio) {
    radio_sim::RadioSim& radio = StartRadio(WithFaults({.noIdentification = true}));
    const auto job = Run(NewJob(Direction::read, radio.DevicePath()));
    EXPECT_EQ(job->status.load(), JobStatus::readComplete);
    EXPECT_EQ(job->buffer, PatternMemory());
}

TEST_F(RwJobTest, ProgressCountsTheBlocksDone) {
    // A block that fails stops the job with the progress of the blocks before it.
    const struct {
        // Progress is the percentage rounded down: 2 of 128 read blocks are 1.56 and give 1, while
        // 3 of 224 write blocks are 1.34 and also give 1. One block of either kind is still 0.
        Direction direction;
        int blocksDone;
        int progress;
    } cases[] = {
        {Direction::read, 1, 0},  {Direction::read, 2, 1},  {Direction::read, 64, 50},    {Direction::read, 128, 100},
        {Direction::write, 1, 0}, {Direction::write, 3, 1}, {Direction::write, 224, 100},
    };
    for (const auto& c : cases) {
        const bool reading = c.direction == Direction::read;
        SCOPED_TRACE(std::string(reading ? "read" : "write") + " blocks " + std::to_string(c.blocksDone));
        radio_sim::Faults faults;
        if (reading) {
            // Block numbers start at 0, so a fault at block `blocksDone` leaves exactly that many
            // good ones: 64 * 64 puts it at 4096. With all 128 done the address is 8192, past the
            // last block, so the fault is not met and the job completes.
            faults.wrongAddressAt = c.blocksDone * radio::kReadBlockSize;
        } else {
            // Likewise for writes: 224 * 32 = 7168 is the end of the writable area, which no write
            // block reaches.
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
    // Must be set before NewJob, which copies it into the job's settings.
    firstPort = 5;

    const auto job = Run(NewJob(Direction::read, ""));
    EXPECT_EQ(job->status.load(), JobStatus::readComplete);
    EXPECT_EQ(job->portFound, 2);
    // A refused greeting is repeated, three attempts in all, before the scan moves on to the next
    // port.
    EXPECT_EQ(CountMessages(onPort5, Kind::kGreeting), 3);
    EXPECT_EQ(CountMessages(onPort1, Kind::kGreeting), 3);
    EXPECT_TRUE(AwaitEndCommands(onPort2, 1));
    // Port 2 answered, so the scan must stop there without touching port 3.
    EXPECT_TRUE(onPort3.Messages().empty());
    ASSERT_EQ(job->portsTried.size(), 3u);
    EXPECT_EQ(job->portsTried[0].port, 5);
    EXPECT_EQ(job->portsTried[1].port, 1);
    EXPECT_EQ(job->portsTried[2].port, 2);
    EXPECT_TRUE(job->portsTried[2].answered);
    // The port found is handed back, not written to the settings file.
    EXPECT_EQ(platform::ReadProfileInt(settingsFile, "setup", "CommPort", -1), -1);
}

TEST_F(RwJobTest, WithNoRadioAnywhereTheScanEndsAfterTwentyFiveHandshakes) {
    // One refusing radio behind every port number.
    radio_sim::RadioSim& radio = StartRadio(WithFaults({.refuseGreeting = true}));
    for (int port = 1; port <= kLastScanPort; ++port) MapPort(port, radio.DevicePath());
    firstPort = 7;

    const auto job = Run(NewJob(Direction::read, ""));
    EXPECT_EQ(job->status.load(), JobStatus::noRadio);
    // The configured port 7 is tried first and then once more in its turn among 1 to 24, which
    // makes 1 + 24 = 25 handshakes of three greetings, 75 in all.
    EXPECT_EQ(CountMessages(radio, Kind::kGreeting), 25 * 3);
    EXPECT_EQ(job->portsTried.size(), 25u);
    // No port found: the configured port stays the one tried first.
    EXPECT_EQ(job->portFound, 0);
}

TEST_F(RwJobTest, CancelDuringThePortScanEndsItAfterTheCurrentHandshakeAttempt) {
    // Silent radios behind every port: a scan runs 25 ports of three
    // attempts unless the cancel stops it.
    radio_sim::RadioSim& radio = StartRadio(WithFaults({.silent = true}));
    for (int port = 1; port <= kLastScanPort; ++port) MapPort(port, radio.DevicePath());
    auto job = NewJob(Direction::read, "");
    ASSERT_TRUE(worker.Start(job));
    // Cancelling after the first greeting has arrived makes sure the cancel falls inside a
    // handshake and not before the scan has begun.
    for (int waited = 0; waited < 5000 && CountMessages(radio, Kind::kGreeting) == 0; ++waited) platform::SleepMs(1);
    job->cancel = 1;
    worker.Wait();
    // A second greeting may go out before the cancel is noticed; a handshake run to its end would
    // send three.
    EXPECT_LE(CountMessages(radio, Kind::kGreeting), 2);
    EXPECT_EQ(job->portsTried.size(), 1u);
    // Nothing was found out, so no result is reported either.
    EXPECT_EQ(job->status.load(), JobStatus::starting);
    EXPECT_EQ(job->portFound, 0);
    EXPECT_FALSE(serial.IsOpen());
}

TEST_F(RwJobTest, AConfiguredPortOutsideOneToTwentyFourIsPortOne) {
    radio_sim::RadioSim& radio = StartRadio();
    MapPort(1, radio.DevicePath());
    // The nearest values outside the range on both sides, and the smallest int. That one is
    // written as a subtraction because 2147483648 does not fit an int, and the list needs a single
    // type.
    for (const int port : {0, -2147483647 - 1, 25}) {
        SCOPED_TRACE(port);
        firstPort = port;
        const auto job = Run(NewJob(Direction::read, ""));
        EXPECT_EQ(job->status.load(), JobStatus::readComplete);
        ASSERT_FALSE(job->portsTried.empty());
        EXPECT_EQ(job->portsTried[0].port, 1);
        EXPECT_EQ(job->portsTried[0].device, radio.DevicePath());
    }
}

TEST_F(RwJobTest, PortsThatCannotBeOpenedAreSkippedAndRemembered) {
    radio_sim::RadioSim& radio = StartRadio();
    // A path that does not exist, as when a cable is pulled out while its port stays mapped.
    MapPort(1, (folder / "unplugged").string());
    MapPort(2, radio.DevicePath());

    const auto job = Run(NewJob(Direction::read, ""));
    EXPECT_EQ(job->status.load(), JobStatus::readComplete);
    // Port 1 is both the configured port and the first of the scan, so it is tried and recorded
    // twice before port 2.
    ASSERT_EQ(job->portsTried.size(), 3u);
    EXPECT_EQ(job->portsTried[0].openError, std::errc::no_such_file_or_directory);
    EXPECT_EQ(job->portsTried[1].openError, std::errc::no_such_file_or_directory);
    EXPECT_EQ(job->portsTried[2].device, radio.DevicePath());
    EXPECT_EQ(job->portFound, 2);
}

// A cancel comes between two answered blocks: the radio is given the end
// command and leaves programming mode, holding what it was given so far.
struct CancelCase {
    const char* name;
    Direction direction;
    // The status awaited before cancelling and also the one expected afterwards, since a cancelled
    // job reports neither completion nor failure.
    JobStatus busy;
    Kind block;
    // The number of blocks in a full transfer; a cancelled one must stay below it.
    std::size_t blocks;
};

void PrintTo(const CancelCase& c, std::ostream* out) { *out << c.name; }

class RwJobCancelTest : public RwJobTest, public ::testing::WithParamInterface<CancelCase> {};

TEST_P(RwJobCancelTest, StopsAfterTheCurrentBlockAndEndsProgrammingMode) {
    const CancelCase& c = GetParam();
    radio_sim::RadioSim& radio = StartRadio();
    auto job = NewJob(c.direction, radio.DevicePath(), PatternMemory(3));
    ASSERT_TRUE(worker.Start(job));
    // Once this status is seen the handshake is over, so the cancel meets the transfer itself and
    // an end command is due.
    ASSERT_TRUE(AwaitStatus(*job, c.busy));
    job->cancel = 1;
    worker.Wait();
    EXPECT_EQ(job->status.load(), c.busy);
    EXPECT_LT(job->progress.load(), 100);
    EXPECT_LT(Addresses(radio, c.block).size(), c.blocks);
    EXPECT_TRUE(AwaitEndCommands(radio, 1));
    EXPECT_FALSE(radio.InProgrammingMode());
    EXPECT_FALSE(job->leftInProgrammingMode);
    // The caller can tell from this whether the radio now holds a mixture of old and new blocks; a
    // cancelled read changes nothing in it.
    EXPECT_EQ(WrittenPartOf(*job), c.direction == Direction::write ? WrittenPart::part : WrittenPart::nothing);
    EXPECT_FALSE(serial.IsOpen());
}

INSTANTIATE_TEST_SUITE_P(Transfers, RwJobCancelTest,
                         ::testing::Values(CancelCase{"Read", Direction::read, JobStatus::reading, Kind::kRead, 128},
                                           CancelCase{"Write", Direction::write, JobStatus::writing, Kind::kWrite,
                                                      224}),
                         [](const auto& info) { return std::string(info.param.name); });

// A radio slower than the answer time-outs: its late answers to the
// greetings and to the identification must not be taken for the answers to
// the blocks that follow. The radio's answer delay is longer than the
// job's time-outs (the radio's own figures) by a margin a busy machine
// cannot close.
TEST_F(RwJobTest, ALateAnswerIsNeverTakenForTheNextCommandsAnswer) {
    // The very first block is refused. If a late greeting answer were taken for its
    // acknowledgement, the job would go on to the next block, and the failed address and the
    // single logged write below would not match.
    radio_sim::Options options = WithFaults({.refuseWriteAt = 0});
    options.answerDelayMs = 700;
    radio_sim::RadioSim& radio = StartRadio(options);
    auto write = NewJob(Direction::write, radio.DevicePath(), PatternMemory(3));
    // Replaces the patient timings from NewJob, which could wait long enough for the slow answers
    // and so hide the case.
    write->timings = LinkTimings{};
    Run(write);
    EXPECT_EQ(write->status.load(), JobStatus::writeFailed);
    EXPECT_EQ(write->failedAddress.load(), 0);
    EXPECT_EQ(Addresses(radio, Kind::kWrite), std::vector<int>{0});
    EXPECT_EQ(WrittenPartOf(*write), WrittenPart::nothing);
}

TEST_F(RwJobTest, ARunningJobKeepsThePortFromOtherJobsAndProbes) {
    // A silent radio keeps the job in its handshake for 1.5 s.
    radio_sim::RadioSim& radio = StartRadio(WithFaults({.silent = true}));
    auto job = NewJob(Direction::read, radio.DevicePath());
    job->timings = LinkTimings{};
    ASSERT_TRUE(worker.Start(job));
    // Checked straight after Start with no waiting, so the reservation must already be in place
    // when Start returns.
    EXPECT_EQ(serial.HeldBy(), PortUser::kReadJob);
    EXPECT_FALSE(serial.TryReserve(PortUser::kPortProbe));
    // The same worker refuses a second job while one is running.
    EXPECT_FALSE(worker.Start(NewJob(Direction::write, radio.DevicePath())));
    // The dialog lets go of its job; the worker still owns it.
    job->cancel = 1;
    // The cancel has to be set first, as the test has no way to reach the job after this.
    job.reset();

    // Waits up to five seconds for the cancelled job to give the port back, instead of failing at
    // once as TryReserve does.
    PortLease probe = serial.Reserve(PortUser::kPortProbe, std::chrono::seconds(5));
    EXPECT_TRUE(probe);
    // Checked without waiting: by the time the port can be reserved again, the worker must have
    // stopped counting as running and the port must be closed.
    EXPECT_FALSE(worker.Running());
    EXPECT_FALSE(serial.IsOpen());
}

TEST_F(RwJobTest, StoppingTheWorkerCancelsItsJob) {
    radio_sim::RadioSim& radio = StartRadio();
    auto job = NewJob(Direction::read, radio.DevicePath());
    {
        // Leaving this block destroys the worker in the middle of a transfer. Its destructor has
        // to cancel the job and wait for the thread, because the port is expected to be free
        // immediately afterwards.
        RwWorker shortLived(serial);
        ASSERT_TRUE(shortLived.Start(job));
        ASSERT_TRUE(AwaitStatus(*job, JobStatus::reading));
    }
    EXPECT_EQ(job->cancel.load(), 1);
    EXPECT_TRUE(AwaitEndCommands(radio, 1));
    EXPECT_EQ(serial.HeldBy(), PortUser::kNobody);
}

TEST_F(RwJobTest, AReadOfTheWrittenPartFetchesOnlyThoseBlocks) {
    radio_sim::RadioSim& radio = StartRadio();
    auto job = NewJob(Direction::read, radio.DevicePath());
    // The read stops at this address rather than at the end of memory: 7168 / 64 = 112 blocks
    // instead of 128.
    job->readEnd = radio::kWritableEnd;
    Run(job);
    EXPECT_EQ(job->status.load(), JobStatus::readComplete);
    EXPECT_EQ(Addresses(radio, Kind::kRead).size(), 112u);
    // Progress is measured against the shortened range; against the full 128 blocks, 112 would end
    // at 87.
    EXPECT_EQ(job->progress.load(), 100);
}

}  // namespace
