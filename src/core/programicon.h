#pragma once
// The program's icon: an open book on a teal tile with a speech bubble,
// painted at whatever size is asked for, so every size is sharp. The same
// painting gives the windows' icon and the installed icon files
// (tools/icon writes them at build time).
#include <QIcon>
#include <QImage>

namespace tamsel {

// The icon painted at size x size pixels (transparent outside the tile).
QImage paintProgramIcon(int size);

// The icon for windows: each size is painted when the desktop first asks for it.
QIcon programIcon();

// The sizes of the installed icon files (hicolor theme folders "<n>x<n>").
inline constexpr int kProgramIconSizes[] = {16, 24, 32, 48, 64, 128, 256, 512};

}  // namespace tamsel
