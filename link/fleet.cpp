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

// A write with backup: the whole radio read and kept first. False when it
// could not be read or kept, and the radio is then not written.
bool BackedUp(FleetTask& task, CSerial& serial) {
    if (!task.before) return true;
    RunRwJob(*task.before, serial);
    if (task.before->status.load() != JobStatus::readComplete) return false;
    task.backupResult = KeepBackupOfRead(*task.before, task.backupsKept);
    if (task.backupResult.outcome == BackupResult::Outcome::failed) {
        // The radio is left as it is; its programming mode was ended.
        return false;
    }
    return true;
}

// One radio: the backup's read, the transfer, then the read-back of a
// verified write.
void RunTask(FleetTask& task) {
    const auto start = std::chrono::steady_clock::now();
    CSerial serial;
    if (!BackedUp(task, serial)) {
        task.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        task.outcome = Stopped(*task.before) ? FleetTask::Outcome::cancelled : FleetTask::Outcome::failed;
        return;
    }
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

// A read of the radio a write goes to, of the bytes below `end`: the same
// device (or the port the write found), with the same settings and timings.
std::shared_ptr<RwJob> ReadOf(const RwJob& write, std::int32_t end) {
    auto read = std::make_shared<RwJob>();
    read->direction = Direction::read;
    read->device = write.device;
    read->settings = write.settings;
    read->timings = write.timings;
    read->readEnd = end;
    return read;
}

}  // namespace

const RwJob& FleetTask::Current() const {
    if (before && before->status.load() != JobStatus::readComplete) return *before;
    return check && job->status.load() == JobStatus::writeComplete ? *check : *job;
}

int FleetTask::Step() const {
    const RwJob& current = Current();
    if (&current == before.get()) return 1;
    return &current == check.get() ? Steps() : Steps() - (check ? 1 : 0);
}

const RwJob& FleetTask::Ended() const {
    return before && before->status.load() != JobStatus::readComplete ? *before : *job;
}

bool FleetTask::BackupNotKept() const {
    return before && before->status.load() == JobStatus::readComplete &&
           backupResult.outcome == BackupResult::Outcome::failed;
}

FleetRun::FleetRun(std::vector<std::shared_ptr<FleetTask>> newTasks) : tasks(std::move(newTasks)) {
    for (const auto& task : tasks) {
        if (task->job->direction.load() != Direction::write) continue;
        if (task->backup) {
            task->before = ReadOf(*task->job, radio::kMemorySize);
            task->before->backupOrigin = {BackupReason::beforeWrite, task->writtenFile};
        }
        if (task->verify) task->check = ReadOf(*task->job, radio::kWritableEnd);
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
        if (task->before) task->before->cancel = 1;
        if (task->check) task->check->cancel = 1;
    }
}

void FleetRun::Wait() {
    for (std::thread& thread : threads) {
        if (thread.joinable()) thread.join();
    }
}
