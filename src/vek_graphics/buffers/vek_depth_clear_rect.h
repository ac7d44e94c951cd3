// The pixel rectangle of a recorded 3D depth clear, the same on every
// device: a rectangle in normalised device coordinates of the viewport (x
// and y from -1, width and height as extents in the same units) converted to
// pixels and clipped to the scissor.
#ifndef VEK_GRAPHICS_BUFFERS_VEK_DEPTH_CLEAR_RECT_H
#define VEK_GRAPHICS_BUFFERS_VEK_DEPTH_CLEAR_RECT_H

#include "vek_common/base/vek_types.h"
#include "vek_common/geometry/vek_rect.h"

namespace vek {

// False (p_pixels untouched) when nothing of the rectangle is left. Each
// coordinate is truncated toward zero, pinned to the int range (NaN gives
// 0), and the sums are taken in 64 bits, so no conversion overflows.
bool_t vek_depthClearPixelRect(const Rect<float>& p_rect, const Rect<int>& p_viewport, const Rect<int>& p_scissor,
                               Rect<int>& p_pixels);

}  // namespace vek

#endif
