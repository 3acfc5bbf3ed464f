/*
 * Writes one document to the radios on several cables at once and shows the progress and the
 * result of each. Write and Retry both end in StartWriting, which makes a task for each checked
 * row, hands the tasks to a FleetRun and starts a poll timer. The timer copies the tasks' state
 * into the widgets until the run has ended, then ShowResults closes it off. Unchecked rows have no
 * task, so taskRows leads from a task back to its row. `run` stays set after the end, until Retry
 * drops it.
 */
#include "desktop/fleet_dlg.h"

#include "core/app_config.h"
#include "desktop/demo_radio.h"
#include "desktop/link_config.h"
#include "desktop/port_entry_text.h"
#include "desktop/rw_dlg.h"
#include "editors/current_document.h"
#include "editors/lang_display.h"
#include "image/torvia_doc.h"
#include "link/port_entries.h"
#include "link/port_permission.h"
#include "link/serial_devices.h"
#include "platform/file_error.h"
#include "platform/message_box.h"
#include "platform/modal_seam.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

namespace {

// Why a radio's device gave no radio: its open error, or that it was
// silent.
QString NoRadioReason(const RwJob& job) {
    // Each job here is given one device, so only the first port tried is looked at. An empty list
    // counts as no error and is reported like a silent radio.
    const std::error_code error = job.portsTried.empty() ? std::error_code{} : job.portsTried[0].openError;
    if (!error) return LangString("IDS_FLEET_NO_RADIO");
    if (error == std::errc::device_or_resource_busy) return LangString("IDS_FLEET_IN_USE");
    if (error == platform::FileError::notSerialDevice || error == std::errc::is_a_directory) {
        return LangString("IDS_FLEET_NOT_SERIAL");
    }
    // Asked after the plain error codes; whatever is left shows the system's own message.
    if (const std::optional<PortPermissionProblem> refused = FindPermissionProblem(job.portsTried)) {
        return LangString("IDS_FLEET_NO_PERMISSION").arg(QString::fromStdString(refused->group));
    }
    return LangString("IDS_FLEET_NOT_OPENED").arg(QString::fromStdString(error.message()));
}

// The width of the result column, in which long results wrap.
constexpr int kResultWidth = 260;

QString ResultText(const FleetTask& task) {
    switch (task.outcome.load()) {
    case FleetTask::Outcome::done: return LangString(task.check ? "IDS_FLEET_VERIFIED" : "IDS_FLEET_WRITTEN");
    case FleetTask::Outcome::failed:
        // The cases go from special to general: a backup that could not be kept, a device without
        // a radio, a failed backup read, and last the state the radio was left in.
        if (task.BackupNotKept()) {
            return LangString("IDS_FLEET_BACKUP_NOT_KEPT")
                .arg(QString::fromStdString(task.backupResult.error.message()));
        }
        if (task.Ended().status.load() == JobStatus::noRadio) return NoRadioReason(task.Ended());
        // Ended() refers to one of the task's own jobs, so its address tells whether the backup
        // read was the one that failed.
        if (&task.Ended() == task.before.get()) return LangString("IDS_FLEET_BACKUP_FAILED");
        return RadioStateText(task.Ended());
    case FleetTask::Outcome::differs: return LangString("IDS_VERIFY_FAILED").arg(task.comparison.count);
    case FleetTask::Outcome::unverified: {
        const QString state = RadioStateText(*task.check);
        return LangString("IDS_VERIFY_UNFINISHED") + (state.isEmpty() ? QString() : u' ' + state);
    }
    case FleetTask::Outcome::cancelled:
        // What a cancelled task reports depends on what the radio now holds: if all was written,
        // only the check was cut short.
        switch (WrittenPartOf(task.Ended())) {
        case WrittenPart::all: return LangString("IDS_FLEET_CHECK_CANCELLED");
        case WrittenPart::part: return RadioStateText(task.Ended());
        case WrittenPart::nothing: return LangString("IDS_FLEET_CANCELLED");
        }
        break;
    case FleetTask::Outcome::running: break;
    }
    // A task still running has no result text.
    return {};
}

}  // namespace

CFleetDlg::CFleetDlg(const CTorviaDoc& document, const SerialDeviceSource& devices, QWidget* parent)
    : QDialog(parent), document(document), timers(this, [this](int id) { OnTimer(id); }) {
    setWindowTitle(LangString("IDS_FLEET_TITLE"));
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    // The cables as every list of the program numbers them; an on-board
    // port no port stands for is no programming cable.
    const LinkSettings settings = ConfiguredLinkSettings();
    for (const PortEntry& entry : PortEntries(DevicesWithDemo(devices, TheDemoRadio().DevicePath()), settings.ports)) {
        if (entry.newPort) continue;
        const std::string& device = entry.device.path;
        auto* choice = new QCheckBox(PortEntryText(entry));
        // A radio's name is never cut; its result wraps instead.
        choice->setMinimumWidth(choice->sizeHint().width());
        choice->setChecked(std::ranges::find(AppConfig::fleetDevices, device) != AppConfig::fleetDevices.end());
        auto* bar = new QProgressBar;
        bar->setRange(0, 100);
        bar->setValue(0);
        // A long result (what a failed radio needs) wraps in its column
        // instead of widening the dialog past the screen.
        auto* result = new QLabel;
        result->setWordWrap(true);
        result->setMinimumWidth(kResultWidth);
        // The count before push_back is the new row's index, so the grid row and the index in
        // `rows` agree, and taskRows can rely on it.
        const int row = static_cast<int>(rows.size());
        grid->addWidget(choice, row, 0);
        grid->addWidget(bar, row, 1);
        grid->addWidget(result, row, 2);
        rows.push_back({device, choice, bar, result});
    }
    auto* prompt = new QLabel(LangString(rows.empty() ? "IDS_FLEET_NO_PORTS" : "IDS_FLEET_CHOOSE"));
    // The title is never cut: the dialog keeps room for it beside the
    // window's buttons.
    constexpr int kTitleBarButtons = 160;
    prompt->setMinimumWidth(fontMetrics().horizontalAdvance(windowTitle()) + kTitleBarButtons);
    layout->addWidget(prompt);
    layout->addLayout(grid);
    verifyChoice = new QCheckBox(LangItem("Resource", CRWDlg::kVerifyCheck));
    verifyChoice->setChecked(AppConfig::verifyWrite);
    layout->addWidget(verifyChoice);
    backupChoice = new QCheckBox(LangItem("Resource", CRWDlg::kBackupCheck));
    backupChoice->setChecked(AppConfig::backupBeforeWrite);
    layout->addWidget(backupChoice);
    auto* buttons = new QDialogButtonBox;
    writeButton = buttons->addButton(LangString("IDS_WRITEDATA"), QDialogButtonBox::AcceptRole);
    retryButton = buttons->addButton(LangString("IDS_FLEET_RETRY"), QDialogButtonBox::ActionRole);
    retryButton->hide();
    cancelButton = buttons->addButton(LangString("IDS_BUTTON_CANCEL"), QDialogButtonBox::RejectRole);
    writeButton->setEnabled(!rows.empty());
    layout->addWidget(buttons);
    // No button is connected to accept(), so the dialog stays open while radios are written and
    // can show their results.
    connect(writeButton, &QPushButton::clicked, this, [this] { OnWrite(); });
    // Calls the overridden reject(), which stops a running write instead of closing.
    connect(cancelButton, &QPushButton::clicked, this, [this] { reject(); });
    connect(retryButton, &QPushButton::clicked, this, [this] { OnRetry(); });
}

// No poll may arrive while the rows and tasks it reads are being destroyed.
CFleetDlg::~CFleetDlg() { timers.KillTimer(kPollTimer); }

void CFleetDlg::OnWrite() {
    // True even after the run has ended: from then on a new write goes through OnRetry, which
    // clears `run` first.
    if (run) return;
    if (std::ranges::none_of(rows, [](const RadioRow& row) { return row.choice->isChecked(); })) {
        platform::MessageBox(this, LangString("IDS_FLEET_NONE_CHECKED"), windowTitle(),
                             platform::MB_OK | platform::MB_ICONEXCLAMATION);
        return;
    }
    if (!MayWriteImage(this, document)) return;
    std::vector<std::string> checked;
    for (const RadioRow& row : rows) {
        if (row.choice->isChecked()) checked.push_back(row.device);
    }
    // Saved only here, after the user has agreed to the write. OnRetry bypasses this, so its
    // narrower choice does not replace the remembered radios.
    AppConfig::SaveFleetDevices(checked);
    StartWriting();
}

void CFleetDlg::StartWriting() {
    // Read once before the loop, so all jobs of a run share the same settings and timings.
    const LinkSettings settings = ConfiguredLinkSettings();
    const LinkTimings timings = ConfiguredLinkTimings();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!rows[i].choice->isChecked()) continue;
        auto task = std::make_shared<FleetTask>();
        task->job = std::make_shared<RwJob>();
        task->job->direction = Direction::write;
        task->job->device = rows[i].device;
        task->job->settings = settings;
        task->job->timings = timings;
        task->job->buffer = document.image;
        task->verify = verifyChoice->isChecked();
        task->backup = backupChoice->isChecked();
        task->writtenFile = document.GetPathName();
        task->backupsKept = static_cast<std::size_t>(AppConfig::radioBackupsKept);
        rows[i].result->setText(LangString(task->backup ? "IDS_PROMPT_BACKUP" : "IDS_PROMPT_WRITE"));
        tasks.push_back(std::move(task));
        // Pushed together with the task to keep both vectors in step. With rows 0 and 2 checked,
        // tasks 0 and 1 get taskRows {0, 2}.
        taskRows.push_back(i);
    }
    // With nothing checked no run is made, no timer starts and the controls stay usable.
    if (tasks.empty()) return;
    for (const RadioRow& row : rows) row.choice->setEnabled(false);
    verifyChoice->setEnabled(false);
    backupChoice->setEnabled(false);
    writeButton->setEnabled(false);
    retryButton->hide();
    cancelButton->setText(LangString("IDS_BUTTON_CANCEL"));
    // Made after the loop, when the list of tasks is complete.
    run = std::make_unique<FleetRun>(tasks);
    timers.SetTimer(kPollTimer, kPollPeriodMs);
}

void CFleetDlg::OnTimer(int id) {
    // Without a run there is nothing to poll.
    if (id != kPollTimer || !run) return;
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        const FleetTask& task = *tasks[i];
        const RadioRow& row = rows[taskRows[i]];
        row.bar->setValue(task.OverallProgress());
        // A radio that has ended says how at once, while the others go on.
        if (task.outcome.load() != FleetTask::Outcome::running) {
            row.result->setText(ResultText(task));
        } else {
            // The address of the current job tells the step: the check, the backup read, or
            // otherwise the write itself.
            const char* prompt = &task.Current() == task.check.get()    ? "IDS_PROMPT_VERIFY"
                                 : &task.Current() == task.before.get() ? "IDS_PROMPT_BACKUP"
                                                                        : "IDS_PROMPT_WRITE";
            row.result->setText(StepText(task.Step(), task.Steps(), prompt));
        }
    }
    // Asked after the rows are updated; a radio that ends in between gets its text from
    // ShowResults.
    if (!run->Running()) ShowResults();
}

void CFleetDlg::ShowResults() {
    timers.KillTimer(kPollTimer);
    // The timer is stopped and the run waited for before the final outcomes are read.
    run->Wait();
    // Sets each text once more, since a task may have ended after its row was last updated.
    for (std::size_t i = 0; i < tasks.size(); ++i) rows[taskRows[i]].result->setText(ResultText(*tasks[i]));
    cancelButton->setText(LangString("IDS_BUTTON_CLOSE"));
    // Offered for every outcome but done, so also for radios that were cancelled, differ or could
    // not be verified.
    retryButton->setVisible(
        std::ranges::any_of(tasks, [](const auto& task) { return task->outcome.load() != FleetTask::Outcome::done; }));
}

void CFleetDlg::OnRetry() {
    if (Running()) return;
    // Indexed by row, not by task, and rows without a task stay false. If rows 0 and 2 of three
    // were written and row 2 failed, this becomes {false, false, true}.
    std::vector<bool> failed(rows.size(), false);
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        failed[taskRows[i]] = tasks[i]->outcome.load() != FleetTask::Outcome::done;
    }
    // The run is dropped before the tasks it was made from, and StartWriting then fills both
    // vectors from empty.
    run.reset();
    tasks.clear();
    taskRows.clear();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        rows[i].choice->setEnabled(true);
        // StartWriting reads the check boxes, so they carry the choice of radios to it.
        rows[i].choice->setChecked(failed[i]);
        rows[i].bar->setValue(0);
        // Radios that ended well keep their result on screen during the retry.
        if (failed[i]) rows[i].result->clear();
    }
    StartWriting();
}

// The Cancel button, Escape and the window's close button all end up here.
void CFleetDlg::reject() {
    // Cancel while radios are written stops them all; the dialog stays to
    // show what each radio now holds.
    if (Running()) {
        // The poll timer keeps running after this, so ShowResults still follows once the jobs have
        // stopped.
        run->Cancel();
        return;
    }
    QDialog::reject();
}

void RunWriteSeveralDialog(QWidget* owner) {
    const CTorviaDoc* document = CurrentDocument();
    if (!document) return;
    CFleetDlg dialog(*document, *MachineSerialDevices(), owner);
    platform::ExecModal(dialog);
}
