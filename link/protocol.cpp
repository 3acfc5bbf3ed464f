#include "link/protocol.h"

#include "link/serial.h"

#include <algorithm>
#include <iterator>

namespace {

void PutHeader(std::uint8_t* message, std::uint8_t command, std::uint16_t address, int length) {
    message[0] = command;
    message[1] = static_cast<std::uint8_t>(address >> 8);
    message[2] = static_cast<std::uint8_t>(address & 0xFF);
    message[3] = static_cast<std::uint8_t>(length);
}

template <std::size_t N>
void Send(CSerial& serial, const std::uint8_t (&bytes)[N]) {
    serial.SendBytes(bytes, static_cast<int>(N));
}

}  // namespace

int EnterProgramMode(CSerial& serial) {
    serial.DrainInput();
    for (int attempt = 0; attempt < radio::kGreetingAttempts; ++attempt) {
        // Stale input goes before a command is sent, never after: a radio
        // that answers quickly must not lose its answer to the clearing.
        serial.ClearReceiveBuffer();
        Send(serial, radio::kGreeting1);
        Send(serial, radio::kGreeting2);
        Send(serial, radio::kGreeting3);
        std::uint8_t answer = 0;
        if (serial.ReceiveBytes(&answer, 1, radio::kAckTimeoutMs) == 1 && answer == radio::kAck) {
            // The identification is exchanged but not checked: any model
            // that speaks this protocol is accepted.
            serial.SendBytes(&radio::kIdentify, 1);
            std::uint8_t identification[radio::kIdentificationSize];
            serial.ReceiveBytes(identification, radio::kIdentificationSize,
                                radio::kIdentificationTimeoutMs);
            return 1;
        }
    }
    return 0;
}

int ReadBlock(CSerial& serial, std::uint16_t address, std::uint8_t* destination) {
    std::uint8_t request[radio::kRequestHeaderSize];
    PutHeader(request, radio::kReadCommand, address, radio::kReadBlockSize);
    serial.ClearReceiveBuffer();
    serial.SendBytes(request, radio::kRequestHeaderSize);

    std::uint8_t answer[radio::kReadAnswerSize];
    if (serial.ReceiveBytes(answer, radio::kReadAnswerSize, radio::kReadAnswerTimeoutMs) <
        radio::kReadAnswerSize) {
        return -1;
    }
    // Byte 0 of the answer is not checked; address and length must match.
    if (!std::equal(request + 1, request + radio::kRequestHeaderSize, answer + 1)) return -1;
    std::copy(answer + radio::kRequestHeaderSize, std::end(answer), destination);
    return 1;
}

int WriteBlock(CSerial& serial, std::uint16_t address, const std::uint8_t* source) {
    std::uint8_t request[radio::kWriteRequestSize];
    PutHeader(request, radio::kWriteCommand, address, radio::kWriteBlockSize);
    std::copy(source, source + radio::kWriteBlockSize, request + radio::kRequestHeaderSize);
    serial.ClearReceiveBuffer();
    serial.SendBytes(request, radio::kWriteRequestSize);

    std::uint8_t answer = 0;
    serial.ReceiveBytes(&answer, 1, radio::kWriteAckTimeoutMs);
    // No answer leaves `answer` as it was: not an acknowledgement.
    return answer == radio::kAck ? 1 : -1;
}

int LeaveProgramMode(CSerial& serial) {
    serial.SendBytes(&radio::kEndCommand, 1);
    return 1;
}
