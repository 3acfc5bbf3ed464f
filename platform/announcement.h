#pragma once
// What a screen reader should say of itself, without the focus moving: the
// result of a command, a step of a long job, a count found.

#include <QString>

class QObject;
class QWidget;

namespace platform {

// Says `text` once through the screen reader, on behalf of `window` (or the
// window that holds it), when the work of the current key or click is done;
// the texts said during one piece of work are said together.
void Announce(QWidget& window, const QString& text);

// Every list box of the program tells its value as its description, which
// a screen reader speaks with the list's name when the focus comes to it,
// and says each value the user chooses; for as long as `owner` lives.
void SpeakListValues(QObject& owner);

}  // namespace platform
