/*
 * Follow arms a one-shot timer when it finds unsaved changes, and the timeout calls Write, which
 * asks for the document afresh. Both remove the file when no modified document is there, as the
 * destructor does.
 */
#include "desktop/recovery_keeper.h"

#include "image/recovery_file.h"
#include "image/torvia_doc.h"


RecoveryKeeper::RecoveryKeeper(std::function<const CTorviaDoc*()> document,
                               std::function<void(const QString&)> sayFailure, std::chrono::milliseconds interval)
    : document(std::move(document)), sayFailure(std::move(sayFailure)) {
    timer.setSingleShot(true);
    timer.setInterval(interval);
    connect(&timer, &QTimer::timeout, this, [this] { Write(); });
}

RecoveryKeeper::~RecoveryKeeper() { Remove(); }

std::filesystem::path RecoveryKeeper::File() const {
    return RecoveryFolder() / RecoveryFileOf(platform::ThisProcess());
}

void RecoveryKeeper::Follow() {
    const CTorviaDoc* current = document();
    if (!current || !current->IsModified()) {
        timer.stop();
        Remove();
        return;
    }
    // A running timer is left alone; restarting it at each change would put off the write for as
    // long as the user keeps editing.
    if (!timer.isActive()) timer.start();
}

bool RecoveryKeeper::Write() {
    timer.stop();
    const CTorviaDoc* current = document();
    if (!current || !current->IsModified()) {
        Remove();
        return true;
    }
    std::error_code error;
    if (WriteRecoveryFile(RecoveryFolder(), RecordOfWork(*current, platform::ThisProcess()), error)) return true;
    if (!failureSaid) {
        failureSaid = true;
        sayFailure(QString::fromStdString(RecoveryFolder().string() + ": " + error.message()));
    }
    return false;
}

void RecoveryKeeper::Remove() {
    // Without a folder, File() would be a relative path, and the removal would act in the current
    // directory.
    if (RecoveryFolder().empty()) return;
    std::error_code error;
    std::filesystem::remove(File(), error);
}
