#include "link/fleet.h"

#include "link/serial.h"

#include <chrono>

namespace {

// A job that ended by a cancel, neither complete nor failed. One cancelled
// as its last block went through has completed.
bool Stopped(const RwJob& job) {
    const JobStatus status = job.status.load();
    return status == JobStatus::starting || status == JobStatus::reading || status == JobStatus::writing;
}

// One radio: the transfer, then the read-back of a verified write.
void RunTask(FleetTask& task) {
    const auto start = std::chrono::steady_clock::now();
    CSerial serial;
    RunRwJob(*task.job, serial);
    const JobStatus status = task.job->status.load();
    FleetTask::Outcome outcome = FleetTask::Outcome::done;
    if (status != JobStatus::readComplete && status != JobStatus::writeComplete) {
        outcome = Stopped(*task.job) ? FleetTask::Outcome::cancelled : FleetTask::Outcome::failed;
    } else if (task.check) {
        RunRwJob(*task.check, serial);
        if (Stopped(*task.check)) {
            outcome = FleetTask::Outcome::cancelled;
        } else if (task.check->status.load() != JobStatus::readComplete) {
            outcome = FleetTask::Outcome::unverified;
        } else {
            task.comparison = CompareImages(task.job->buffer, task.check->buffer, radio::kWritableEnd);
            if (task.comparison.count != 0) outcome = FleetTask::Outcome::differs;
        }
    }
    task.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    task.outcome = outcome;
}

// The read-back of a write: the same device (or the port the write found),
// with the same settings and timings.
std::shared_ptr<RwJob> CheckOf(const RwJob& write) {
    auto check = std::make_shared<RwJob>();
    check->direction = Direction::read;
    check->device = write.device;
    check->settings = write.settings;
    check->timings = write.timings;
    check->readEnd = radio::kWritableEnd;
    return check;
}

}  // namespace

const RwJob& FleetTask::Current() const {
    return check && job->status.load() == JobStatus::writeComplete ? *check : *job;
}

FleetRun::FleetRun(std::vector<std::shared_ptr<FleetTask>> newTasks) : tasks(std::move(newTasks)) {
    for (const auto& task : tasks) {
        if (task->verify && task->job->direction.load() == Direction::write) task->check = CheckOf(*task->job);
    }
    for (const auto& task : tasks) threads.emplace_back([task] { RunTask(*task); });
}

FleetRun::~FleetRun() {
    Cancel();
    Wait();
}

bool FleetRun::Running() const {
    for (const auto& task : tasks) {
        if (task->outcome.load() == FleetTask::Outcome::running) return true;
    }
    return false;
}

void FleetRun::Cancel() {
    for (const auto& task : tasks) {
        if (task->outcome.load() != FleetTask::Outcome::running) continue;
        task->job->cancel = 1;
        if (task->check) task->check->cancel = 1;
    }
}

void FleetRun::Wait() {
    for (std::thread& thread : threads) {
        if (thread.joinable()) thread.join();
    }
}
