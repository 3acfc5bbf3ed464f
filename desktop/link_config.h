#pragma once
// The programming cable as this run of the program sees it: the link
// settings of the settings file, with the ports that this run maps to
// devices of its own (the demo radio), and the radio's timings. Each job and
// each port probe gets a copy when it starts.

#include "link/link_settings.h"

#include <string>

// With every cable present numbered (NumberPresentDevices): what a job and
// the several-radios dialog use.
LinkSettings ConfiguredLinkSettings();
// The ports as the settings file and this run name them, nothing numbered:
// what the port dialog offers to name.
PortMap ConfiguredPorts();
// From now on port `port` is `device` until the program ends; an empty
// device gives the port back to the settings file. Never written to it.
void MapPortForThisRun(int port, std::string device);

// The radio's own figures unless this run was given others.
LinkTimings ConfiguredLinkTimings();
void SetLinkTimingsForThisRun(const LinkTimings& timings);
