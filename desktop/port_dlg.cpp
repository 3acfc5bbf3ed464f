#include "desktop/port_dlg.h"

#include "core/app_config.h"
#include "desktop/link_config.h"
#include "editors/apply_lang_to_dialog.h"
#include "editors/lang_display.h"
#include "link/port_probe.h"
#include "link/radio_link.h"
#include "link/serial.h"
#include "platform/ini_file.h"
#include "platform/message_box.h"
#include "platform/tick.h"
#include "res/dialog_templates.h"

#include <QApplication>
#include <QRadioButton>

namespace {

// Long enough for a cancelled job to finish the clone block it is in: a
// read block's answer may take 2 s to arrive.
constexpr std::uint32_t kPortWaitMs = 3000;
constexpr std::chrono::milliseconds kWaitSlice{20};

QRadioButton* PortButton(const QWidget* dialog, int port) {
    return platform::GetDlgItem<QRadioButton>(dialog, CPortDlg::kFirstButton + port);
}

// The port's lease for the probe, once no job's worker holds it any more.
PortLease AwaitPortForProbe(CSerial& serial) {
    PortLease lease = serial.TryReserve(PortUser::kPortProbe);
    if (lease) return lease;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const std::uint32_t start = platform::TickCount();
    while (!lease && platform::TickCount() - start < kPortWaitMs) {
        // Windows keep painting; the user cannot start anything meanwhile.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        lease = serial.Reserve(PortUser::kPortProbe, kWaitSlice);
    }
    QApplication::restoreOverrideCursor();
    return lease;
}

}  // namespace

CPortDlg::CPortDlg(CSerial& serial, PortLease& lease, QWidget* parent)
    : CDialog(res::PortDialog(), parent), serial(serial), lease(lease) {}

bool CPortDlg::OnInitDialog() {
    ApplyLangToDialog(this, 130);
    const LinkSettings settings = ConfiguredLinkSettings();
    const std::vector<bool> openable = ProbePorts(serial, lease, settings, kFirstPort, kLastPort);
    lease.Release();
    for (int port = kFirstPort; port <= kLastPort; ++port) {
        QRadioButton* button = PortButton(this, port);
        // "COM3" says little on Linux: the device says which cable it is.
        button->setToolTip(QString::fromStdString(settings.ports.DevicePath(port)));
        if (openable[port - kFirstPort]) {
            button->setChecked(port == AppConfig::commPort);
        } else {
            button->setEnabled(false);
        }
    }
    return true;
}

void CPortDlg::OnOK() {
    for (int port = kFirstPort; port <= kLastPort; ++port) {
        if (!PortButton(this, port)->isChecked()) continue;
        if (port != AppConfig::commPort) {
            AppConfig::commPort = port;
            // Like every settings write of the program, a failure is not
            // reported: the new port still holds for this run.
            std::error_code ignored;
            platform::WriteProfileText(AppConfig::settingsFile, "setup", "CommPort", std::to_string(port), ignored);
        }
        break;
    }
    EndDialog(platform::IDOK);
}

void RunPortDialog(QWidget* owner) {
    CSerial& serial = TheRadioLink().serial;
    PortLease lease = AwaitPortForProbe(serial);
    if (!lease) {
        platform::MessageBox(owner, LangString("IDS_PORT_BUSY"), LangItem("Resource", 130),
                             platform::MB_OK | platform::MB_ICONINFORMATION);
        return;
    }
    CPortDlg dialog(serial, lease, owner);
    dialog.DoModal();
}
