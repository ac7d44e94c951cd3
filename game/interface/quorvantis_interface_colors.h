// The interface's colours: the six text colours (each names a colour
// material and a band of the lettering atlas) and the fixed colours of the
// heads-up display, menus and screens.
#ifndef GAME_INTERFACE_QUORVANTIS_INTERFACE_COLORS_H
#define GAME_INTERFACE_QUORVANTIS_INTERFACE_COLORS_H

#include "vek_common/graphics/vek_color.h"

#include <cstdint>

namespace quorvantis {

enum TextColorEnum : uint32_t {
    TEXT_COLOR_WHITE = 0,
    TEXT_COLOR_GREY = 1,
    TEXT_COLOR_CYAN = 2,
    TEXT_COLOR_AMBER = 3,
    TEXT_COLOR_GREEN = 4,
    TEXT_COLOR_RED = 5,
};

inline constexpr uint32_t kTextColorCount = 6;

// Indexed by TextColorEnum.
inline const vek::ColorRGBA<float> kTextColors[kTextColorCount] = {
    {0.92f, 0.97f, 1.0f, 1.0f}, {0.58f, 0.67f, 0.72f, 1.0f}, {0.38f, 0.83f, 1.0f, 1.0f},
    {1.0f, 0.69f, 0.25f, 1.0f}, {0.39f, 1.0f, 0.61f, 1.0f},  {1.0f, 0.39f, 0.32f, 1.0f},
};

inline const vek::ColorRGBA<float> kCyan(0.38f, 0.83f, 1.0f, 1.0f);
inline const vek::ColorRGBA<float> kAmber(1.0f, 0.69f, 0.25f, 1.0f);
inline const vek::ColorRGBA<float> kHealthyColor(0.3f, 0.98f, 0.54f, 1.0f);
inline const vek::ColorRGBA<float> kLowHealthColor(1.0f, 0.32f, 0.27f, 1.0f);
inline const vek::ColorRGBA<float> kRedKeyColor(0.97f, 0.38f, 0.37f, 1.0f);
inline const vek::ColorRGBA<float> kBarBackground(0.13f, 0.2f, 0.24f, 1.0f);

// The colour with its alpha replaced.
inline vek::ColorRGBA<float> withAlpha(const vek::ColorRGBA<float>& p_color, float p_alpha)
{
    return vek::ColorRGBA<float>(p_color.r, p_color.g, p_color.b, p_alpha);
}

}  // namespace quorvantis

#endif
