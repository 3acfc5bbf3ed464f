#pragma once
// The program's one serial port and the worker that runs read/write jobs on
// it, created on first use and kept for the whole run; at exit the worker is
// stopped before the port closes.

#include "link/rw_worker.h"
#include "link/serial.h"

struct RadioLink {
    CSerial serial;
    RwWorker worker{serial};
};

RadioLink& TheRadioLink();
