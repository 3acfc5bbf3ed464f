#pragma once
// Which device is "port n": key "COM<n>" of section "ports" in the settings
// file names it (COM3=/dev/ttyACM0); without that key port n is
// /dev/ttyUSB<n-1>, so COM1 is the first USB serial adapter. Everything that
// opens a port by number goes through here. A port can also be given a
// device for this run only (the demo radio); that wins over the settings
// file and is never written to it.

#include <string>

std::string PortDevicePath(int port);
// From now on port `port` is `device` until the program ends; an empty
// device gives the port back to the settings file.
void MapPortForThisRun(int port, std::string device);
