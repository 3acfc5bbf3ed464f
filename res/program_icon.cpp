/*
 * Gathers the two embedded pictures into one icon, so Qt can choose by size.
 */
#include "res/program_icon.h"

namespace res {

QIcon ProgramIcon() {
    QIcon icon;
    for (const char* picture : {":/icons/torvia-48.png", ":/icons/torvia-256.png"}) {
        icon.addFile(QString::fromLatin1(picture));
    }
    return icon;
}

}  // namespace res
