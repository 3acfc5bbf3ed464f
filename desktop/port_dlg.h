#pragma once
// The Communication Port dialog: COM1 to COM20 as radio buttons, those that
// cannot be opened right now disabled, the current `commPort` checked, each
// button's device as its tooltip. A changed choice becomes `commPort` and is
// written to the settings file; an unchanged one writes nothing.
//
// Probing opens every port, so it needs the port's lease: the dialog is
// handed the lease and gives it back once the probe is done.

#include "platform/dialog.h"

class CSerial;
class PortLease;

class CPortDlg : public platform::CDialog {
    Q_OBJECT
public:
    static constexpr int kFirstPort = 1;
    static constexpr int kLastPort = 20;
    static constexpr int kFirstButton = 1700;  // button 1700 + n is port n

    CPortDlg(CSerial& serial, PortLease& lease, QWidget* parent = nullptr);

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    CSerial& serial;
    PortLease& lease;
};

// The Communication Port command. A read or write that was cancelled may
// still be finishing its clone block on the port: the command waits for it
// with a busy cursor, and if it takes too long tells the user why the
// dialog cannot open yet.
void RunPortDialog(QWidget* owner);
