// The virtual canvas of the interface screens (1280 x 720 units, mapped to
// the view by each screen's layout) and shorthands for its figures.
#ifndef GAME_INTERFACE_QUORVANTIS_CANVAS_H
#define GAME_INTERFACE_QUORVANTIS_CANVAS_H

#include "vek_common/geometry/vek_geometry_enums.h"
#include "vek_common/geometry/vek_rect.h"
#include "vek_common/math/vek_vector2.h"

namespace quorvantis {

inline constexpr float kCanvasWidth = 1280.0f;
inline constexpr float kCanvasHeight = 720.0f;

// The skew of a line drawn straight from its start to its end: with a
// smaller one a device may draw the connector the skew describes, a
// horizontal, a slanted and a horizontal part.
inline constexpr double kStraightLineSkew = 100.0;

inline constexpr vek::HorizontalPlacementEnum kPlaceLeft = vek::VEK_HORIZONTAL_PLACEMENT_LEFT;
inline constexpr vek::HorizontalPlacementEnum kPlaceRight = vek::VEK_HORIZONTAL_PLACEMENT_RIGHT;
inline constexpr vek::HorizontalPlacementEnum kPlaceCenter = vek::VEK_HORIZONTAL_PLACEMENT_CENTER;

inline vek::Rect<float> rect(float p_x, float p_y, float p_width, float p_height)
{
    return vek::Rect<float>(p_x, p_y, p_width, p_height);
}

inline vek::Vector2<float> point(float p_x, float p_y)
{
    return vek::Vector2<float>(p_x, p_y);
}

}  // namespace quorvantis

#endif
