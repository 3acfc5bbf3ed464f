#pragma once
// What the radio-link tests share: simulated radios on pseudo-terminals, a
// scratch folder with its own settings file for the "ports" mapping, and
// link settings and timings made from them.

#include "link/link_settings.h"
#include "link/radio_backups.h"
#include "platform/ini_file.h"
#include "platform/tick.h"
#include "sim/radio_sim.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>

// Every byte value, in an order in which no two neighbouring blocks match.
inline radio_sim::Memory PatternMemory(int seed = 0) {
    radio_sim::Memory memory{};
    for (std::size_t i = 0; i < memory.size(); ++i) {
        memory[i] = static_cast<std::uint8_t>((i * 7 + (i >> 8) + static_cast<std::size_t>(seed)) & 0xFF);
    }
    return memory;
}

inline int CountMessages(const radio_sim::RadioSim& radio, radio_sim::Message::Kind kind) {
    int count = 0;
    for (const auto& message : radio.Messages()) count += message.kind == kind;
    return count;
}

// The radio takes the end command a moment after the port has sent it.
inline bool AwaitEndCommands(const radio_sim::RadioSim& radio, int count) {
    for (int waited = 0; waited < 2000; ++waited) {
        if (radio.EndCommands() >= count) return radio.EndCommands() == count;
        platform::SleepMs(1);
    }
    return false;
}

// The radio leaves programming mode a moment after the end command was sent.
inline bool AwaitReleased(const radio_sim::RadioSim& radio) {
    for (int waited = 0; waited < 2000 && radio.InProgrammingMode(); ++waited) platform::SleepMs(1);
    return !radio.InProgrammingMode();
}

// The radio's time-outs, eight times as long: a simulated radio that answers
// at all answers within microseconds, so only a busy machine needs the
// margin. A test of a radio that stays silent waits this long.
// The bytes of the one backup of a radio kept under the data folder `data`;
// "" unless there is exactly one.
inline std::string OnlyBackup(const std::filesystem::path& data) {
    const std::vector<RadioBackup> kept = ListRadioBackups(data / "torvia/radio-backups");
    if (kept.size() != 1) return {};
    std::ifstream in(kept[0].path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::string Bytes(const radio_sim::Memory& memory) { return std::string(memory.begin(), memory.end()); }

inline LinkTimings PatientTimings() { return LinkTimings{}.Stretched(8); }

class LinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device random;
        folder = std::filesystem::temp_directory_path() /
                 ("torvia-link-" + std::to_string(random()) + std::to_string(random()));
        std::filesystem::create_directories(folder);
        settingsFile = (folder / "setting.txt").string();
    }

    void TearDown() override {
        radios.clear();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    // A radio with the pattern memory unless told otherwise.
    radio_sim::RadioSim& StartRadio(radio_sim::Options options = DefaultOptions()) {
        radios.push_back(std::make_unique<radio_sim::RadioSim>(std::move(options)));
        std::error_code error;
        EXPECT_TRUE(radios.back()->StartOnPseudoTerminal(error)) << error.message();
        return *radios.back();
    }

    static radio_sim::Options DefaultOptions() {
        radio_sim::Options options;
        options.memory = PatternMemory();
        return options;
    }

    static radio_sim::Options WithFaults(radio_sim::Faults faults) {
        radio_sim::Options options = DefaultOptions();
        options.faults = faults;
        return options;
    }

    // Port `port` becomes `device` through the "ports" section.
    void MapPort(int port, const std::string& device) {
        std::error_code error;
        ASSERT_TRUE(platform::WriteProfileText(settingsFile, "ports", "COM" + std::to_string(port), device, error));
    }

    // Plain access, no echo read-back, the scratch folder's "ports" section.
    LinkSettings Settings(int firstPort = 1) const {
        return LinkSettings{firstPort, AccessMode::plain, false, PortMap(settingsFile)};
    }

    std::filesystem::path folder;
    std::string settingsFile;
    std::vector<std::unique_ptr<radio_sim::RadioSim>> radios;
};
