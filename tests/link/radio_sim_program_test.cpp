// torvia-radio-sim as a program of its own: its link, memory image, save
// after the end command, message log and clean exit.

#include "image/factory_content.h"
#include "link/rw_worker.h"
#include "link/serial.h"
#include "tests/link/link_fixture.h"
#include "tests/support/run_program.h"

#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The whole file as raw bytes. A file that cannot be opened gives an empty string, because the
// iterators are then at their end at once; AwaitFile relies on this while the file does not exist
// yet.
std::string Content(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Starts the program and waits until its terminal is linked at `link`.
pid_t StartSimulator(const std::filesystem::path& link, std::vector<std::string> options) {
    const std::string program = std::string(TORVIA_BIN_DIR) + "/torvia-radio-sim";
    options.insert(options.begin(), {program, "--link", link.string(), "--answer-delay", "2"});
    std::vector<char*> argv;
    // These pointers lead into the strings of `options`, so that vector must not change between
    // here and execv.
    for (auto& option : options) argv.push_back(option.data());
    argv.push_back(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        // The terminal's path goes to standard output; the link is enough here.
        ::dup2(::open("/dev/null", O_WRONLY), STDOUT_FILENO);
        ::execv(program.c_str(), argv.data());
        // After a failed execv the child is still a copy of the test process; _Exit ends it
        // without running the test program's exit handlers or flushing its copied buffers.
        std::_Exit(127);
    }
    // About three seconds of sleeping at most. The process id is returned even if the link did not
    // appear, so a start that failed shows up in the caller's read.
    for (int waited = 0; waited < 3000 && !std::filesystem::exists(link); waited += 5) platform::SleepMs(5);
    return child;
}

// Stops the program as Ctrl+C or a service manager would; its exit status.
int StopSimulator(pid_t child) {
    ::kill(child, SIGTERM);
    int status = 0;
    // A process killed by the signal itself does not count as exited and gives -1, so a status of
    // 0 proves that the program handled SIGTERM.
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// Replaces the job's timings and waits before the local worker goes out of scope, since destroying
// a worker cancels its job.
std::shared_ptr<RwJob> RunJob(CSerial& serial, std::shared_ptr<RwJob> job) {
    job->timings = PatientTimings();
    RwWorker worker(serial);
    EXPECT_TRUE(worker.Start(job));
    worker.Wait();
    return job;
}

bool AwaitFile(const std::filesystem::path& path, const std::string& content) {
    for (int waited = 0; waited < 3000; waited += 5) {
        // Comparing the full content makes a half-written file just another round of waiting.
        if (Content(path) == content) return true;
        platform::SleepMs(5);
    }
    return false;
}

TEST_F(LinkTest, TheSimulatorProgramServesItsImageSavesWritesAndLogsMessages) {
    const auto image = PatternMemory(11);
    const std::filesystem::path imageFile = folder / "radio.data";
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the program starts.
    std::ofstream(imageFile, std::ios::binary).write(reinterpret_cast<const char*>(image.data()), image.size());
    const std::filesystem::path link = folder / "radio-tty";
    const std::filesystem::path saved = folder / "saved.data";
    const std::filesystem::path log = folder / "messages.log";

    const pid_t child =
        StartSimulator(link, {"--image", imageFile.string(), "--save", saved.string(), "--log", log.string()});
    ASSERT_GT(child, 0);

    CSerial serial;
    auto read = std::make_shared<RwJob>();
    read->device = link.string();
    EXPECT_EQ(RunJob(serial, read)->status.load(), JobStatus::readComplete);
    EXPECT_EQ(read->buffer, image);

    auto write = std::make_shared<RwJob>();
    write->direction = Direction::write;
    write->device = link.string();
    write->buffer = PatternMemory(12);
    EXPECT_EQ(RunJob(serial, write)->status.load(), JobStatus::writeComplete);
    std::string expected(image.begin(), image.end());
    // Below kWritableEnd the written pattern is expected; above it the bytes of the original image
    // must survive.
    std::copy(write->buffer.begin(), write->buffer.begin() + radio::kWritableEnd, expected.begin());
    // Awaited while the program still runs, so the save cannot be a result of its exit.
    EXPECT_TRUE(AwaitFile(saved, expected));

    EXPECT_EQ(StopSimulator(child), 0);
    EXPECT_FALSE(std::filesystem::exists(link));
    const std::string messages = Content(log);
    EXPECT_NE(messages.find("greeting   50 52 4F 47 52 4F 4D 4B 5A 58 55"), std::string::npos)
        << messages.substr(0, 200);
    // The second and third bytes are the address: 0x1FC0 is 8128, the start of the last 64-byte
    // block of 8192 bytes.
    EXPECT_NE(messages.find("read       52 1F C0 40"), std::string::npos);
    EXPECT_NE(messages.find("end        45"), std::string::npos);
}

TEST_F(LinkTest, WithoutAnImageTheSimulatorHoldsTheImageOfANewDocument) {
    const std::filesystem::path link = folder / "radio-tty";
    const pid_t child = StartSimulator(link, {});
    ASSERT_GT(child, 0);
    CSerial serial;
    auto read = std::make_shared<RwJob>();
    read->device = link.string();
    EXPECT_EQ(RunJob(serial, read)->status.load(), JobStatus::readComplete);
    EXPECT_EQ(StopSimulator(child), 0);
    Image fresh{};
    ResetImage(fresh);
    EXPECT_EQ(read->buffer, fresh);
}

TEST_F(LinkTest, TheSimulatorRefusesAnImageOfTheWrongSize) {
    const std::filesystem::path cut = folder / "cut.data";
    std::ofstream(cut) << "short";
    const auto result = testsupport::RunProgram("torvia-radio-sim", {"--image", cut.string()});
    EXPECT_EQ(result.exitCode, 6);
    EXPECT_NE(result.err.find("not an 8192-byte memory image"), std::string::npos);
}

}  // namespace
