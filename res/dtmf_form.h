#pragma once
// The control numbers of the DTMF form (dialog 270): the code list with its
// in-place editor on the left, the radio's ID and the DTMF options on the
// right, and the two buttons below them.

#include "res/dialog_templates.h"

namespace res {

inline constexpr int IDC_DTMF_CODE_GROUP = 2900;
inline constexpr int IDC_DTMF_CODE_GRID = 2901;
inline constexpr int IDC_DTMF_CODE_EDITOR = 2902;
inline constexpr int IDC_DTMF_DURATION_LABEL = 2906;
inline constexpr int IDC_DTMF_DURATION = 2907;
inline constexpr int IDC_DTMF_DURATION_SPIN = 2908;
inline constexpr int IDC_DTMF_INTERVAL_LABEL = 2909;
inline constexpr int IDC_DTMF_INTERVAL = 2910;
inline constexpr int IDC_DTMF_INTERVAL_SPIN = 2911;
inline constexpr int IDC_DTMF_PTT_PRESS_LABEL = 2924;
inline constexpr int IDC_DTMF_PTT_PRESS = 2925;
inline constexpr int IDC_DTMF_LOCAL_ID_LABEL = 2926;
inline constexpr int IDC_DTMF_LOCAL_ID = 2927;
inline constexpr int IDC_DTMF_PTT_RELEASE_LABEL = 2928;
inline constexpr int IDC_DTMF_PTT_RELEASE = 2929;
inline constexpr int IDC_DTMF_GROUP_CALL_LABEL = 2930;
inline constexpr int IDC_DTMF_GROUP_CALL = 2931;
inline constexpr int IDC_DTMF_DEFAULT = 1901;
inline constexpr int IDC_DTMF_CLOSE = 1902;

}  // namespace res
