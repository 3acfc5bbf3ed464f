#include "res/dialog_templates.h"

namespace res {
using namespace platform;

namespace {
// COM1..COM20 as buttons 1701..1720: five columns of four ports.
constexpr int kColumnX[] = {13, 55, 97, 139, 181};
constexpr int kRowY[] = {19, 42, 66, 91};
constexpr const char* kPortNames[] = {"COM1",  "COM2",  "COM3",  "COM4",  "COM5",  "COM6",  "COM7",
                                      "COM8",  "COM9",  "COM10", "COM11", "COM12", "COM13", "COM14",
                                      "COM15", "COM16", "COM17", "COM18", "COM19", "COM20"};

constexpr ControlTemplate PortButton(int port) {
    return {1700 + port, ControlKind::RadioButton, kColumnX[(port - 1) / 4], kRowY[(port - 1) % 4], 40,
            10,          kPortNames[port - 1]};
}

constexpr ControlTemplate kControls[] = {
    {IDOK, ControlKind::PushButton, 51, 120, 40, 15, "OK", ControlStyle::kDefaultButton},
    {IDCANCEL, ControlKind::PushButton, 125, 120, 40, 15, "Cancel"},
    {kNoControlId, ControlKind::GroupBox, 8, 7, 223, 101, ""},
    PortButton(1),
    PortButton(2),
    PortButton(3),
    PortButton(4),
    PortButton(5),
    PortButton(6),
    PortButton(7),
    PortButton(8),
    PortButton(9),
    PortButton(10),
    PortButton(11),
    PortButton(12),
    PortButton(13),
    PortButton(14),
    PortButton(15),
    PortButton(16),
    PortButton(17),
    PortButton(18),
    PortButton(19),
    PortButton(20),
};
}  // namespace

const DialogTemplate& PortDialog() {
    static constexpr DialogTemplate dialog{IDD_PORT, 238, 144, "MS Shell Dlg", 8, "Communication Port", kControls};
    return dialog;
}

}  // namespace res
