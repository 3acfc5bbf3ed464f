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

ProtocolResult EnterProgramMode(CSerial& serial, const std::atomic<std::int32_t>* cancel) {
    serial.DrainInput();
    int unanswered = 0;
    for (int attempt = 0; attempt < radio::kGreetingAttempts; ++attempt) {
        if (cancel && cancel->load() != 0) break;
        // Stale input goes before a command is sent, never after: a radio
        // that answers quickly must not lose its answer to the clearing.
        serial.ClearReceiveBuffer();
        Send(serial, radio::kGreeting1);
        Send(serial, radio::kGreeting2);
        Send(serial, radio::kGreeting3);
        std::uint8_t answer = 0;
        const int received = serial.ReceiveBytes(&answer, 1, serial.Timings().ackMs);
        if (received == 1 && answer == radio::kAck) {
            // A slow radio may still answer the greetings that timed out;
            // which of them this acknowledges is not known.
            serial.OweAnswer(unanswered, serial.Timings().ackMs);
            // The identification is exchanged but not checked: any model
            // that speaks this protocol is accepted.
            serial.ClearReceiveBuffer();
            serial.SendBytes(&radio::kIdentify, 1);
            std::uint8_t identification[radio::kIdentificationSize];
            const int identified =
                serial.ReceiveBytes(identification, radio::kIdentificationSize, serial.Timings().identificationMs);
            serial.OweAnswer(radio::kIdentificationSize - identified, serial.Timings().identificationMs);
            return ProtocolResult::done;
        }
        if (received == 1 && answer == radio::kGreeting1[0]) return ProtocolResult::echoed;
        unanswered += received == 0;
    }
    return ProtocolResult::unanswered;
}

ProtocolResult ReadBlock(CSerial& serial, std::uint16_t address, std::uint8_t* destination) {
    std::uint8_t request[radio::kRequestHeaderSize];
    PutHeader(request, radio::kReadCommand, address, radio::kReadBlockSize);
    serial.ClearReceiveBuffer();
    serial.SendBytes(request, radio::kRequestHeaderSize);

    std::uint8_t answer[radio::kReadAnswerSize];
    if (serial.ReceiveBytes(answer, radio::kReadAnswerSize, serial.Timings().readAnswerMs) < radio::kReadAnswerSize) {
        return ProtocolResult::failed;
    }
    // Address and length must match. Byte 0 is the radio's to choose, but
    // never the read command: an answer that starts as the request did is
    // the request coming back.
    if (!std::equal(request + 1, request + radio::kRequestHeaderSize, answer + 1)) return ProtocolResult::failed;
    if (answer[0] == radio::kReadCommand) return ProtocolResult::echoed;
    std::copy(answer + radio::kRequestHeaderSize, std::end(answer), destination);
    return ProtocolResult::done;
}

ProtocolResult WriteBlock(CSerial& serial, std::uint16_t address, const std::uint8_t* source) {
    std::uint8_t request[radio::kWriteRequestSize];
    PutHeader(request, radio::kWriteCommand, address, radio::kWriteBlockSize);
    std::copy(source, source + radio::kWriteBlockSize, request + radio::kRequestHeaderSize);
    serial.ClearReceiveBuffer();
    serial.SendBytes(request, radio::kWriteRequestSize);

    std::uint8_t answer = 0;
    serial.ReceiveBytes(&answer, 1, serial.Timings().writeAckMs);
    // No answer leaves `answer` as it was: not an acknowledgement.
    if (answer == radio::kWriteCommand) return ProtocolResult::echoed;
    return answer == radio::kAck ? ProtocolResult::done : ProtocolResult::failed;
}

ProtocolResult LeaveProgramMode(CSerial& serial) {
    serial.SendBytes(&radio::kEndCommand, 1);
    return ProtocolResult::done;
}
