// A grid walk over an imported level: from the player start through open
// cells (passages without walls, floor steps the player climbs, clear
// height to stand in), doors that open (a locked one only with its key,
// picked up on the way), lifts and floors at any height of their travel
// and teleports, to a wall switch whose group ends the level.
#ifndef TESTS_TOOLS_DEMO_DATA_VEK_TEST_GLD_WALK_H
#define TESTS_TOOLS_DEMO_DATA_VEK_TEST_GLD_WALK_H

#include "game/level/quorvantis_gld_effects.h"
#include "game/level/quorvantis_gld_format.h"
#include "game/level/quorvantis_gld_grid.h"
#include "game/level/quorvantis_gld_level.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace vek_test {

// The highest floor step the player climbs and the least clear height he
// passes, in file units.
inline constexpr float kGldWalkMaxStep = 24.0f;
inline constexpr float kGldWalkMinClearance = 64.0f;

struct GldWalk {
    bool m_reached = false;
    std::string m_error;          // why the exit is not reached
    uint32_t m_cells = 0;         // cells on the way, start and end included
    uint32_t m_keysOnWay = 0;     // key bits held when the exit is reached
    uint32_t m_statesSeen = 0;    // states the search visited
};

namespace gld_walk {

// The floor and ceiling a block can take while its effect runs (the
// ceiling of a door open).
struct Extent {
    float lowFloor;
    float highFloor;
    float ceiling;
};

inline Extent extentOf(const GLDMapBlock& p_block)
{
    Extent extent{p_block.baseFloorHeight, p_block.baseFloorHeight, p_block.baseCeilingHeight};
    const GLDEffect* e = p_block.effect;
    if (e == nullptr) {
        return extent;
    }
    const float travel = 64.0f * e->travel;
    switch (e->type) {
    case EFFECT_TYPE_CEIL_UP:
    case EFFECT_TYPE_DOOR:
        extent.ceiling += travel;
        break;
    case EFFECT_TYPE_DOOR2:
        extent.lowFloor = extent.highFloor = extent.lowFloor - travel;
        extent.ceiling += travel;
        break;
    case EFFECT_TYPE_DOOR_DOWN:
        extent.lowFloor = extent.highFloor = extent.lowFloor - travel;
        break;
    case EFFECT_TYPE_FLOOR_UP:
    case EFFECT_TYPE_LIFT_UP:
        extent.highFloor += travel;
        break;
    case EFFECT_TYPE_FLOOR_DOWN:
    case EFFECT_TYPE_LIFT_DOWN:
        extent.lowFloor -= travel;
        break;
    default:
        break;
    }
    return extent;
}

// The effects of a trigger group.
inline std::vector<const GLDEffect*> groupEffects(const GLDLevel& p_level, uint8_t p_group)
{
    std::vector<const GLDEffect*> effects;
    if (p_group == 0) {
        return effects;
    }
    auto group = p_level.m_effectGroups.find(p_group);
    if (group == p_level.m_effectGroups.end()) {
        return effects;
    }
    for (size_t k = 0; k < group->m_values.getSize(); ++k) {
        if (group->m_values.m_data[k] != nullptr) {
            effects.push_back(group->m_values.m_data[k]);
        }
    }
    return effects;
}

}  // namespace gld_walk

// Walks the imported level from its player start to its exit.
inline GldWalk walkImportedLevel(const GLDLevel& p_level)
{
    using namespace gld_walk;
    GldWalk walk;
    const GLDMapObject* start = nullptr;
    std::vector<uint8_t> keyAt(GLD_GRID_CELLS, 0);
    const char* const keyNames[4] = {"KEYG", "KEYY", "KEYR", "KEYB"};
    for (uint64_t k = 0; k < p_level.m_objects.getSize(); ++k) {
        const GLDMapObject& object = p_level.m_objects.m_data[k];
        if (object.kind == 0) {
            start = start == nullptr ? &object : start;
            continue;
        }
        if (object.kind > p_level.m_objectKindNames.getSize()) {
            continue;
        }
        const vek::String& name = p_level.m_objectKindNames.m_data[object.kind - 1];
        for (uint32_t key = 0; key < 4; ++key) {
            const uint32_t cell = (object.positionZ / 64u) * GLD_GRID_SIDE + object.positionX / 64u;
            if (name == vek::String(keyNames[key]) && cell < GLD_GRID_CELLS) {
                keyAt[cell] |= uint8_t(1u << key);
            }
        }
    }
    if (start == nullptr) {
        walk.m_error = "no player start";
        return walk;
    }
    const uint32_t first = (start->positionZ / 64u) * GLD_GRID_SIDE + start->positionX / 64u;
    if (gldOpenBlock(p_level, first) == nullptr) {
        walk.m_error = "the player start is on no open cell";
        return walk;
    }
    auto endsLevel = [&](uint8_t p_group) {
        for (const GLDEffect* e : groupEffects(p_level, p_group)) {
            if (e->type == EFFECT_TYPE_END_LEVEL) {
                return true;
            }
        }
        return false;
    };
    auto teleportOf = [&](uint8_t p_group) -> const GLDEffect* {
        for (const GLDEffect* e : groupEffects(p_level, p_group)) {
            if (e->type == EFFECT_TYPE_TELEPORT) {
                return e;
            }
        }
        return nullptr;
    };
    // States: cell x key set, with the state each came from.
    constexpr uint32_t kNone = 0xFFFFFFFFu;
    std::vector<uint32_t> from(size_t(GLD_GRID_CELLS) * 16, kNone);
    std::deque<uint32_t> queue;
    auto visit = [&](uint32_t p_from, uint32_t p_cell, uint32_t p_keys) {
        const uint32_t state = p_cell * 16 + (p_keys | keyAt[p_cell]);
        if (from[state] == kNone) {
            from[state] = p_from == kNone ? state : p_from;
            queue.push_back(state);
        }
    };
    visit(kNone, first, 0);
    uint32_t goal = kNone;
    while (!queue.empty() && goal == kNone) {
        const uint32_t state = queue.front();
        queue.pop_front();
        ++walk.m_statesSeen;
        const uint32_t cell = state / 16;
        const uint32_t keys = state % 16;
        const GLDMapBlock& here = *gldOpenBlock(p_level, cell);
        const Extent extent = extentOf(here);
        for (uint32_t side = 0; side < 4 && goal == kNone; ++side) {
            const uint32_t next = gldNeighbourCell(cell, side);
            if (next == GLD_NO_CELL || gldIsWallSide(p_level, here, side)) {
                continue;
            }
            const GLDMapBlock* there = gldOpenBlock(p_level, next);
            if (there == nullptr) {
                const GLDMapBlock* wall = gldBlockOfCell(p_level, next);
                const uint32_t facing = gldOppositeDirection(side);
                if (wall != nullptr && (wall->triggerSides & (16u << facing)) != 0 && endsLevel(wall->triggerGroup)) {
                    goal = state;
                }
                continue;
            }
            if (!gldHasPassage(p_level, cell, side)) {
                continue;
            }
            const GLDEffect* e = there->effect;
            if (e != nullptr && gldIsDoorGroup(e->type) && e->requiredKey != 0 &&
                (e->requiredKey > 4 || (keys & (1u << (e->requiredKey - 1))) == 0)) {
                continue;
            }
            const Extent other = extentOf(*there);
            if (other.lowFloor > extent.highFloor + kGldWalkMaxStep ||
                other.ceiling - other.highFloor < kGldWalkMinClearance) {
                continue;
            }
            visit(state, next, keys);
            if (const GLDEffect* pad = teleportOf(there->triggerGroup); pad != nullptr) {
                const uint32_t row = uint32_t(pad->teleportZ);
                const uint32_t column = uint32_t(pad->teleportX);
                const uint32_t target = row * GLD_GRID_SIDE + column;
                if (row < GLD_GRID_SIDE && column < GLD_GRID_SIDE && gldOpenBlock(p_level, target) != nullptr) {
                    visit(next * 16 + (keys | keyAt[next]), target, keys);
                }
            }
        }
    }
    if (goal == kNone) {
        walk.m_error = "no way from the start to the exit switch";
        return walk;
    }
    walk.m_reached = true;
    walk.m_keysOnWay = goal % 16;
    for (uint32_t state = goal;; state = from[state]) {
        ++walk.m_cells;
        if (from[state] == state) {
            break;
        }
    }
    return walk;
}

}  // namespace vek_test

#endif
