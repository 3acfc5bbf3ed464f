#include "res/dialog_templates.h"

namespace res {
using namespace platform;

namespace {
// The devices present as a list of port numbers; below it, when there is no
// device, what to do; the demo radio's button beside OK and Cancel.
constexpr ControlTemplate kControls[] = {
    {1721, ControlKind::Static, 8, 7, 280, 8, "Choose the port of the programming cable:"},
    {1722, ControlKind::ListBox, 8, 18, 280, 88, ""},
    {1724, ControlKind::Static, 14, 40, 268, 40, ""},
    {1723, ControlKind::PushButton, 8, 114, 80, 15, "Use Demo Radio"},
    {IDOK, ControlKind::PushButton, 160, 114, 60, 15, "OK", ControlStyle::kDefaultButton},
    {IDCANCEL, ControlKind::PushButton, 228, 114, 60, 15, "Cancel"},
};
}  // namespace

const DialogTemplate& PortDialog() {
    static constexpr DialogTemplate dialog{IDD_PORT, 296, 137, "MS Shell Dlg", 8, "Communication Port", kControls};
    return dialog;
}

}  // namespace res
