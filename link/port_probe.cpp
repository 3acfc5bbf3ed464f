/*
 * Tries the ports one after another on a single CSerial, closing it around each attempt; `first`
 * above `last` gives an empty result.
 */
#include "link/port_probe.h"

#include "link/serial.h"

std::vector<bool> ProbePorts(CSerial& serial, const PortLease& /*lease*/, const LinkSettings& settings, int first,
                             int last) {
    std::vector<bool> openable;
    for (int port = first; port <= last; ++port) {
        serial.ClosePort();
        openable.push_back(serial.OpenPort(port, settings));
        serial.ClosePort();
    }
    return openable;
}
