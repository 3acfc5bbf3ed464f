#pragma once
// The progress dialog of Read from Radio and Write to Radio: OK starts one
// job on the program's worker with a fresh working copy of the document's
// image, a 20 ms timer shows its status and progress, and a completed read
// replaces the document's image and shows the channel list. A write first
// asks about values no editor makes, and with "Verify after writing" (kept
// in the settings file) reads the written part back and names every field
// the radio holds otherwise; with "Back up the radio's memory first" (kept
// too) it first reads what the radio holds and keeps it as a backup. Cancel (the
// button, Escape, the close box) closes the dialog at once: the worker
// finishes its current clone block in the background on its own copy, still
// holding the port, and nothing reaches the document.

#include "link/rw_job.h"
#include "platform/dialog.h"
#include "platform/window_timers.h"

#include <filesystem>
#include <memory>

class CTorviaDoc;
class RwWorker;
class QString;

// The message of a job that found no radio: the advice to check the radio
// and cable, and when a port refused to open for lack of permission, the
// device, its group and how to join it.
QString NoRadioText(const RwJob& job);

// What the radio holds and needs after `job` ended, when there is anything
// to say: a partial write, or that it waits in programming mode.
QString RadioStateText(const RwJob& job);

// The check before a write: when the document holds values no editor
// makes, lists the first of them and asks whether to write all the same
// (No is the default). True when the write may go on.
bool MayWriteImage(QWidget* owner, const CTorviaDoc& document);

class CRWDlg : public platform::CDialog {
    Q_OBJECT
public:
    static constexpr int kStatusText = 2001;
    static constexpr int kProgressBar = 2002;
    static constexpr int kVerifyCheck = 2003;
    static constexpr int kBackupCheck = 2004;
    static constexpr int kProgressRange = 1024;
    static constexpr int kPollTimer = 1;
    static constexpr int kPollPeriodMs = 20;

    CRWDlg(CTorviaDoc& document, RwWorker& worker, QWidget* parent = nullptr);
    ~CRWDlg() override;

    // Set before the dialog runs.
    Direction direction = Direction::read;
    // A read that leaves the document alone (Compare with Radio): what the
    // radio holds is kept in ReadMemory() once the dialog ends with IDOK.
    bool readApart = false;

    const Image& ReadMemory() const { return readMemory; }
    // The backup the user chose to open after a part of a write failed.
    const std::filesystem::path& BackupToOpen() const { return backupToOpen; }

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    void OnTimer(int id);
    // Hands the job to the worker; false while a cancelled job still holds
    // the port, and the next tick tries again.
    bool StartWorker();
    // A new job in `direction` on a fresh copy of `image`.
    void StartJob(Direction direction, const Image& image);
    // After a completed write: the written part read back.
    void StartVerify();
    void FinishVerify(const Image& radioMemory);
    // A failed job: `statusKey` in the status line, and what the radio needs
    // in a message.
    void OnFailed(const RwJob& finished, const char* statusKey);
    // What the status line says of a job in `jobDirection`.
    const char* PromptKey(Direction jobDirection) const;
    void ShowProgress(const char* promptKey);
    // Where `percent` of the step running puts the bar.
    int BarValue(int percent) const;
    void CompleteRead(const Image& radioMemory);
    // A whole read is kept as a backup of what the radio held.
    void KeepBackup(const RwJob& finished);
    // Says that the radio holds part of a write, with `text`; where a
    // backup was kept before the write, offers to open it, and true when
    // the user chose to.
    bool SayPartialWrite(const QString& text, unsigned icon);
    void SetStatusText(const QString& text);

    CTorviaDoc& document;
    RwWorker& worker;
    platform::CWindowTimers timers;
    // The job and its working copy of the image; the worker holds its own
    // reference, so a cancelled job never writes into freed memory.
    std::shared_ptr<RwJob> job;
    bool workerStarted = false;
    // The read-back after a write is running; `written` is what was sent.
    bool verifying = false;
    // The read before a write, kept as a backup, is running.
    bool backingUp = false;
    // The job running is step `step` of `steps` (a write with its backup
    // and its check is three).
    int step = 0;
    int steps = 1;
    Image written{};
    Image readMemory{};
    // The backup kept before this write, and the one to open after it.
    std::filesystem::path keptBackup;
    std::filesystem::path backupToOpen;
};

// A prompt as step `step` of `steps` of one job ("Step 2 of 3: Writing to
// the radio"); the prompt alone for a job of one step.
QString StepText(int step, int steps, const char* promptKey);

// The Read from Radio and Write to Radio commands: the dialog on the current
// document over the program's radio link. Returns the backup of what the
// radio held before a failed write when the user chose to open it, or "".
std::filesystem::path RunReadWriteDialog(QWidget* owner, Direction direction);
