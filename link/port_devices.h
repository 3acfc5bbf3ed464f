#pragma once
// Which device is "port n": key "COM<n>" of section "ports" in the settings
// file names it (COM3=/dev/ttyACM0); without that key port n is
// /dev/ttyUSB<n-1>, so COM1 is the first USB serial adapter. Everything that
// opens a port by number goes through here.

#include <string>

std::string PortDevicePath(int port);
