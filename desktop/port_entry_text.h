#pragma once
// How a port is named in every list of the program (the port dialog, the
// several-radios dialog): "COM1 - PL2303 Serial Port (/dev/ttyUSB0)", the
// demo radio as "Demo radio", the configured port marked; an on-board port
// that no port stands for yet has no number.

#include "link/port_entries.h"

#include <QString>

QString PortEntryText(const PortEntry& entry);
