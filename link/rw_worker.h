#pragma once
// Runs read/write jobs, one at a time, on a worker thread over the program's
// serial port. The worker holds the port's lease from start to end, also
// after the dialog that started it has gone, so neither a second job nor the
// port dialog's probe can touch the port meanwhile; and it shares ownership
// of its job, so a cancelled job never writes into freed memory.
//
// Typical use by a progress dialog:
//     auto job = std::make_shared<RwJob>();
//     job->direction = Direction::read;
//     job->buffer = document image;
//     job->settings = the configured link settings;
//     if (!worker.Start(job)) -> refused: the port is held (serial.HeldBy())
//     every 20 ms: job->status, job->progress
//     Cancel: job->cancel = 1 and drop the pointer; the worker stops after
//     its current block.

#include "link/rw_job.h"

#include <atomic>
#include <memory>
#include <thread>

class CSerial;

class RwWorker {
public:
    explicit RwWorker(CSerial& serial) : serial(serial) {}
    RwWorker(const RwWorker&) = delete;
    RwWorker& operator=(const RwWorker&) = delete;
    // Asks a running job to stop after its current block and waits for it.
    ~RwWorker();

    // Starts `job` on a new worker thread with status starting. False, and nothing
    // started, while the port is held by another job or a port probe.
    bool Start(std::shared_ptr<RwJob> job);
    // True until the worker has finished with the port.
    bool Running() const { return running.load(); }
    // Waits for the worker to finish.
    void Wait();

private:
    CSerial& serial;
    std::thread thread;
    std::weak_ptr<RwJob> current;
    std::atomic<bool> running{false};
};
