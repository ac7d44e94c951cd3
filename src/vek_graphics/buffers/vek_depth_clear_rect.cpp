/*
 * Maps a clear rectangle from viewport units to pixels, then intersects it with the scissor by
 * taking the larger near edges and the smaller far edges.
 */
#include "vek_graphics/buffers/vek_depth_clear_rect.h"

#include <cmath>
#include <cstdint>

namespace vek {

namespace {

int64_t depthClearPixel(float p_value)
{
    // NaN differs from itself. It is caught first because it would fail both range tests below and
    // reach the integer cast.
    if (!(p_value == p_value)) {
        return 0;
    }
    // As a float this bound rounds to 2147483648, so a smaller value fits the int range.
    if (p_value >= 2147483647.0f) {
        return INT32_MAX;
    }
    if (p_value <= -2147483648.0f) {
        return INT32_MIN;
    }
    return int64_t(std::trunc(p_value));
}

}  // namespace

bool_t vek_depthClearPixelRect(const Rect<float>& p_rect, const Rect<int>& p_viewport, const Rect<int>& p_scissor,
                               Rect<int>& p_pixels)
{
    const Rect<int>& v = p_viewport;
    const Rect<int>& s = p_scissor;
    // With a viewport at 0 and 800 wide, x -0.5 gives 200 and width 1 gives 400.
    const int64_t x = depthClearPixel((p_rect.x + 1.0f) * float(v.width) * 0.5f + float(v.x));
    const int64_t y = depthClearPixel((p_rect.y + 1.0f) * float(v.height) * 0.5f + float(v.y));
    const int64_t w = depthClearPixel(0.5f * p_rect.width * float(v.width));
    const int64_t h = depthClearPixel(0.5f * p_rect.height * float(v.height));
    const int64_t left = x > s.x ? x : int64_t(s.x);
    const int64_t top = y > s.y ? y : int64_t(s.y);
    const int64_t scissorRight = int64_t(s.x) + s.width;
    const int64_t scissorBottom = int64_t(s.y) + s.height;
    const int64_t right = scissorRight < x + w ? scissorRight : x + w;
    const int64_t bottom = scissorBottom < y + h ? scissorBottom : y + h;
    if (right - left <= 0 || bottom - top <= 0) {
        return 0;
    }
    p_pixels = Rect<int>(int(left), int(top), int(right - left), int(bottom - top));
    return 1;
}

}  // namespace vek
