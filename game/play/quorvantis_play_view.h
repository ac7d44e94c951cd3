// What the camera sees: the frame's visibility flood over the level grid
// from the eye, and the map's explored cells around the player.
#ifndef GAME_PLAY_QUORVANTIS_PLAY_VIEW_H
#define GAME_PLAY_QUORVANTIS_PLAY_VIEW_H

#include "vek_common/math/vek_matrix4x4.h"
#include "vek_common/math/vek_vector3.h"

#include "game/level/quorvantis_gld_format.h"

#include <array>
#include <cstdint>

class GLDLevel;

namespace quorvantis {

struct LevelVisibility;

// The map's explored cells: bit k % 64 of word k / 64 for cell k.
using ExploredCells = std::array<uint64_t, GLD_GRID_CELLS / 64>;

// The six frustum planes (left, right, bottom, top, near, far) of
// projection x view, unnormalised, a point inside at a.x + b.y + c.z + d >= 0.
void computeViewFrustum(const vek::Matrix4x4<double>& p_projection, const vek::Matrix4x4<double>& p_view,
                        double p_planes[24]);

// A new generation; the flood from the eye's cell in the four directions
// when the eye is on the map between its block's floor and ceiling, else
// the visibility is invalid.
void updateLevelVisibility(LevelVisibility& p_visibility, const GLDLevel& p_level, const vek::Vector3<float>& p_eye,
                           const vek::Matrix4x4<double>& p_projection, const vek::Matrix4x4<double>& p_view);

// The player's cell and, with a valid visibility, the visible cells whose
// centres lie within 5 of the player.
void markExploredCells(ExploredCells& p_explored, const LevelVisibility& p_visibility,
                       const vek::Vector3<float>& p_position);

}  // namespace quorvantis

#endif
