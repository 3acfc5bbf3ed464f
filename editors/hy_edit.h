#pragma once
// The channel name edit: any text; the owning view keeps it within the
// name's byte limit.

#include "editors/in_place_control.h"

#include <QLineEdit>

class CHyEdit : public InPlaceControl<QLineEdit> {
public:
    using InPlaceControl<QLineEdit>::InPlaceControl;

protected:
    void HandOnFocus(bool) override { FocusToTargetOrNext(); }
};
