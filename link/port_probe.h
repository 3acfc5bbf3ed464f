#pragma once
// Which ports can be opened right now, for the port dialog: each port is
// opened with the full line settings (so DTR and RTS rise briefly on every
// port that exists) and closed again. The caller holds the port's lease.

#include "link/link_settings.h"

#include <vector>

class CSerial;
class PortLease;

// Entry i tells whether port `first` + i of `settings.ports` opened.
std::vector<bool> ProbePorts(CSerial& serial, const PortLease& lease, const LinkSettings& settings, int first,
                             int last);
