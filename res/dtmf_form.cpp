/*
 * Describes the DTMF form as a table fixed at compile time, one row per control with its number,
 * kind, position, size, text and optional style. The table only says where controls stand and how
 * they start out; the lists and edits carry no values here. The in-place code editor starts hidden
 * and disabled, so it takes no input until it is shown and enabled.
 */
#include "res/dtmf_form.h"

namespace res {
using namespace platform;

namespace {
// Shared by the in-place code editor and the local ID edit, so both treat letters alike.
constexpr unsigned kCodeEdit = ControlStyle::kUpperCase;

// The code list on the left; the options, each label left of its control,
// on the right.
constexpr ControlTemplate kControls[] = {
    {IDC_DTMF_CODE_GROUP, ControlKind::GroupBox, 5, 5, 150, 204, "DTMF Encode System"},
    {IDC_DTMF_CODE_GRID, ControlKind::Grid, 13, 20, 134, 183, ""},
    {IDC_DTMF_CODE_EDITOR, ControlKind::Edit, 89, 2, 34, 12, "",
     kCodeEdit | ControlStyle::kHidden | ControlStyle::kDisabled},
    {kNoControlId, ControlKind::GroupBox, 165, 5, 225, 136, ""},
    {IDC_DTMF_LOCAL_ID_LABEL, ControlKind::Static, 172, 20, 110, 8, "本机ID码"},
    {IDC_DTMF_LOCAL_ID, ControlKind::Edit, 285, 18, 100, 12, "", kCodeEdit},
    {IDC_DTMF_PTT_PRESS_LABEL, ControlKind::Static, 172, 40, 110, 8, "PTT按下时发送"},
    {IDC_DTMF_PTT_PRESS, ControlKind::DropDownList, 285, 38, 50, 90, ""},
    {IDC_DTMF_PTT_RELEASE_LABEL, ControlKind::Static, 172, 60, 110, 8, "PTT松开时发送"},
    {IDC_DTMF_PTT_RELEASE, ControlKind::DropDownList, 285, 58, 50, 90, ""},
    {IDC_DTMF_DURATION_LABEL, ControlKind::Static, 172, 80, 110, 8, "Digit Duration [ms]"},
    {IDC_DTMF_DURATION, ControlKind::Edit, 285, 77, 50, 14, ""},
    {IDC_DTMF_DURATION_SPIN, ControlKind::UpDown, 339, 77, 11, 14, ""},
    {IDC_DTMF_INTERVAL_LABEL, ControlKind::Static, 172, 100, 110, 8, "Digit Interval Duration [ms]"},
    {IDC_DTMF_INTERVAL, ControlKind::Edit, 285, 97, 50, 14, ""},
    {IDC_DTMF_INTERVAL_SPIN, ControlKind::UpDown, 339, 97, 11, 14, ""},
    {IDC_DTMF_GROUP_CALL_LABEL, ControlKind::Static, 172, 119, 110, 8, "群呼码"},
    {IDC_DTMF_GROUP_CALL, ControlKind::DropDownList, 286, 117, 50, 90, ""},
    {IDC_DTMF_DEFAULT, ControlKind::PushButton, 191, 168, 70, 14, "默认"},
    {IDC_DTMF_CLOSE, ControlKind::PushButton, 302, 168, 70, 14, "关闭"},
};
}  // namespace

// Each call returns the same static object, so the reference stays valid for the run. The form's
// size leaves 5 units right of the options box (165 + 225 = 390 of 395) and 8 below the code box
// (5 + 204 = 209 of 217).
const DialogTemplate& DtmfForm() {
    static constexpr DialogTemplate dialog{IDD_DTMF_FORM, 395, 217, "MS Shell Dlg", 8, "", kControls};
    return dialog;
}

}  // namespace res
