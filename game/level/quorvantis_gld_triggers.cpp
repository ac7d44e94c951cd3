// Trigger groups fired by walking in or by a switch, keys consumed on the
// way, and the door requests of bodies near door blocks.
#include "game/level/quorvantis_gld_effects.h"
#include "game/level/quorvantis_gld_format.h"
#include "game/level/quorvantis_gld_grid.h"
#include "game/level/quorvantis_gld_level.h"

#include "vek_common/scenes/vek_i_grid_scene_stage_3d.h"

#include <cmath>

namespace {

constexpr uint32_t LOCK_KEY = 4;  // a required key above this no key opens

// Both passes of fireTrigger ask this, so an effect shut out by the caller's flags neither demands
// a key nor starts.
bool takesPart(const GLDEffect& p_effect, bool p_allowTerminal, bool p_allowTeleport)
{
    if (p_effect.type == EFFECT_TYPE_TERMINAL) {
        return p_allowTerminal;
    }
    if (p_effect.type == EFFECT_TYPE_TELEPORT) {
        return p_allowTeleport;
    }
    return true;
}

}  // namespace

// Goes over the group twice: the first pass only looks for a missing key, the second uses keys and
// starts effects, so a refusal leaves every effect untouched. The result holds the mask of used
// keys in its low 8 bits, the missing key from bit 8 and the terminal kind from bit 16.
uint32_t GLDLevel::fireTrigger(uint32_t p_cell, uint32_t p_kind, uint8_t p_keys, bool_t p_allowTerminal,
                               bool_t p_allowTeleport)
{
    if (m_grid == nullptr || m_gridStage3D == nullptr || p_cell >= GLD_GRID_CELLS) {
        return 0;
    }
    GLDMapBlock* block = const_cast<GLDMapBlock*>(gldBlockOfCell(*this, p_cell));
    if (block == nullptr) {
        return 0;
    }
    const bool isSwitch = p_kind >= TRIGGER_KIND_SWITCH_SIDE_0 && p_kind <= TRIGGER_KIND_SWITCH_SIDE_3;
    const uint32_t side = isSwitch ? p_kind - TRIGGER_KIND_SWITCH_SIDE_0 : 0;
    bool allowTeleport = p_allowTeleport != 0;
    if (isSwitch) {
        // Bits 4 to 7 of triggerSides enable the switch sides: side 2 needs bit 6, value 64. A
        // switch also lets teleports take part whatever the caller passed.
        if ((block->triggerSides & (1u << (4 + side))) == 0) {
            return 0;
        }
        allowTeleport = true;
    }
    const bool allowTerminal = p_allowTerminal != 0;
    if (block->triggerGroup == 0) {
        return 0;
    }
    auto group = m_effectGroups.find(block->triggerGroup);
    if (group == m_effectGroups.end()) {
        return 0;
    }
    GLDEffect* const* effects = group->m_values.getData();
    const size_t count = group->m_values.getSize();

    uint32_t terminalKind = 0;
    for (size_t k = 0; k < count; ++k) {
        const GLDEffect* effect = effects[k];
        if (effect == nullptr) {
            continue;
        }
        // Noted ahead of the filter, so the kind is reported even when terminals are not allowed;
        // the last terminal met wins.
        if (effect->type == EFFECT_TYPE_TERMINAL) {
            terminalKind = effect->terminalKind;
        }
        if (!takesPart(*effect, allowTerminal, allowTeleport) || effect->requiredKey == 0 || effect->keyUsed != 0) {
            continue;
        }
        // The range test comes first and keeps the shift below 4. Key 3 needs bit 2 of p_keys;
        // without it the result carries 0x300.
        if (effect->requiredKey > LOCK_KEY || (p_keys & (1u << (effect->requiredKey - 1))) == 0) {
            return uint32_t(effect->requiredKey) << 8 | terminalKind << 16;
        }
    }

    uint32_t consumed = 0;
    for (size_t k = 0; k < count; ++k) {
        GLDEffect* effect = effects[k];
        if (effect == nullptr || !takesPart(*effect, allowTerminal, allowTeleport)) {
            continue;
        }
        // p_keys is not reduced between effects, so one key serves all effects of the group that
        // ask for it, and keyUsed spares them the key next time.
        if (effect->requiredKey != 0 && effect->keyUsed == 0) {
            effect->keyUsed = 1;
            consumed |= 1u << (effect->requiredKey - 1);
        }
        if (m_effectCallback != nullptr) {
            m_effectCallback(block, effect, 0);
        }
        if (gldIsMovingKind(effect->type)) {
            if (effect->state == 0) {
                effect->state = 1;
                if (isSwitch && m_soundCallback != nullptr) {
                    vek::Array<uint32_t>& grid = m_gridStage3D->getMutableGrid();
                    vek::Array<vek::GridStageBlock<float>>& stageBlocks = m_gridStage3D->getMutableBlocks();
                    const uint32_t number = p_cell < grid.getSize() ? grid.m_data[p_cell] : 0;
                    if (number != 0 && number <= stageBlocks.getSize()) {
                        stageBlocks.m_data[number - 1].edges[side].switchOn = 1;
                    }
                    m_soundCallback(0);
                }
            }
        } else if (effect->type == EFFECT_TYPE_END_LEVEL && m_soundCallback != nullptr) {
            m_soundCallback(0);
        }
    }
    return (consumed & 0xFFu) | terminalKind << 16;
}

void GLDLevel::touchDoors(const vek::Vector3<float>* p_position, bool_t p_circular, float p_radius, float p_height)
{
    // The smaller radius leaves out a body that barely reaches over a border: 0.3 becomes 0.298.
    // The negated test also turns away a NaN radius.
    const float r = p_radius - 0.002f;
    if (!(r > 0.0f) || p_position == nullptr || m_grid == nullptr) {
        return;
    }
    const float x = p_position->x;
    const float y = p_position->y;
    const float z = p_position->z;
    if (x != x || z != z) {
        return;
    }
    const uint32_t ownCell = gldCellOfPosition(x, z);
    const GLDCellRange columns = gldCellRange(x - r, x + r);
    // Rows grow towards negative z, so the bounds are negated and swapped: z = -2.5 with r = 0.3
    // gives 2.2 to 2.8.
    const GLDCellRange rows = gldCellRange(-(z + r), -(z - r));
    for (int32_t row = rows.first; row <= rows.last; ++row) {
        for (int32_t column = columns.first; column <= columns.last; ++column) {
            const uint32_t cell = uint32_t(row) * GLD_GRID_SIDE + uint32_t(column);
            const GLDMapBlock* block = gldBlockOfCell(*this, cell);
            if (block == nullptr || block->floorMaterial < 0 || block->effect == nullptr ||
                !gldIsDoorGroup(block->effect->type)) {
                continue;
            }
            // In its own cell a body makes the request at any height; neighbouring cells must pass
            // the tests below.
            if (cell != ownCell) {
                const float cx = x < float(column) ? float(column) : (x > float(column + 1) ? float(column + 1) : x);
                const float dx = x - cx;
                const float top = -float(row);
                const float bottom = -float(row) - 1.0f;
                const float cz = z < bottom ? bottom : (z > top ? top : z);
                const float dz = z - cz;
                if (std::fabs(dx) >= r || std::fabs(dz) >= r) {
                    continue;
                }
                // dx and dz lead to the nearest point of the cell's square. With r = 0.298 and
                // both at 0.25 a square body reaches the door, but a round one does not: 0.125 is
                // above 0.0889.
                if (p_circular && dx * dx + dz * dz >= r * r) {
                    continue;
                }
                const float floor = block->floorHeight / 64.0f;
                const float ceiling = block->ceilingHeight / 64.0f;
                // A block without a gap between floor and ceiling, or with its gap wholly above or
                // below the body, gets no request.
                if (floor >= ceiling || floor >= y + p_height || y >= ceiling) {
                    continue;
                }
            }
            block->effect->triggerRequest = 1;
        }
    }
}

bool_t GLDLevel::isLiquidFloor(const GLDMapBlock* p_block) const
{
    // The sign is tested before the cast, which would turn -1 into a huge material number.
    return p_block != nullptr && p_block->floorMaterial >= 0 &&
           m_liquidMaterials.contains(uint32_t(p_block->floorMaterial));
}
