#pragma once
// Alt+Down and Alt+Up open and close a list, as everywhere on the desktop,
// while a list has the focus or its drop-down is open: there they are no
// shortcut of a command (Move Down, Move Up), which they are elsewhere.

#include <QObject>

class ListKeysFirst : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
