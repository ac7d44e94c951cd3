// The enemies' and bolts' questions to the level grid: how far a segment
// gets, whether a body can take a step, how far each cell is from the
// player, and where a segment enters a box.
#ifndef GAME_ENEMIES_QUORVANTIS_ENEMY_NAVIGATION_H
#define GAME_ENEMIES_QUORVANTIS_ENEMY_NAVIGATION_H

#include "game/level/quorvantis_gld_level.h"
#include "vek_common/math/vek_vector3.h"

#include <cstdint>

namespace quorvantis {

// What a trace saw on its way, for a body of m_bodyHeight.
struct SightRecord {
    float m_bodyHeight = 0.0f;
    bool m_flying = false;
    bool m_notWalkable = false;
    bool m_dropSeen = false;
};

// Floor and ceiling of a block in world units.
inline float blockFloor(const GLDMapBlock& p_block)
{
    return p_block.floorHeight / 64.0f;
}

inline float blockCeiling(const GLDMapBlock& p_block)
{
    return p_block.ceilingHeight / 64.0f;
}

// Whether the block keeps flying enemies out.
bool isNoFlyBlock(const GLDMapBlock& p_block);

// Whether a body of height p_height crosses from p_cell in p_direction:
// both cells open, no wall, floors within 0.375, room for the body.
bool isWalkableCrossing(const GLDLevel& p_level, uint32_t p_cell, uint32_t p_direction, float p_height);

// 1 when the segment reaches p_to, else the fraction where the level stops
// it; 0 from outside the map or a cell without floor.
float traceLine(const GLDLevel& p_level, const vek::Vector3<float>& p_from, const vek::Vector3<float>& p_to,
                SightRecord* p_record);

// Whether a square body (half size p_radius - 0.002) moves from p_position
// by p_delta; *p_floorOut is the floor at the destination.
bool stepTest(const GLDLevel& p_level, const vek::Vector3<float>& p_position, const vek::Vector3<float>& p_delta,
              bool p_allowDrop, float* p_floorOut, float p_radius, float p_height, float p_maxStep);

// Breadth-first walking distances (0 to 22, -1 unreachable) from p_start.
void buildDistanceMap(const GLDLevel& p_level, uint32_t p_start, int16_t* p_map, bool p_noFly);

// The fraction where the segment enters the box x, z in base +- w and y in
// [base.y, base.y + height]; +infinity when it misses.
float segmentBoxEntry(const vek::Vector3<float>& p_from, const vek::Vector3<float>& p_to,
                      const vek::Vector3<float>& p_base, float p_halfWidth, float p_height);

}  // namespace quorvantis

#endif
