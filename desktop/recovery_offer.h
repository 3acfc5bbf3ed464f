#pragma once
// At start, the unsaved work of every Torvia that ended without saving it
// (a crash, a kill, a power cut) is offered in one list: Recover opens the
// chosen piece as a modified document that belongs to its original file,
// Discard removes a piece, Later keeps the rest for the next start. A
// recovery file another program is offering at the same time is left to
// it; damaged ones are said, in one message, with their paths and kept
// aside for the user.

#include <functional>

class QWidget;
struct RecoveryRecord;

// The questions are parented by `owner`; `take` makes a piece of work the
// document and says whether it is kept for recovery again.
void OfferLeftWork(QWidget* owner, const std::function<bool(const RecoveryRecord&)>& take);
