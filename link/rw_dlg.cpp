#include "link/rw_dlg.h"

#include "app/app_config.h"
#include "app/apply_lang_to_dialog.h"
#include "app/current_document.h"
#include "app/editor_frames.h"
#include "app/lang_display.h"
#include "image/torvia_doc.h"
#include "link/radio_link.h"
#include "link/rw_worker.h"
#include "platform/message_box.h"
#include "res/dialog_templates.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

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
    setWindowTitle(LangString(direction == kRwWrite ? "IDS_WRITEDATA" : "IDS_READDATA"));
    auto* bar = platform::GetDlgItem<QProgressBar>(this, kProgressBar);
    bar->setRange(0, kProgressRange);
    bar->setValue(0);
    // The status text above says the percentage; the bar's own would round
    // its 1024 steps differently.
    bar->setTextVisible(false);
    return true;
}

void CRWDlg::OnOK() {
    if (job) return;  // a job is running; OK is disabled meanwhile
    job = std::make_shared<RwJob>();
    job->direction = direction;
    job->status = kRwStarting;
    job->cancel = 0;
    job->buffer = document.image;
    SetStatusText(LangString(direction == kRwWrite ? "IDS_PROMPT_WRITE" : "IDS_PROMPT_READ"));
    platform::GetDlgItem(this, platform::IDOK)->setEnabled(false);
    workerStarted = false;
    StartWorker();
    timers.SetTimer(kPollTimer, kPollPeriodMs);
}

bool CRWDlg::StartWorker() {
    workerStarted = worker.Start(job);
    return workerStarted;
}

void CRWDlg::OnCancel() {
    timers.KillTimer(kPollTimer);
    if (job) {
        job->cancel = 1;
        job.reset();
    }
    EndDialog(platform::IDCANCEL);
}

void CRWDlg::OnTimer(int id) {
    if (id != kPollTimer || !job) return;
    if (!workerStarted && !StartWorker()) return;
    const std::int32_t status = job->status.load();
    switch (status) {
    case kRwReading: ShowProgress("IDS_PROMPT_READ"); return;
    case kRwWriting: ShowProgress("IDS_PROMPT_WRITE"); return;
    case kRwNoRadio:
    case kRwReadFailed:
    case kRwWriteFailed:
    case kRwReadComplete:
    case kRwWriteComplete: break;
    default: return;  // still looking for the radio
    }

    // The worker has finished with the working copy.
    timers.KillTimer(kPollTimer);
    const std::shared_ptr<RwJob> finished = std::move(job);
    switch (status) {
    case kRwNoRadio:
        platform::MessageBox(this, LangString("IDS_ERR_PORTCONN"), LangString("IDS_ERROR"),
                             platform::MB_OK | platform::MB_ICONERROR);
        EndDialog(platform::IDCANCEL);
        break;
    case kRwReadFailed:
    case kRwWriteFailed:
        // OK starts over from a fresh copy of the document's image.
        SetStatusText(LangString(status == kRwWriteFailed ? "IDS_ERR_WRITE" : "IDS_ERR_READ"));
        platform::GetDlgItem(this, platform::IDOK)->setEnabled(true);
        break;
    case kRwReadComplete:
        CompleteRead(finished->buffer);
        EndDialog(platform::IDOK);
        break;
    default: EndDialog(platform::IDOK); break;
    }
}

void CRWDlg::ShowProgress(const char* promptKey) {
    const int percent = job->progress.load();
    SetStatusText(LangString(promptKey) + QStringLiteral(" %1%").arg(percent));
    platform::GetDlgItem<QProgressBar>(this, kProgressBar)->setValue(percent * kProgressRange / 100);
}

// The radio's memory becomes the document's image; the path name and the
// band limits stay. The program then shows the channel list of what it read,
// and Save asks for a new file name, so the read never overwrites the file
// the old image came from.
void CRWDlg::CompleteRead(const Image& radioMemory) {
    document.image = radioMemory;
    AppConfig::editingEnabled = true;
    AppConfig::saveAsRequired = true;
    MainFrameCalls* frame = MainFrame();
    if (frame) frame->RebuildNavigationTree();
    document.UpdateAllViews();
    if (frame) {
        frame->HideAllEditors();
        PostOpenEditor(kChannelListEditor);
        frame->RefreshTexts();
    }
}

void CRWDlg::SetStatusText(const QString& text) {
    platform::SetWindowText(platform::GetDlgItem(this, kStatusText), text);
}

void RunReadWriteDialog(QWidget* owner, int direction) {
    CTorviaDoc* document = CurrentDocument();
    if (!document) return;
    CRWDlg dialog(*document, TheRadioLink().worker, owner);
    dialog.direction = direction;
    dialog.DoModal();
}
