#include "desktop/recovery_offer.h"

#include "core/app_config.h"
#include "desktop/recovery_dlg.h"
#include "editors/lang_display.h"
#include "image/recovery_file.h"
#include "platform/file_lock.h"
#include "platform/message_box.h"
#include "platform/modal_seam.h"

#include <QFile>

#include <list>

namespace {

namespace fs = std::filesystem;

QString Quoted(const fs::path& path) { return u'"' + QFile::decodeName(path.c_str()) + u'"'; }

// A damaged file is moved out of the way, so that it is said once, and
// kept for the user. Says where it went.
QString SetAside(const LeftRecovery& left) {
    fs::path kept = left.path;
    kept += ".damaged";
    std::error_code error;
    fs::rename(left.path, kept, error);
    if (error) kept = left.path;
    return LangString("IDS_RECOVERY_DAMAGED")
        .arg(Quoted(left.path), QString::fromStdString(left.error.message()), Quoted(kept));
}

}  // namespace

void OfferLeftWork(QWidget* owner, const std::function<bool(const RecoveryRecord&)>& take) {
    // Each piece stays locked while it is offered: another program starting
    // meanwhile leaves it to this one.
    std::list<platform::FileLock> locks;
    std::vector<LeftRecovery> offered;
    QStringList damaged;
    for (LeftRecovery& left : FindLeftRecoveries(RecoveryFolder())) {
        std::error_code busy;
        locks.emplace_back(left.path, std::chrono::milliseconds(0), busy);
        std::error_code gone;
        if (busy || !fs::exists(left.path, gone)) continue;  // another program took it first
        if (left.error) {
            damaged << SetAside(left);
        } else {
            offered.push_back(std::move(left));
        }
    }
    if (!damaged.isEmpty()) {
        platform::MessageBox(owner, damaged.join(QStringLiteral("\n\n")), LangText(AppConfig::title),
                             platform::MB_OK | platform::MB_ICONEXCLAMATION);
    }
    if (offered.empty()) return;
    CRecoveryDlg offer(std::move(offered), take, owner);
    platform::ExecModal(offer);
}
