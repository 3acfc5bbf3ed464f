#pragma once
// Bitmap 131: the About box's picture, 736 x 551 pixels. The dialog shows
// its top-left part, so the name and the radio sit there.

#include <QImage>

namespace res {

inline constexpr int kAboutPictureWidth = 736;
inline constexpr int kAboutPictureHeight = 551;

QImage AboutPicture();

}  // namespace res
