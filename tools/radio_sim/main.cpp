// torvia-radio-sim: a simulated radio on a pseudo-terminal (or a serial
// device), for testing the radio link and for trying Torvia without a radio.

#include "image/factory_content.h"
#include "platform/whole_file.h"
#include "sim/radio_sim.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <thread>

namespace {

// Set in a signal handler and polled by main's wait loop. sig_atomic_t makes the store safe inside
// a handler, and volatile makes the loop read it afresh on each pass.
volatile std::sig_atomic_t stopRequested = 0;

// Only raises the flag, because very little may be done inside a signal handler; stopping the
// radio and removing the link are left to main once its loop ends.
void RequestStop(int) { stopRequested = 1; }

constexpr const char* kUsage =
    "usage: torvia-radio-sim [OPTIONS]\n\n"
    "Answers the radio's side of the programming protocol on a new pseudo-terminal\n"
    "(its path is printed on standard output) or on a serial device.\n\n"
    "  --device PATH          answer on this serial device instead\n"
    "  --link PATH            put a symbolic link to the terminal at PATH\n"
    "  --image FILE           the radio's memory (8192 bytes; default: a new image)\n"
    "  --save FILE            write the memory to FILE after each end command\n"
    "  --baud RATE            pace every byte at RATE baud, 8N1 (e.g. 9600)\n"
    "  --answer-delay MS      milliseconds before each answer (default 5)\n"
    "  --log FILE             append every message received to FILE\n"
    "faults:\n"
    "  --silent               answer nothing\n"
    "  --refuse-greeting      answer each greeting with 0x15\n"
    "  --no-identification    acknowledge the greeting but send no identification\n"
    "  --wrong-address ADDR   answer the read of ADDR with the next block's address\n"
    "  --short-read ADDR      cut the read answer for ADDR short\n"
    "  --refuse-write ADDR    answer the write to ADDR with 0x15\n"
    "  --forget-write ADDR    acknowledge the write to ADDR but keep the old bytes\n"
    "  --echo                 send every received byte back first, as some cables do\n";

// Prints to standard error, so standard output carries no stray text for a script expecting the
// terminal's path. The 2 is handed back for main to return as its exit status.
int Usage(const std::string& problem) {
    std::fprintf(stderr, "torvia-radio-sim: %s\n\n%s", problem.c_str(), kUsage);
    return 2;
}

// Base 0 lets the prefix choose the base: "256" and "0x100" both give 256, while "010" gives 8.
// The whole text must be used, so "12ab" is refused although `value` is 12 by then. Empty or
// out-of-range text makes std::stoi throw, which also ends as false. A minus sign is accepted
// here; main turns negatives away.
bool ParseNumber(std::string_view text, int& value) {
    try {
        std::size_t used = 0;
        value = std::stoi(std::string(text), &used, 0);
        return used == text.size();
    } catch (const std::exception&) {
        return false;
    }
}

// The memory from `path`; false after saying why.
bool LoadMemory(const std::string& path, radio_sim::Memory& memory) {
    std::string content;
    // Asking for one byte more than the memory holds is enough to tell a longer file from one of
    // the exact size, without reading all of it.
    if (const std::error_code error = platform::ReadFileStart(path, memory.size() + 1, content)) {
        std::fprintf(stderr, "torvia-radio-sim: cannot read %s: %s\n", path.c_str(), error.message().c_str());
        return false;
    }
    if (content.size() != memory.size()) {
        std::fprintf(stderr, "torvia-radio-sim: %s is not an 8192-byte memory image\n", path.c_str());
        return false;
    }
    // The sizes are equal here, so the copy fills the memory exactly; on both failures above it is
    // left unchanged.
    std::copy(content.begin(), content.end(), memory.begin());
    return true;
}

}  // namespace

int main(int argc, char* argv[]) {
    radio_sim::Options options;
    // Done before the options are parsed, so that --image replaces this default.
    ResetImage(options.memory);
    std::string device;
    std::string link;

    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        if (option == "--help" || option == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        // Options without a value come first, each ending in `continue`, so that everything below
        // them can count on a value following.
        auto& faults = options.faults;
        if (option == "--silent") {
            faults.silent = true;
            continue;
        }
        if (option == "--refuse-greeting") {
            faults.refuseGreeting = true;
            continue;
        }
        if (option == "--no-identification") {
            faults.noIdentification = true;
            continue;
        }
        if (option == "--echo") {
            faults.echo = true;
            continue;
        }

        if (i + 1 >= argc) return Usage("unknown option or missing value: " + std::string(option));
        // Advancing `i` here keeps the loop from taking the value for the next option.
        const std::string value = argv[++i];
        int number = 0;
        if (option == "--device") {
            device = value;
        } else if (option == "--link") {
            link = value;
        } else if (option == "--image") {
            if (!LoadMemory(value, options.memory)) return 6;
        } else if (option == "--save") {
            options.savePath = value;
        } else if (option == "--log") {
            options.logPath = value;
        } else if (!ParseNumber(value, number) || number < 0) {
            // ParseNumber also fills `number` for the branches below, so options taking text must
            // be matched above this test. An address such as 0x1F40 passes; -1 does not.
            return Usage("not a number: " + value);
        } else if (option == "--baud") {
            options.baud = number;
        } else if (option == "--answer-delay") {
            options.answerDelayMs = number;
        } else if (option == "--wrong-address") {
            faults.wrongAddressAt = number;
        } else if (option == "--short-read") {
            faults.shortReadAt = number;
        } else if (option == "--refuse-write") {
            faults.refuseWriteAt = number;
        } else if (option == "--forget-write") {
            faults.forgetWriteAt = number;
        } else {
            return Usage("unknown option: " + std::string(option));
        }
    }

    // Built only after the loop, so the order of the options on the command line does not matter.
    radio_sim::RadioSim radio(options);
    std::error_code error;
    const bool started = device.empty() ? radio.StartOnPseudoTerminal(error) : radio.StartOnDevice(device, error);
    if (!started) {
        std::fprintf(stderr, "torvia-radio-sim: cannot open %s: %s\n",
                     device.empty() ? "a pseudo-terminal" : device.c_str(), error.message().c_str());
        return 1;
    }
    if (!link.empty()) {
        std::error_code ignored;
        // Only a symbolic link, such as one left by a killed run, is replaced. An ordinary file at
        // that path stays, and creating the link then fails with the message below.
        if (std::filesystem::is_symlink(link, ignored)) std::filesystem::remove(link, ignored);
        std::filesystem::create_symlink(radio.DevicePath(), link, error);
        if (error) {
            std::fprintf(stderr, "torvia-radio-sim: cannot make the link %s: %s\n", link.c_str(),
                         error.message().c_str());
            return 1;
        }
    }
    // Printed once the link exists, so whoever waits for this line can open either path.
    std::printf("%s\n", radio.DevicePath().c_str());
    // Standard output to a pipe is buffered in full; without the flush a reader would get no path
    // until the simulator exits.
    std::fflush(stdout);

    // From here on Ctrl+C and SIGTERM end the wait below within about 50 ms instead of killing the
    // process, so the link is still removed.
    std::signal(SIGINT, RequestStop);
    std::signal(SIGTERM, RequestStop);
    while (!stopRequested) std::this_thread::sleep_for(std::chrono::milliseconds(50));

    radio.Stop();
    if (!link.empty()) {
        std::error_code ignored;
        std::filesystem::remove(link, ignored);
    }
    return 0;
}
