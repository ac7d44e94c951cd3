// The game's window icon "Quorvantis.png" (beside the executable) on X11
// windows, in the three sizes 32, 64 and 128.
#ifndef GAME_LOADERS_QUORVANTIS_WINDOW_ICON_H
#define GAME_LOADERS_QUORVANTIS_WINDOW_ICON_H

#include <vector>

namespace vek {
class IImage;
class IWindow;
}  // namespace vek

namespace quorvantis {

// The "_NET_WM_ICON" elements of an RGBA_32 image: for each size 32, 64
// and 128 whose stretch succeeds, the width, the height and every pixel row
// by row as A << 24 | R << 16 | G << 8 | B.
std::vector<unsigned long> buildWindowIconData(const vek::IImage* p_image);

// Sets the icon on an X11 window that has a native window; silently nothing
// without the file or on other displays.
void setWindowIcon(vek::IWindow* p_window);

}  // namespace quorvantis

#endif
