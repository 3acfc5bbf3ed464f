#include "desktop/recovery_keeper.h"

#include "image/recovery_file.h"
#include "image/torvia_doc.h"

#include <ctime>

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
    if (!timer.isActive()) timer.start();
}

void RecoveryKeeper::Write() {
    const CTorviaDoc* current = document();
    if (!current || !current->IsModified()) return Remove();
    RecoveryRecord record;
    record.owner = platform::ThisProcess();
    record.writtenAt = static_cast<std::int64_t>(std::time(nullptr));
    record.documentPath = current->GetPathName();
    record.readFromRadio = current->readFromRadio;
    record.image = current->image;
    std::error_code error;
    if (WriteRecoveryFile(RecoveryFolder(), record, error) || failureSaid) return;
    failureSaid = true;
    sayFailure(QString::fromStdString(RecoveryFolder().string() + ": " + error.message()));
}

void RecoveryKeeper::Remove() {
    if (RecoveryFolder().empty()) return;
    std::error_code error;
    std::filesystem::remove(File(), error);
}
