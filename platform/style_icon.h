#pragma once
// The standard icons of the toolbar and menus, found as the style finds
// them: the icon theme's icon of the picture's name when the theme has one,
// else the style's own picture. Of the style's pictures only the one drawn
// is decoded: the small one at the toolbar and menu sizes, every size only
// when a larger picture is asked for (a screen of twice the density). Drawn
// at any size, the icon looks as the style's own does.

#include <QIcon>
#include <QStyle>

namespace platform {

QIcon StyleIcon(const QStyle& style, QStyle::StandardPixmap picture);

}  // namespace platform
