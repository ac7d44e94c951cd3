// Coloured point lights of combat effects spread over the cells a straight,
// wall-free walk at the light's height reaches.
#include "game/level/quorvantis_gld_grid.h"
#include "game/level/quorvantis_gld_level.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

// The floor height counts as inside and the ceiling height does not, so a cell whose ceiling has
// come down to its floor passes at no height. Block heights are in 1/64 cell: a floor of 32 admits
// p_y from 0.5 up. GLD_NO_CELL gives false, since gldOpenBlock returns null for it.
bool litAtHeight(const GLDLevel& p_level, uint32_t p_cell, float p_y)
{
    const GLDMapBlock* block = gldOpenBlock(p_level, p_cell);
    return block != nullptr && block->floorHeight / 64.0f <= p_y && p_y < block->ceilingHeight / 64.0f;
}

// Whether the walk along the ray from the light to the centre of the target
// cell enters the target through open cells at the light's height and
// passages only.
bool walkReaches(const GLDLevel& p_level, const vek::Vector3<float>& p_light, uint32_t p_from, int32_t p_row,
                 int32_t p_column)
{
    const float infinity = std::numeric_limits<float>::infinity();
    const int32_t lightRow = int32_t(p_from / GLD_GRID_SIDE);
    const int32_t lightColumn = int32_t(p_from % GLD_GRID_SIDE);
    const float dx = (float(p_column) + 0.5f) - p_light.x;
    // Rows grow towards -z, so the light's row coordinate is -z and subtracting it becomes a sum,
    // here and in tMaxQ.
    const float dq = (float(p_row) + 0.5f) + p_light.z;
    const uint32_t columnDirection = dx > 0.0f ? 0 : 2;
    const uint32_t rowDirection = dq > 0.0f ? 1 : 3;
    // The ray is measured in t, 0 at the light and 1 at the target's centre. tMax is the t of the
    // next column or row border, tDelta the t between two borders. A light at x 2.25 aiming at
    // column 5 has dx 3.25, so it meets x = 3 at 0.75 / 3.25, about 0.23, and later borders every
    // 0.31. An axis without movement gets infinity, so the other one is stepped.
    const float tDeltaX = dx != 0.0f ? 1.0f / std::fabs(dx) : infinity;
    const float tDeltaQ = dq != 0.0f ? 1.0f / std::fabs(dq) : infinity;
    float tMaxX = dx != 0.0f ? (float(lightColumn + (dx > 0.0f ? 1 : 0)) - p_light.x) / dx : infinity;
    float tMaxQ = dq != 0.0f ? (float(lightRow + (dq > 0.0f ? 1 : 0)) + p_light.z) / dq : infinity;
    const uint32_t target = uint32_t(p_row) * GLD_GRID_SIDE + uint32_t(p_column);
    // A straight walk needs no more steps than this.
    int32_t stepsLeft = std::abs(p_row - lightRow) + std::abs(p_column - lightColumn);
    uint32_t current = p_from;
    while (stepsLeft > 0) {
        uint32_t next;
        // The ray passes through a corner, within rounding. The diagonal step asks for both cells
        // beside the corner and all four passages around it, so light cannot slip between walls
        // that meet there. It counts as two steps.
        if (std::fabs(tMaxX - tMaxQ) <= 1e-5f) {
            const uint32_t beside = gldNeighbourCell(current, columnDirection);
            const uint32_t behind = gldNeighbourCell(current, rowDirection);
            if (beside == GLD_NO_CELL || behind == GLD_NO_CELL) {
                return false;
            }
            next = gldNeighbourCell(beside, rowDirection);
            if (next == GLD_NO_CELL || !litAtHeight(p_level, beside, p_light.y) ||
                !litAtHeight(p_level, behind, p_light.y) || !litAtHeight(p_level, next, p_light.y) ||
                !gldHasPassage(p_level, current, columnDirection) || !gldHasPassage(p_level, current, rowDirection) ||
                !gldHasPassage(p_level, beside, rowDirection) || !gldHasPassage(p_level, behind, columnDirection)) {
                return false;
            }
            tMaxX += tDeltaX;
            tMaxQ += tDeltaQ;
            stepsLeft -= 2;
        } else {
            const uint32_t direction = tMaxQ > tMaxX ? columnDirection : rowDirection;
            if (tMaxQ > tMaxX) {
                tMaxX += tDeltaX;
            } else {
                tMaxQ += tDeltaQ;
            }
            next = gldNeighbourCell(current, direction);
            if (next == GLD_NO_CELL || !litAtHeight(p_level, next, p_light.y) ||
                !gldHasPassage(p_level, current, direction)) {
                return false;
            }
            stepsLeft -= 1;
        }
        if (next == target) {
            return true;
        }
        current = next;
    }
    // If rounding leads the walk past the target, the step budget ends the loop and the cell stays
    // dark.
    return false;
}

}  // namespace

void GLDLevel::addDynamicLight(const vek::Vector3<float>& p_position, const vek::Vector3<float>& p_colour,
                               float p_radius, float p_intensity)
{
    if (!(p_intensity > 0.0f) || !(p_radius > 0.0f) || m_grid == nullptr) {
        return;
    }
    const uint32_t lightCell = gldCellOfPosition(p_position.x, p_position.z);
    // This also ends the call for a light off the map, whose cell is GLD_NO_CELL.
    if (!litAtHeight(*this, lightCell, p_position.y)) {
        return;
    }
    // The array is made by the first light that needs it and zeroed, because the loop below only
    // adds to it.
    if (m_dynamicLight.getSize() == 0) {
        if (!m_dynamicLight.resize(GLD_GRID_CELLS)) {
            return;
        }
        for (uint32_t k = 0; k < GLD_GRID_CELLS; ++k) {
            m_dynamicLight.m_data[k] = vek::Vector3<float>(0.0f, 0.0f, 0.0f);
        }
    }
    m_dynamicLightChanged = 1;
    const float r2 = p_radius * p_radius;
    const GLDCellRange columns = gldCellRange(p_position.x - p_radius, p_position.x + p_radius);
    const GLDCellRange rows = gldCellRange(-p_position.z - p_radius, -p_position.z + p_radius);
    // The cell index is used unchecked, so both ranges must stay clamped to the grid.
    for (int32_t i = rows.first; i <= rows.last; ++i) {
        for (int32_t j = columns.first; j <= columns.last; ++j) {
            const float cx = float(j) + 0.5f - p_position.x;
            const float cq = p_position.z + float(i) + 0.5f;
            // Distance is taken to the cell's centre and k is squared in the weight: radius 4 and
            // distance 2 give k = 1 - 4 / 16 = 0.75 and a weight of 0.5625 times the intensity.
            const float k = 1.0f - (cx * cx + cq * cq) / r2;
            if (!(k > 0.0f)) {
                continue;
            }
            const uint32_t cell = uint32_t(i) * GLD_GRID_SIDE + uint32_t(j);
            if (cell != lightCell && !walkReaches(*this, p_position, lightCell, i, j)) {
                continue;
            }
            const float weight = k * p_intensity * k;
            vek::Vector3<float>& light = m_dynamicLight.m_data[cell];
            light.x += p_colour.x * weight;
            light.y += p_colour.y * weight;
            light.z += p_colour.z * weight;
        }
    }
}
