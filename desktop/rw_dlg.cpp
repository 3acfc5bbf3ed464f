#include "desktop/rw_dlg.h"

#include "core/app_config.h"
#include "desktop/link_config.h"
#include "editors/apply_lang_to_dialog.h"
#include "editors/current_document.h"
#include "editors/editor_frames.h"
#include "editors/lang_display.h"
#include "editors/store_note.h"
#include "image/image_check.h"
#include "image/image_fields.h"
#include "image/torvia_doc.h"
#include "link/port_permission.h"
#include "link/radio_backups.h"
#include "link/radio_link.h"
#include "link/rw_worker.h"
#include "platform/announcement.h"
#include "platform/ini_file.h"
#include "platform/message_box.h"
#include "res/dialog_templates.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <algorithm>

namespace {

// The first `lines` a line each, then how many of `total` were left out.
QString Listed(const std::vector<std::string>& lines, std::size_t total) {
    QString text;
    for (std::size_t i = 0; i < lines.size() && i < kListedFirst; ++i) text += u'\n' + QString::fromStdString(lines[i]);
    const std::size_t shown = std::min(lines.size(), kListedFirst);
    if (total > shown) text += u'\n' + LangString("IDS_AND_MORE").arg(total - shown);
    return text;
}

}  // namespace

bool MayWriteImage(QWidget* owner, const CTorviaDoc& document) {
    const std::vector<std::string> problems = FindImplausibleValues(document);
    if (problems.empty()) return true;
    const QString text = LangString("IDS_IMPLAUSIBLE").arg(problems.size()) + Listed(problems, problems.size()) +
                         QStringLiteral("\n\n") + LangString("IDS_WRITE_ANYWAY");
    return platform::MessageBox(owner, text, owner->windowTitle(),
                                platform::MB_YESNO | platform::MB_DEFBUTTON2 | platform::MB_ICONEXCLAMATION) ==
           platform::IDYES;
}

// "COM3 (/dev/ttyUSB2)", or the device alone when it was named directly.
QString AttemptName(const PortAttempt& attempt) {
    const QString device = QString::fromStdString(attempt.device);
    return attempt.port > 0 ? QStringLiteral("COM%1 (%2)").arg(attempt.port).arg(device) : device;
}

// The first few names, and how many more there were.
QString FewNames(const QStringList& names) {
    constexpr qsizetype kShown = 3;
    QString text = names.mid(0, kShown).join(QStringLiteral(", "));
    if (names.size() > kShown) text += u' ' + LangString("IDS_AND_MORE").arg(names.size() - kShown);
    return text;
}

QString NoRadioText(const RwJob& job) {
    QString text = LangString("IDS_ERR_PORTCONN");
    if (job.cableEchoes) text = LangString("IDS_CABLE_ECHOES") + QStringLiteral("\n\n") + text;
    // Which devices were there without a radio answering, or that there was
    // no device on any port tried.
    QStringList silent, absent;
    for (const PortAttempt& attempt : job.portsTried) {
        const std::error_code& error = attempt.openError;
        if (!error) silent << AttemptName(attempt);
        if (error == std::errc::no_such_file_or_directory || error == std::errc::no_such_device) {
            absent << AttemptName(attempt);
        }
    }
    if (!silent.isEmpty()) {
        text += QStringLiteral("\n\n") + LangString("IDS_ERR_NO_ANSWER_ON").arg(FewNames(silent));
    } else if (!absent.isEmpty()) {
        text += QStringLiteral("\n\n") + LangString("IDS_ERR_NO_DEVICE_TRIED").arg(FewNames(absent));
    }
    if (const std::optional<PortPermissionProblem> refused = FindPermissionProblem(job.portsTried)) {
        text += QStringLiteral("\n\n") +
                LangString("IDS_ERR_PORT_PERMISSION")
                    .arg(QString::fromStdString(refused->device), QString::fromStdString(refused->group));
    }
    return text;
}

QString RadioStateText(const RwJob& job) {
    switch (WrittenPartOf(job)) {
    case WrittenPart::all: return {};
    case WrittenPart::part:
        return LangString(job.leftInProgrammingMode ? "IDS_PARTIAL_WRITE" : "IDS_PARTIAL_WRITE_ENDED");
    case WrittenPart::nothing: break;
    }
    if (!job.leftInProgrammingMode) return {};
    return LangString(job.direction.load() == Direction::write ? "IDS_NOTHING_WRITTEN_LEFT" : "IDS_LEFT_PROGRAMMING");
}

CRWDlg::CRWDlg(CTorviaDoc& document, RwWorker& worker, QWidget* parent)
    : CDialog(res::ReadWriteDialog(), parent),
      document(document),
      worker(worker),
      timers(this, [this](int id) { OnTimer(id); }) {}

CRWDlg::~CRWDlg() {
    timers.KillTimer(kPollTimer);
    // Closed some other way than Cancel (the owner went away): the job
    // still stops after its current block.
    if (job) job->cancel = 1;
}

bool CRWDlg::OnInitDialog() {
    ApplyLangToDialog(this, 160);
    setWindowTitle(LangString(direction == Direction::write ? "IDS_WRITEDATA"
                              : readApart                   ? "IDS_COMPARE_RADIO_TITLE"
                                                            : "IDS_READDATA"));
    auto* bar = platform::GetDlgItem<QProgressBar>(this, kProgressBar);
    bar->setRange(0, kProgressRange);
    bar->setValue(0);
    // The status text above says the percentage; the bar's own would round
    // its 1024 steps differently.
    bar->setTextVisible(false);
    // The write's choices, each kept in the settings file.
    const auto offer = [this](int id, bool& choice, const char* key) {
        auto* box = platform::GetDlgItem<QCheckBox>(this, id);
        box->setVisible(direction == Direction::write);
        box->setChecked(choice);
        connect(box, &QCheckBox::toggled, this, [&choice, key](bool checked) {
            choice = checked;
            std::error_code error;
            platform::WriteProfileText(AppConfig::settingsFile, "setup", key, checked ? "1" : "0", error);
        });
    };
    offer(kVerifyCheck, AppConfig::verifyWrite, "VerifyWrite");
    offer(kBackupCheck, AppConfig::backupBeforeWrite, "BackupBeforeWrite");
    return true;
}

void CRWDlg::OnOK() {
    if (job) return;  // a job is running; OK is disabled meanwhile
    if (direction == Direction::write && !MayWriteImage(this, document)) return;
    verifying = false;
    written = document.image;
    // What the last transfer did no longer holds.
    if (MainFrameCalls* frame = MainFrame()) frame->ShowStatusNote(nullptr);
    platform::GetDlgItem(this, platform::IDOK)->setEnabled(false);
    backingUp = direction == Direction::write && AppConfig::backupBeforeWrite;
    // A write's backup and check are steps of one progress.
    step = 0;
    steps = direction == Direction::write ? 1 + int{backingUp} + int{AppConfig::verifyWrite} : 1;
    StartJob(backingUp ? Direction::read : direction, document.image);
}

void CRWDlg::StartJob(Direction jobDirection, const Image& image) {
    job = std::make_shared<RwJob>();
    job->direction = jobDirection;
    job->status = JobStatus::starting;
    job->cancel = 0;
    job->buffer = image;
    job->settings = ConfiguredLinkSettings();
    job->timings = ConfiguredLinkTimings();
    if (verifying) job->readEnd = radio::kWritableEnd;
    if (backingUp) job->backupOrigin = {BackupReason::beforeWrite, document.GetPathName()};
    if (readApart) job->backupOrigin.reason = BackupReason::compare;
    ++step;
    SetStatusText(StepText(step, steps, PromptKey(jobDirection)));
    platform::GetDlgItem<QProgressBar>(this, kProgressBar)->setValue(BarValue(0));
    workerStarted = false;
    StartWorker();
    timers.SetTimer(kPollTimer, kPollPeriodMs);
}

void CRWDlg::StartVerify() {
    verifying = true;
    StartJob(Direction::read, written);
}

void CRWDlg::FinishVerify(const Image& radioMemory) {
    verifying = false;
    const ImageComparison comparison = CompareImages(written, radioMemory, radio::kWritableEnd, kListedFirst);
    if (comparison.count == 0) {
        if (MainFrameCalls* frame = MainFrame()) frame->ShowStatusNote("IDS_WRITE_VERIFIED");
        EndDialog(platform::IDOK);
        return;
    }
    std::vector<std::string> differences;
    for (const ImageDifference& difference : comparison.first) differences.push_back(DifferenceText(difference));
    const QString text = LangString("IDS_VERIFY_FAILED").arg(comparison.count) + Listed(differences, comparison.count);
    SetStatusText(LangString("IDS_VERIFY_FAILED").arg(comparison.count).section(u':', 0, 0));
    platform::MessageBox(this, text, windowTitle(), platform::MB_OK | platform::MB_ICONERROR);
    platform::GetDlgItem(this, platform::IDOK)->setEnabled(true);
}

void CRWDlg::OnFailed(const RwJob& finished, const char* statusKey) {
    // OK starts over from a fresh copy of the document's image.
    SetStatusText(LangString(statusKey));
    // What failed, why when the cable is at fault, and what state the radio
    // and the document are in.
    QStringList said;
    if (finished.cableEchoes) said << LangString("IDS_CABLE_ECHOES");
    if (backingUp) said << LangString("IDS_BACKUP_READ_FAILED");
    if (readApart) said << LangString("IDS_COMPARE_READ_FAILED");
    if (const QString state = RadioStateText(finished); !state.isEmpty()) said << state;
    if (WrittenPartOf(finished) == WrittenPart::part) {
        if (SayPartialWrite(said.join(QStringLiteral("\n\n")), platform::MB_ICONERROR)) {
            EndDialog(platform::IDCANCEL);
            return;
        }
    } else if (!said.isEmpty()) {
        platform::MessageBox(this, said.join(QStringLiteral("\n\n")), windowTitle(),
                             platform::MB_OK | platform::MB_ICONERROR);
    }
    platform::GetDlgItem(this, platform::IDOK)->setEnabled(true);
}

bool CRWDlg::StartWorker() {
    workerStarted = worker.Start(job);
    return workerStarted;
}

void CRWDlg::OnCancel() {
    timers.KillTimer(kPollTimer);
    // A write stopped between its blocks leaves the radio with part of the
    // new memory and part of the old; the user must hear it before leaving.
    // The worker ends the radio's programming mode after its current block.
    const bool partial =
        job && !verifying && job->direction.load() == Direction::write && job->status.load() == JobStatus::writing;
    if (job) {
        job->cancel = 1;
        job.reset();
    }
    if (partial) SayPartialWrite(LangString("IDS_PARTIAL_WRITE_ENDED"), platform::MB_ICONEXCLAMATION);
    EndDialog(platform::IDCANCEL);
}

void CRWDlg::OnTimer(int id) {
    if (id != kPollTimer || !job) return;
    if (!workerStarted && !StartWorker()) return;
    const JobStatus status = job->status.load();
    switch (status) {
    case JobStatus::reading: ShowProgress(PromptKey(Direction::read)); return;
    case JobStatus::writing: ShowProgress(PromptKey(Direction::write)); return;
    case JobStatus::starting: return;  // still looking for the radio
    case JobStatus::noRadio:
    case JobStatus::readFailed:
    case JobStatus::writeFailed:
    case JobStatus::readComplete:
    case JobStatus::writeComplete: break;
    }

    // The worker has finished with the working copy and the port.
    timers.KillTimer(kPollTimer);
    const std::shared_ptr<RwJob> finished = std::move(job);
    if (finished->portFound > 0) AppConfig::commPort = finished->portFound;
    if (verifying && status != JobStatus::readComplete) {
        // The write itself completed; only its check could not be finished.
        verifying = false;
        OnFailed(*finished, "IDS_VERIFY_UNFINISHED");
        return;
    }
    switch (status) {
    case JobStatus::noRadio:
        platform::MessageBox(this, NoRadioText(*finished), LangString("IDS_ERROR"),
                             platform::MB_OK | platform::MB_ICONERROR);
        EndDialog(platform::IDCANCEL);
        break;
    case JobStatus::readFailed: OnFailed(*finished, "IDS_ERR_READ"); break;
    case JobStatus::writeFailed: OnFailed(*finished, "IDS_ERR_WRITE"); break;
    case JobStatus::readComplete:
        if (verifying) {
            FinishVerify(finished->buffer);
            break;
        }
        if (backingUp) {
            // The backup was asked for: without it the write would lose
            // what the radio held, so nothing is written.
            const BackupResult backup =
                KeepBackupOfRead(*finished, static_cast<std::size_t>(AppConfig::radioBackupsKept));
            if (backup.outcome == BackupResult::Outcome::failed) {
                SetStatusText(LangString("IDS_ERR_WRITE"));
                platform::MessageBox(this,
                                     LangString("IDS_BACKUP_NOT_KEPT")
                                         .arg(QString::fromStdString(RadioBackupFolder().string()),
                                              QString::fromStdString(backup.error.message())),
                                     windowTitle(), platform::MB_OK | platform::MB_ICONERROR);
                platform::GetDlgItem(this, platform::IDOK)->setEnabled(true);
                break;
            }
            keptBackup = backup.path;
            backingUp = false;
            StartJob(Direction::write, written);
            break;
        }
        KeepBackup(*finished);
        if (readApart) {
            readMemory = finished->buffer;
        } else {
            CompleteRead(finished->buffer);
        }
        EndDialog(platform::IDOK);
        break;
    default:
        if (AppConfig::verifyWrite) {
            StartVerify();
            break;
        }
        if (MainFrameCalls* frame = MainFrame()) frame->ShowStatusNote("IDS_WRITE_DONE");
        EndDialog(platform::IDOK);
        break;
    }
}

void CRWDlg::KeepBackup(const RwJob& finished) {
    // Said once a run: a backup folder that cannot be written never stands
    // in the way of a read.
    static bool said = false;
    const BackupResult backup = KeepBackupOfRead(finished, static_cast<std::size_t>(AppConfig::radioBackupsKept));
    if (backup.outcome != BackupResult::Outcome::failed || said) return;
    said = true;
    const QString folder = QString::fromStdString(RadioBackupFolder().string());
    platform::MessageBox(this,
                         LangString("IDS_BACKUP_FAILED").arg(folder, QString::fromStdString(backup.error.message())),
                         windowTitle(), platform::MB_OK | platform::MB_ICONEXCLAMATION);
}

bool CRWDlg::SayPartialWrite(const QString& text, unsigned icon) {
    if (keptBackup.empty()) {
        platform::MessageBox(this, text, windowTitle(), platform::MB_OK | icon);
        return false;
    }
    const QString backup = LangString("IDS_WRITE_BACKUP_KEPT").arg(QFile::decodeName(keptBackup.c_str()));
    const int answer =
        platform::MessageBox(this, text + QStringLiteral("\n\n") + backup, windowTitle(), platform::MB_YESNO | icon,
                             {LangString("IDS_BUTTON_OPEN_BACKUP"), LangString("IDS_BUTTON_CLOSE"), {}});
    if (answer != platform::IDYES) return false;
    backupToOpen = keptBackup;
    return true;
}

const char* CRWDlg::PromptKey(Direction jobDirection) const {
    if (verifying) return "IDS_PROMPT_VERIFY";
    if (backingUp) return "IDS_PROMPT_BACKUP";
    return jobDirection == Direction::write ? "IDS_PROMPT_WRITE" : "IDS_PROMPT_READ";
}

int CRWDlg::BarValue(int percent) const { return ((step - 1) * 100 + percent) * kProgressRange / (steps * 100); }

void CRWDlg::ShowProgress(const char* promptKey) {
    const int percent = job->progress.load();
    // The step was said when it began; the bar says how far it is.
    platform::SetWindowText(platform::GetDlgItem(this, kStatusText),
                            StepText(step, steps, promptKey) + QStringLiteral(" %1%").arg(percent));
    platform::GetDlgItem<QProgressBar>(this, kProgressBar)->setValue(BarValue(percent));
}

// The radio's memory becomes the document's image; the path name and the
// band limits stay. The program then shows the channel list of what it read,
// and Save asks for a new file name, so the read never overwrites the file
// the old image came from.
void CRWDlg::CompleteRead(const Image& radioMemory) {
    // Undo brings back the image from before the read.
    document.ReplaceImage(radioMemory, {"IDS_STEP_READ"});
    document.SetUnmodified();
    const std::vector<std::string> corrected = document.CorrectOnOpening();
    document.readFromRadio = true;
    AppConfig::editingEnabled = true;
    AppConfig::saveAsRequired = true;
    MainFrameCalls* frame = MainFrame();
    if (frame) frame->RebuildNavigationTree();
    document.UpdateAllViews();
    if (frame) {
        frame->HideAllEditors();
        PostOpenEditor(kChannelListEditor);
        frame->RefreshTexts();
        frame->ShowStatusNote("IDS_READ_DONE");
        if (!corrected.empty()) NoteCorrections(corrected);
    }
}

void CRWDlg::SetStatusText(const QString& text) {
    platform::SetWindowText(platform::GetDlgItem(this, kStatusText), text);
    platform::Announce(*this, text);
}

QString StepText(int step, int steps, const char* promptKey) {
    if (steps == 1) return LangString(promptKey);
    return LangString("IDS_PROGRESS_STEP").arg(step).arg(steps).arg(LangString(promptKey));
}

std::filesystem::path RunReadWriteDialog(QWidget* owner, Direction direction) {
    CTorviaDoc* document = CurrentDocument();
    if (!document) return {};
    CRWDlg dialog(*document, TheRadioLink().worker, owner);
    dialog.direction = direction;
    dialog.DoModal();
    return dialog.BackupToOpen();
}
