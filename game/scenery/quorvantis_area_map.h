// The area map of play: the explored part of the level's cell grid around
// the player (floors, walls, doors, steps, openings into unexplored cells)
// and the player's arrow. GameInterface::drawAreaMap draws its frame, title
// and legend around drawLevelMap.
#ifndef GAME_SCENERY_QUORVANTIS_AREA_MAP_H
#define GAME_SCENERY_QUORVANTIS_AREA_MAP_H

#include "game/level/quorvantis_gld_format.h"
#include "vek_common/geometry/vek_rect.h"
#include "vek_common/graphics/vek_color.h"
#include "vek_common/math/vek_vector3.h"

#include <cstdint>

namespace vek {
class IGraphicsContext;
}  // namespace vek

class GLDLevel;

namespace quorvantis {

// The explored-cell set: bit k % 64 of word k / 64 for cell k = row * 128 +
// column.
inline constexpr uint32_t kExploredCellWords = GLD_GRID_CELLS / 64;

inline bool isCellExplored(const uint64_t* p_explored, uint32_t p_cell)
{
    return p_cell < GLD_GRID_CELLS && ((p_explored[p_cell / 64] >> (p_cell % 64)) & 1u) != 0;
}

inline void markCellExplored(uint64_t* p_explored, uint32_t p_cell)
{
    if (p_cell < GLD_GRID_CELLS) {
        p_explored[p_cell / 64] |= uint64_t(1) << (p_cell % 64);
    }
}

inline const vek::ColorRGBA<float> kMapBackgroundColor(0.019f, 0.027f, 0.036f, 1.0f);
inline const vek::ColorRGBA<float> kMapFloorColor(0.22f, 0.28f, 0.29f, 1.0f);
inline const vek::ColorRGBA<float> kMapWallColor(0.88f, 0.94f, 0.95f, 1.0f);
inline const vek::ColorRGBA<float> kMapDoorColor(1.0f, 0.72f, 0.28f, 1.0f);
inline const vek::ColorRGBA<float> kMapStepColor(0.46f, 0.58f, 0.6f, 1.0f);
inline const vek::ColorRGBA<float> kMapOpeningColor(0.31f, 0.73f, 0.8f, 1.0f);
inline const vek::ColorRGBA<float> kMapArrowColor(1.0f, 0.74f, 0.29f, 1.0f);

// The cells in view around the player (always at the centre of p_rect, in
// pixels) and the arrow of heading p_yaw (degrees; 0 points up the map),
// cells of 18 * p_scale pixels. Every rectangle is cut to p_rect. Without a
// grid only the background and the arrow.
void drawLevelMap(const uint64_t* p_explored, vek::IGraphicsContext* p_context, const GLDLevel& p_level,
                  const vek::Vector3<float>& p_position, const vek::Rect<float>& p_rect, float p_yaw, float p_scale);

}  // namespace quorvantis

#endif
