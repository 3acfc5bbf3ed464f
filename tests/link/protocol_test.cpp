// The programming protocol's messages, byte for byte, against the simulated
// radio, and how each operation takes the radio's faults.

#include "link/protocol.h"
#include "link/serial.h"
#include "tests/link/link_fixture.h"

#include <vector>

namespace {

using Kind = radio_sim::Message::Kind;
using Bytes = std::vector<std::uint8_t>;

// Drives the protocol functions through an open CSerial into a simulated radio, then compares
// their results with the messages and memory the radio recorded. Connect comes first in each test,
// and EnterProgramMode has to succeed before blocks are read or written. Faults handed to Connect
// make a chosen step go wrong.
class ProtocolTest : public LinkTest {
protected:
    // Starts a radio and opens the port to it.
    radio_sim::RadioSim& Connect(radio_sim::Options options = DefaultOptions()) {
        radio_sim::RadioSim& radio = StartRadio(std::move(options));
        // EXPECT rather than ASSERT, because a fatal assertion returns without a value and this
        // method must return the radio.
        EXPECT_TRUE(serial.OpenDevice(radio.DevicePath(), settings, PatientTimings()));
        return radio;
    }

    LinkSettings settings = Settings();
    // Destroyed with the fixture, which is after TearDown has cleared the radios, so a port left
    // open by a test outlives its radio.
    CSerial serial;
};

const Bytes kGreeting = {'P', 'R', 'O', 'G', 'R', 'O', 'M', 'K', 'Z', 'X', 0x55};

TEST_F(ProtocolTest, HandshakeSendsTheGreetingAndAsksForTheIdentification) {
    radio_sim::RadioSim& radio = Connect();
    EXPECT_EQ(EnterProgramMode(serial), ProtocolResult::done);
    const auto messages = radio.Messages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].kind, Kind::kGreeting);
    EXPECT_EQ(messages[0].bytes, kGreeting);
    EXPECT_EQ(messages[1].bytes, Bytes{'F'});
    EXPECT_TRUE(radio.InProgrammingMode());
}

TEST_F(ProtocolTest, BlockCommandsCarryBigEndianAddressesAndLengths) {
    radio_sim::RadioSim& radio = Connect();
    ASSERT_EQ(EnterProgramMode(serial), ProtocolResult::done);

    std::uint8_t block[radio::kReadBlockSize] = {};
    EXPECT_EQ(ReadBlock(serial, 0x1FC0, block), ProtocolResult::done);
    const radio_sim::Memory memory = PatternMemory();
    EXPECT_TRUE(std::equal(block, block + radio::kReadBlockSize, memory.begin() + 0x1FC0));

    std::uint8_t data[radio::kWriteBlockSize];
    // Each byte differs, 0xA0 up to 0xBF, so a swapped or dropped byte shows in the comparison.
    for (int i = 0; i < radio::kWriteBlockSize; ++i) data[i] = static_cast<std::uint8_t>(0xA0 + i);
    EXPECT_EQ(WriteBlock(serial, 0x1BE0, data), ProtocolResult::done);
    EXPECT_EQ(LeaveProgramMode(serial), ProtocolResult::done);
    // The radio handles the end command on its own time; without the wait below, the message list
    // could still lack it.
    serial.ClosePort();
    ASSERT_TRUE(AwaitEndCommands(radio, 1));

    const auto messages = radio.Messages();
    ASSERT_EQ(messages.size(), 5u);
    // 0x52 is "R"; the address 0x1FC0 follows with its high byte first, then the length 0x40,
    // which is 64 bytes. The write has the same shape, with "W" (0x57) and 0x20 for 32 bytes, and
    // its data follows directly.
    EXPECT_EQ(messages[2].bytes, (Bytes{0x52, 0x1F, 0xC0, 0x40}));
    Bytes write = {0x57, 0x1B, 0xE0, 0x20};
    write.insert(write.end(), data, data + radio::kWriteBlockSize);
    EXPECT_EQ(messages[3].bytes, write);
    EXPECT_EQ(messages[4].bytes, Bytes{'E'});
    // The last byte of the written block: 0x1BE0 + 31 is 0x1BFF.
    EXPECT_EQ(radio.CurrentMemory()[0x1BFF], 0xA0 + 31);
    EXPECT_FALSE(radio.InProgrammingMode());
}

TEST_F(ProtocolTest, ARadioThatRefusesTheGreetingIsGreetedThreeTimesAndNeverAskedWhoItIs) {
    radio_sim::RadioSim& radio = Connect(WithFaults({.refuseGreeting = true}));
    EXPECT_EQ(EnterProgramMode(serial), ProtocolResult::unanswered);
    EXPECT_EQ(CountMessages(radio, Kind::kGreeting), 3);
    EXPECT_EQ(CountMessages(radio, Kind::kUnexpected), 0);
    // Three messages in all, so no "F" followed the refused greetings.
    EXPECT_EQ(radio.Messages().size(), 3u);
}

TEST_F(ProtocolTest, ASilentRadioIsGreetedThreeTimes) {
    radio_sim::RadioSim& radio = Connect(WithFaults({.silent = true}));
    EXPECT_EQ(EnterProgramMode(serial), ProtocolResult::unanswered);
    EXPECT_EQ(CountMessages(radio, Kind::kGreeting), 3);
}

TEST_F(ProtocolTest, AMissingIdentificationDoesNotFailTheHandshake) {
    Connect(WithFaults({.noIdentification = true}));
    EXPECT_EQ(EnterProgramMode(serial), ProtocolResult::done);
    // Reading a block shows that the radio really is in programming mode, not just that the
    // handshake said so.
    std::uint8_t block[radio::kReadBlockSize];
    EXPECT_EQ(ReadBlock(serial, 0x0000, block), ProtocolResult::done);
}

TEST_F(ProtocolTest, AReadAnswerForAnotherAddressFailsAndLeavesTheDestinationAlone) {
    Connect(WithFaults({.wrongAddressAt = 0x0000}));
    ASSERT_EQ(EnterProgramMode(serial), ProtocolResult::done);
    std::uint8_t block[radio::kReadBlockSize];
    // A filler the radio would not send at the places checked: the pattern has 0x00 at offset 0
    // and 0xB9 at offset 63 (63 * 7 = 441, low byte 185).
    std::fill(std::begin(block), std::end(block), 0xEE);
    EXPECT_EQ(ReadBlock(serial, 0x0000, block), ProtocolResult::failed);
    EXPECT_EQ(block[0], 0xEE);
    EXPECT_EQ(block[63], 0xEE);
}

TEST_F(ProtocolTest, AShortReadAnswerFails) {
    Connect(WithFaults({.shortReadAt = 0x0040}));
    ASSERT_EQ(EnterProgramMode(serial), ProtocolResult::done);
    std::uint8_t block[radio::kReadBlockSize];
    EXPECT_EQ(ReadBlock(serial, 0x0000, block), ProtocolResult::done);
    EXPECT_EQ(ReadBlock(serial, 0x0040, block), ProtocolResult::failed);
}

TEST_F(ProtocolTest, ARefusedWriteFailsAndTheRadioKeepsItsMemory) {
    radio_sim::RadioSim& radio = Connect(WithFaults({.refuseWriteAt = 0x0020}));
    ASSERT_EQ(EnterProgramMode(serial), ProtocolResult::done);
    std::uint8_t data[radio::kWriteBlockSize] = {};
    EXPECT_EQ(WriteBlock(serial, 0x0000, data), ProtocolResult::done);
    EXPECT_EQ(WriteBlock(serial, 0x0020, data), ProtocolResult::failed);
    // The refused data was all zeros while the pattern holds 0xE0 here (32 * 7 = 224), so a write
    // that got through would show.
    EXPECT_EQ(radio.CurrentMemory()[0x0020], PatternMemory()[0x0020]);
}

TEST_F(ProtocolTest, TheFirstByteOfAReadAnswerIsNotChecked) {
    // The simulated radio starts its read answers with "W", not "R".
    Connect();
    ASSERT_EQ(EnterProgramMode(serial), ProtocolResult::done);
    std::uint8_t block[radio::kReadBlockSize];
    EXPECT_EQ(ReadBlock(serial, 0x0100, block), ProtocolResult::done);
}

TEST_F(ProtocolTest, AnEchoingCableIsToldAtTheFirstGreeting) {
    // Behind the echo the radio acknowledges; a second try must not take
    // that late acknowledgement for its own.
    Connect(WithFaults({.echo = true}));
    EXPECT_EQ(EnterProgramMode(serial), ProtocolResult::echoed);
}

TEST_F(ProtocolTest, AnEchoingCableWorksWithTheEchoReadBack) {
    // Must be set before Connect, which passes the settings on when it opens the port.
    settings.echoReadback = true;
    Connect(WithFaults({.echo = true}));
    ASSERT_EQ(EnterProgramMode(serial), ProtocolResult::done);
    std::uint8_t block[radio::kReadBlockSize];
    EXPECT_EQ(ReadBlock(serial, 0x0140, block), ProtocolResult::done);
    // The pattern gives 0xC1 here (320 * 7 + 1 = 2241, low byte 193). The echoed command would
    // start with 0x52, so an echo taken for the answer fails.
    EXPECT_EQ(block[0], PatternMemory()[0x0140]);
}

}  // namespace
