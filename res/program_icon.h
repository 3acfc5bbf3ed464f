#pragma once
// The program's icon: a hand-held radio on a rounded tile, drawn at the
// sizes title bars, task bars and the About box ask for.

#include <QIcon>

namespace res {

QIcon ProgramIcon();

}  // namespace res
