#pragma once
// Several radios programmed at once, for clubs and events with a cable per
// radio: one task per radio, each run on a thread of its own with a serial
// port of its own. The tasks share nothing: each holds its own jobs (with
// their own copies of the link settings, timings and image), and each hands
// its results back in them. A write with backup first reads the whole radio
// and keeps what it held as a backup; a write with verify reads the written
// part back on the same radio and compares it, field by field.
//
// Typical use:
//     tasks: one FleetTask per device, its job filled as for one radio
//     FleetRun run(tasks);            // starts every task together
//     while (run.Running()) show each task's Phase() and Progress();
//     Ctrl+C / Cancel: run.Cancel();  // every job stops after its current block
//     then each task's Outcome().

#include "image/image_fields.h"
#include "link/radio_backups.h"
#include "link/rw_job.h"

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

struct FleetTask {
    // How a task ended.
    enum class Outcome {
        running,
        done,        // read, or written (and, with verify, the radio holds what was written)
        failed,      // the transfer failed: see job->status
        differs,     // written, but the radio holds otherwise: see comparison
        unverified,  // written, but the read-back failed: see check->status
        cancelled,
    };

    // The transfer, filled before the run starts.
    std::shared_ptr<RwJob> job;
    // A write: read the written part back and compare.
    bool verify = false;
    // A write: first read the whole radio and keep what it held as one of
    // the newest `backupsKept` backups; a radio that cannot be read is not
    // written.
    bool backup = false;
    std::size_t backupsKept = 0;
    std::string writtenFile;  // the file written, which the backup names

    // Set by the run. The backup's read before a write, and how its backup
    // went; the read-back of a verified write, on the same device.
    std::shared_ptr<RwJob> before;
    BackupResult backupResult;
    std::shared_ptr<RwJob> check;
    ImageComparison comparison;
    double seconds = 0;
    std::atomic<Outcome> outcome{Outcome::running};

    // The job running now (the backup's read until it has completed, the
    // check once the write is done) and its percent.
    const RwJob& Current() const;
    // The job whose end says how a failed or cancelled task ended.
    const RwJob& Ended() const;
    // The radio was read for its backup, but the backup could not be kept:
    // the radio was not written.
    bool BackupNotKept() const;
    // The job running now is step Step() of Steps(): the backup's read,
    // the write, the check. Progress is the percent of that step, Overall
    // that of all of them.
    int Steps() const { return 1 + (before ? 1 : 0) + (check ? 1 : 0); }
    int Step() const;
    int Progress() const { return Current().progress.load(); }
    int OverallProgress() const { return ((Step() - 1) * 100 + Progress()) / Steps(); }
};

class FleetRun {
public:
    // Starts every task on its own thread.
    explicit FleetRun(std::vector<std::shared_ptr<FleetTask>> tasks);
    // Cancels what still runs and waits for it.
    ~FleetRun();
    FleetRun(const FleetRun&) = delete;
    FleetRun& operator=(const FleetRun&) = delete;

    bool Running() const;
    // Every job stops after its current block (or handshake attempt).
    void Cancel();
    void Wait();
    const std::vector<std::shared_ptr<FleetTask>>& Tasks() const { return tasks; }

private:
    std::vector<std::shared_ptr<FleetTask>> tasks;
    std::vector<std::thread> threads;
};
