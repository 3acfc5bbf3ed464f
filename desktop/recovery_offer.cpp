#include "desktop/recovery_offer.h"

#include "core/app_config.h"
#include "editors/lang_display.h"
#include "image/recovery_file.h"
#include "platform/dialog_template.h"
#include "platform/file_lock.h"
#include "platform/message_box.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

namespace {

namespace fs = std::filesystem;

QString Quoted(const fs::path& path) { return u'"' + QFile::decodeName(path.c_str()) + u'"'; }

// "club.data", or what the title bar calls a document without a file.
QString WorkName(const RecoveryRecord& record) {
    if (record.readFromRadio) return LangString("IDS_FROM_RADIO");
    if (record.documentPath.empty()) return LangString("IDS_UNTITLED");
    return QFileInfo(QFile::decodeName(record.documentPath.c_str())).fileName();
}

// A damaged file is moved out of the way, so that it is said once, and
// kept for the user.
void SayDamaged(QWidget* owner, const LeftRecovery& left) {
    fs::path kept = left.path;
    kept += ".damaged";
    std::error_code error;
    fs::rename(left.path, kept, error);
    if (error) kept = left.path;
    platform::MessageBox(owner,
                         LangString("IDS_RECOVERY_DAMAGED")
                             .arg(Quoted(left.path), QString::fromStdString(left.error.message()), Quoted(kept)),
                         LangText(AppConfig::title), platform::MB_OK | platform::MB_ICONEXCLAMATION);
}

}  // namespace

void OfferLeftWork(QWidget* owner, const std::function<bool(const RecoveryRecord&)>& take) {
    bool recovered = false;
    for (const LeftRecovery& left : FindLeftRecoveries(RecoveryFolder())) {
        std::error_code busy;
        const platform::FileLock lock(left.path, std::chrono::milliseconds(0), busy);
        std::error_code gone;
        if (busy || !fs::exists(left.path, gone)) continue;  // another program took it first
        if (left.error) {
            SayDamaged(owner, left);
            continue;
        }
        // One document at a time: more work waits for the next start.
        if (recovered) continue;
        const QLocale locale(LangString("IDS_PRINT_LOCALE"));
        const QString when = locale.toString(QDateTime::fromSecsSinceEpoch(left.record.writtenAt), "d MMM HH:mm");
        const int answer = platform::MessageBox(
            owner, LangString("IDS_RECOVER_WORK").arg(WorkName(left.record), when), LangText(AppConfig::title),
            platform::MB_YESNOCANCEL | platform::MB_ICONQUESTION,
            {LangString("IDS_BUTTON_RECOVER"), LangString("IDS_BUTTON_DISCARD"), LangString("IDS_BUTTON_LATER")});
        if (answer == platform::IDCANCEL) continue;
        // Recovered work is in this program's recovery file before the old
        // one goes: a second crash a moment later loses nothing. Where it
        // cannot be kept, the old file stays for the next start.
        const bool kept = answer != platform::IDYES || take(left.record);
        recovered = recovered || answer == platform::IDYES;
        if (!kept) continue;
        std::error_code removal;
        fs::remove(left.path, removal);
    }
}
