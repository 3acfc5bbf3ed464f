#pragma once
// Stands in for the framework's dialog-template resources: a dialog or form
// kept as data -- its number, size in dialog units, font and built-in caption,
// and its controls in creation order, each with its control number, kind,
// rectangle in dialog units, built-in caption and style flags. The builder in
// dialog_builder.h turns a template into widgets.

#include <span>

namespace platform {

// Control numbers of unnamed static texts and group boxes.
inline constexpr int kNoControlId = -1;
// The standard push buttons.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;

enum class ControlKind {
    Static,    // label
    GroupBox,  // frame with a title; a sibling of the controls it frames
    PushButton,
    CheckBox,
    RadioButton,    // automatic radio buttons; one group per parent
    Edit,           // single-line edit
    DropDownCombo,  // combo box that accepts typing; cy includes the drop-down list
    DropDownList,   // combo box without typing; cy includes the drop-down list
    ProgressBar,
    UpDown,   // spin arrows attached to the control created just before it
    Grid,     // the cell grid; a blank frame unless the window supplies its grid
    ListBox,  // a list of text lines to read and choose from
};

namespace ControlStyle {
inline constexpr unsigned kHidden = 1u << 0;
inline constexpr unsigned kDisabled = 1u << 1;
inline constexpr unsigned kDefaultButton = 1u << 2;  // the button Enter presses
inline constexpr unsigned kUpperCase = 1u << 3;      // edit: letters typed become capitals
inline constexpr unsigned kCentered = 1u << 4;       // static: text centred
inline constexpr unsigned kRightAligned = 1u << 5;   // static: text right-aligned
}  // namespace ControlStyle

struct ControlTemplate {
    int id;
    ControlKind kind;
    int x, y, cx, cy;     // dialog units
    const char* caption;  // built-in caption, UTF-8
    unsigned style = 0;
    // In a form that shows data: the path of the value the control shows
    // and edits ("settings.squelchLevel"); nullptr for none.
    const char* field = nullptr;
};

// `control` as the one that shows the value at `path`.
constexpr ControlTemplate Shows(ControlTemplate control, const char* path) {
    control.field = path;
    return control;
}

struct DialogTemplate {
    int id;
    int cx, cy;  // dialog units
    const char* fontName;
    int pointSize;
    const char* caption;  // built-in caption, UTF-8
    std::span<const ControlTemplate> controls;
};

}  // namespace platform
