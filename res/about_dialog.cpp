#include "res/dialog_templates.h"

namespace res {
using namespace platform;

namespace {
// The picture fills the dialog; only the version text sits on it.
constexpr ControlTemplate kControls[] = {
    {1120, ControlKind::Static, 145, 86, 55, 8, "Version"},
};
}  // namespace

const DialogTemplate& AboutDialog() {
    static constexpr DialogTemplate dialog{IDD_ABOUTBOX, 218, 114, "MS Shell Dlg", 8, "关于 Torvia", kControls};
    return dialog;
}

}  // namespace res
