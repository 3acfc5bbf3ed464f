#pragma once
// The program's icon: a hand-held radio with its programming cable, drawn as
// res/icons/torvia.svg and kept in 48 and 256 pixel pictures. The windows
// show it; the installed program's menu entry uses the same files.

#include <QIcon>

namespace res {

QIcon ProgramIcon();

}  // namespace res
