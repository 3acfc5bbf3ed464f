/*
 * Lists the serial devices present as numbered ports and stores the one the user picks.
 * RunPortDialogOn first obtains the port's lease, waiting about three seconds at most for a
 * running job, and lends it to the dialog. The first fill of the list probes the devices under
 * that lease, which is then released so that jobs can use the port; a timer refills the list when
 * the devices differ from those shown. ShowEntries keeps rows and `entries` in the same order, and
 * OnOK relies on that to find the chosen port.
 */
#include "desktop/port_dlg.h"

#include "core/app_config.h"
#include "desktop/demo_radio.h"
#include "desktop/link_config.h"
#include "desktop/port_entry_text.h"
#include "editors/apply_lang_to_dialog.h"
#include "editors/editor_frames.h"
#include "editors/lang_display.h"
#include "link/port_probe.h"
#include "link/radio_link.h"
#include "link/serial.h"
#include "platform/ini_file.h"
#include "platform/message_box.h"
#include "platform/tick.h"
#include "res/dialog_templates.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QPushButton>
#include <QTimer>

namespace {

// Long enough for a cancelled job to finish the clone block it is in: a
// read block's answer may take 2 s to arrive.
constexpr std::uint32_t kPortWaitMs = 3000;
constexpr std::chrono::milliseconds kWaitSlice{20};

// The port's lease for the probe, once no job's worker holds it any more.
PortLease AwaitPortForProbe(CSerial& serial) {
    // A free port is leased at once, without the busy cursor.
    PortLease lease = serial.TryReserve(PortUser::kPortProbe);
    if (lease) return lease;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const std::uint32_t start = platform::TickCount();
    // Ends with an empty lease once 3000 ms have passed, so the caller has to test what it gets.
    while (!lease && platform::TickCount() - start < kPortWaitMs) {
        // Windows keep painting; the user cannot start anything meanwhile.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        lease = serial.Reserve(PortUser::kPortProbe, kWaitSlice);
    }
    QApplication::restoreOverrideCursor();
    return lease;
}

}  // namespace

CPortDlg::CPortDlg(CSerial& serial, PortLease& lease, const SerialDeviceSource& devices, QWidget* parent)
    : CDialog(res::PortDialog(), parent), serial(serial), lease(lease), devices(devices) {}

bool CPortDlg::OnInitDialog() {
    ApplyLangToDialog(this, res::IDD_PORT);
    platform::GetDlgItem<QLabel>(this, IDC_NO_DEVICE)->setWordWrap(true);
    platform::GetDlgItem<QLabel>(this, IDC_NO_DEVICE)->setText(LangString("IDS_NO_SERIAL_CABLE"));
    connect(platform::GetDlgItem<QPushButton>(this, IDC_USE_DEMO), &QPushButton::clicked, this,
            [this] { OnUseDemoRadio(); });
    // The lease is still held here, so this first fill probes the devices; later fills must
    // reserve it anew.
    ShowEntries(DevicesWithDemo(devices, TheDemoRadio().DevicePath()));
    lease.Release();
    refreshTimer = new QTimer(this);
    connect(refreshTimer, &QTimer::timeout, this, [this] { Refresh(); });
    refreshTimer->start(kRefreshMs);
    return true;
}

void CPortDlg::Refresh() {
    const std::vector<SerialDevice> present = DevicesWithDemo(devices, TheDemoRadio().DevicePath());
    // Equal lists stop here, since a refill would open the devices again on each tick of the
    // timer.
    if (present == shown) return;
    // A later probe takes the port only while no job holds it.
    if (!lease) lease = serial.TryReserve(PortUser::kPortProbe);
    ShowEntries(present);
    lease.Release();
}

void CPortDlg::ShowEntries(const std::vector<SerialDevice>& present) {
    shown = present;
    const LinkSettings settings = ConfiguredLinkSettings();
    entries = PortEntries(present, ConfiguredPorts());
    auto* list = platform::GetDlgItem<QListWidget>(this, IDC_PORT_LIST);
    // The choice is kept by port number, as rows shift when devices come and go; 0 stands for no
    // choice.
    const int chosenPort = list->currentRow() >= 0 ? list->currentItem()->data(Qt::UserRole).toInt() : 0;
    list->clear();
    for (const PortEntry& entry : entries) {
        // A new port is probed as the device it would name.
        LinkSettings probed = settings;
        probed.ports.Map(entry.port, entry.device.path);
        // Without the lease nothing is probed and the entry counts as openable. The range covers a
        // single port, so front() is its result.
        const bool openable = !lease || ProbePorts(serial, lease, probed, entry.port, entry.port).front();
        const QString text = PortEntryText(entry);
        auto* item = new QListWidgetItem(openable ? text : LangString("IDS_PORT_CLOSED").arg(text));
        item->setData(Qt::UserRole, entry.port);
        if (!openable) item->setFlags(item->flags() & ~Qt::ItemIsEnabled);
        list->addItem(item);
        const int wanted = chosenPort ? chosenPort : AppConfig::commPort;
        // An earlier choice is restored even on a new port. Otherwise the configured port is
        // selected unless its entry is new: with commPort 1 and a new COM1, no row is selected
        // here, and OK alone does not write that mapping.
        if (openable && entry.port == wanted && (chosenPort || !entry.newPort)) list->setCurrentItem(item);
    }
    platform::GetDlgItem(this, IDC_NO_DEVICE)->setVisible(entries.empty());
    platform::GetDlgItem(this, IDC_USE_DEMO)->setVisible(!TheDemoRadio().Running());
}

void CPortDlg::OnUseDemoRadio() {
    DemoRadio& demo = TheDemoRadio();
    std::string problem;
    if (!demo.Start({}, problem)) {
        platform::MessageBox(this, LangString("IDS_DEMO_RADIO_FAILED").arg(QString::fromStdString(problem)),
                             windowTitle(), platform::MB_OK | platform::MB_ICONERROR);
        return;
    }
    MainFrameCalls* frame = MainFrame();
    if (auto* window = frame ? qobject_cast<QMainWindow*>(frame->Window()) : nullptr) demo.Announce(*window);
    // Set before Refresh so that a refill can select the demo's port when nothing was chosen yet.
    // This changes the value in memory; OnOK then finds this port unchanged and does not write
    // CommPort.
    AppConfig::commPort = DemoRadio::kPort;
    Refresh();
}

void CPortDlg::OnOK() {
    // Only an entry the user chose (or the configured one shown chosen)
    // counts: a list the focus merely entered writes nothing.
    const auto* list = platform::GetDlgItem<QListWidget>(this, IDC_PORT_LIST);
    const QList<QListWidgetItem*> chosen = list->selectedItems();
    const int row = chosen.isEmpty() ? -1 : list->row(chosen.front());
    if (row >= 0 && row < static_cast<int>(entries.size())) {
        const PortEntry& entry = entries[static_cast<std::size_t>(row)];
        // Like every settings write of the program, a failure is not
        // reported: the choice still holds for this run.
        std::error_code ignored;
        // Choosing a new port 3 while commPort is 1 writes COM3 to [ports], then CommPort as 3 to
        // [setup].
        const std::string key = "COM" + std::to_string(entry.port);
        if (entry.newPort) {
            platform::WriteProfileText(AppConfig::settingsFile, "ports", key, entry.StoredDevice(), ignored);
        }
        if (entry.port != AppConfig::commPort) {
            AppConfig::commPort = entry.port;
            platform::WriteProfileText(AppConfig::settingsFile, "setup", "CommPort", std::to_string(entry.port),
                                       ignored);
        }
    }
    EndDialog(platform::IDOK);
}

// Whatever MachineSerialDevices returns lives until this full expression ends, so the reference
// stays valid while the dialog runs.
void RunPortDialog(QWidget* owner) { RunPortDialogOn(owner, *MachineSerialDevices()); }

void RunPortDialogOn(QWidget* owner, const SerialDeviceSource& devices) {
    CSerial& serial = TheRadioLink().serial;
    PortLease lease = AwaitPortForProbe(serial);
    if (!lease) {
        platform::MessageBox(owner, LangString("IDS_PORT_BUSY"), LangItem("Resource", res::IDD_PORT),
                             platform::MB_OK | platform::MB_ICONINFORMATION);
        return;
    }
    CPortDlg dialog(serial, lease, devices, owner);
    dialog.DoModal();
}
