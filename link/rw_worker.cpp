#include "link/rw_worker.h"

#include "link/serial.h"

RwWorker::~RwWorker() {
    if (const auto job = current.lock()) job->cancel = 1;
    Wait();
}

bool RwWorker::Start(std::shared_ptr<RwJob> job) {
    PortLease lease =
        serial.TryReserve(job->direction.load() == Direction::write ? PortUser::kWriteJob : PortUser::kReadJob);
    if (!lease) return false;
    // The previous worker has given up the port and is only returning.
    Wait();
    job->status = JobStatus::starting;
    current = job;
    running = true;
    thread = std::thread([this, job = std::move(job), lease = std::move(lease)]() mutable {
        RunRwJob(*job, serial);
        // Whoever gets the port next sees the worker as finished.
        running = false;
        lease.Release();
    });
    return true;
}

void RwWorker::Wait() {
    if (thread.joinable()) thread.join();
}
