#pragma once
// The Communication Port dialog: every serial device present as the port
// number that stands for it ("COM1 — Prolific ... (/dev/ttyUSB0)"), the
// configured `commPort` chosen, a device that cannot be opened right now
// greyed. The list follows devices coming and going while it is open. A
// device that no port number stood for gets the first free one, and
// choosing it names it in the settings file's [ports] section by its stable
// by-id name; a changed choice becomes `commPort` and is written too, an
// unchanged one writes nothing. With no device at all the dialog says so and
// offers the demo radio.
//
// Probing opens each device, so it needs the port's lease: the dialog is
// handed the lease, gives it back once the first probe is done, and takes it
// again for a later one only when no job holds it.

#include "link/port_entries.h"
#include "platform/dialog.h"

#include <vector>

class CSerial;
class PortLease;
class QTimer;

class CPortDlg : public platform::CDialog {
    Q_OBJECT
public:
    static constexpr int IDC_PORT_LIST = 1722;
    static constexpr int IDC_USE_DEMO = 1723;
    static constexpr int IDC_NO_DEVICE = 1724;
    // How often the list looks for devices that came or went.
    static constexpr int kRefreshMs = 1000;

    CPortDlg(CSerial& serial, PortLease& lease, const SerialDeviceSource& devices, QWidget* parent = nullptr);

    // The entries the list shows, in its order.
    const std::vector<PortEntry>& Entries() const { return entries; }
    // Looks for devices again; the list changes only when they did.
    void Refresh();

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void ShowEntries(const std::vector<SerialDevice>& present);
    void OnUseDemoRadio();

    CSerial& serial;
    PortLease& lease;
    const SerialDeviceSource& devices;
    std::vector<SerialDevice> shown;
    std::vector<PortEntry> entries;
    QTimer* refreshTimer = nullptr;
};

// The Communication Port command. A read or write that was cancelled may
// still be finishing its clone block on the port: the command waits for it
// with a busy cursor, and if it takes too long tells the user why the
// dialog cannot open yet.
void RunPortDialog(QWidget* owner);
// The same with the devices of `devices` in place of the machine's.
void RunPortDialogOn(QWidget* owner, const SerialDeviceSource& devices);
