#pragma once
// The channel name edit: any text; the owning view keeps it within the
// name's byte limit.

#include "editors/in_place_line_edit.h"

class CHyEdit : public InPlaceLineEdit {
public:
    using InPlaceLineEdit::InPlaceLineEdit;
};
