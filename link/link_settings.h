#pragma once
// What the radio link needs to know, handed to it as values: where the
// cable is and how to drive it (LinkSettings), and how long to wait for the
// radio (LinkTimings). A job copies both when it starts, so nothing the
// user-interface thread changes afterwards reaches the worker thread.

#include <cstdint>
#include <map>
#include <string>

// Ports are numbered 1 to 24, the range the port scan and the port dialog
// cover; a configured port outside it (a settings file edited by hand) is
// taken as port 1.
constexpr int kLastScanPort = 24;
constexpr bool IsPortNumber(int port) { return port >= 1 && port <= kLastScanPort; }
constexpr int UsablePort(int port) { return IsPortNumber(port) ? port : 1; }

// How the port is driven: plain blocking access, or the overlapped access
// with bounded writes and an input drain before each handshake.
enum class AccessMode : std::int32_t { plain = 0, overlapped = 1 };

// Which device is "port n": key "COM<n>" of section "ports" in the settings
// file names it (COM3=/dev/ttyACM0); without that key port n is
// /dev/ttyUSB<n-1>, so COM1 is the first USB serial adapter. A port can
// also be given a device for this run only (the demo radio); that wins over
// the settings file and is never written to it.
class PortMap {
public:
    PortMap() = default;
    // Ports named by section "ports" of `settingsFile`, read when asked.
    explicit PortMap(std::string settingsFile) : settingsFile(std::move(settingsFile)) {}

    // From now on port `port` is `device`; an empty device gives the port
    // back to the settings file.
    void Map(int port, std::string device);
    std::string DevicePath(int port) const;
    // Whether the port's device is named (for this run or by the settings
    // file) rather than the /dev/ttyUSB<n-1> it stands for without a name.
    bool IsNamed(int port) const;

private:
    // The device named for the port; "" when none is.
    std::string NamedDevice(int port) const;

    std::string settingsFile;
    std::map<int, std::string> devices;
};

struct LinkSettings {
    int firstPort = 1;  // the configured port, tried first by a scan
    AccessMode access = AccessMode::plain;
    bool echoReadback = false;  // the cable hands back what it sends
    PortMap ports;
};

// Answer time-outs (from the start of the receive) and the pauses of the
// port, in milliseconds. The defaults are the radio's own figures; tests on
// a busy machine stretch them instead of retrying.
struct LinkTimings {
    std::uint32_t ackMs = 500;
    std::uint32_t identificationMs = 500;
    std::uint32_t readAnswerMs = 2000;
    std::uint32_t writeAckMs = 500;
    // Gives the cable and the radio time to settle after the port opens.
    std::uint32_t settleMs = 50;
    // Waits of the overlapped access and of the echo read-back.
    std::uint32_t writeCompletionMs = 500;
    std::uint32_t echoReadBackMs = 500;
    std::uint32_t drainMs = 500;
    // Lets the last command leave the driver before the port closes.
    std::uint32_t closePauseMs = 2;

    // Every answer time-out `factor` times as long; the pauses stay.
    LinkTimings Stretched(std::uint32_t factor) const;
};
