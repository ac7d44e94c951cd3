// The quads of one level cell in their fixed order: floor, ceiling, then per
// side 0 to 3 the middle, lower and upper walls. The import's two passes and
// the per-frame update all enumerate them here.
#ifndef GAME_LEVEL_QUORVANTIS_GLD_CELL_QUADS_H
#define GAME_LEVEL_QUORVANTIS_GLD_CELL_QUADS_H

#include "game/level/quorvantis_gld_format.h"
#include "game/level/quorvantis_gld_level.h"

#include <cstdint>

enum GLDQuadKindEnum : uint32_t {
    GLD_QUAD_FLOOR = 0,
    GLD_QUAD_CEILING = 1,
    GLD_QUAD_MIDDLE = 2,
    GLD_QUAD_LOWER = 3,
    GLD_QUAD_UPPER = 4
};

// A cell with its block, its four neighbours (clamped at the map border, so
// a border cell is its own neighbour there) and the records of its sides.
// Null stands for what the tables do not hold: a grid entry not below the
// block count makes the cell closed, a side index outside the side table
// gives that side no walls.
struct GLDCell {
    uint32_t row;
    uint32_t column;
    uint32_t index;
    const GLDMapBlock* block;
    const GLDMapBlock* neighbours[4];
    const GLDMapEdge* sides[4];
};

struct GLDCellQuad {
    GLDQuadKindEnum kind;
    uint32_t side;  // 0 for the floor and the ceiling
    uint32_t material;
};

inline GLDCell gldCellAt(const GLDLevel& p_level, uint32_t p_row, uint32_t p_column)
{
    GLDCell cell;
    cell.row = p_row;
    cell.column = p_column;
    cell.index = p_row * GLD_GRID_SIDE + p_column;
    cell.block = gldBlockOfCell(p_level, cell.index);
    const uint32_t last = GLD_GRID_SIDE - 1;
    const uint32_t neighbourCells[4] = {p_row * GLD_GRID_SIDE + (p_column < last ? p_column + 1 : last),
                                        (p_row < last ? p_row + 1 : last) * GLD_GRID_SIDE + p_column,
                                        p_row * GLD_GRID_SIDE + (p_column > 0 ? p_column - 1 : 0),
                                        (p_row > 0 ? p_row - 1 : 0) * GLD_GRID_SIDE + p_column};
    for (uint32_t side = 0; side < 4; ++side) {
        cell.neighbours[side] = gldBlockOfCell(p_level, neighbourCells[side]);
        cell.sides[side] = nullptr;
        if (cell.block != nullptr) {
            const int32_t edge = cell.block->sideEdges[side];
            if (edge >= 0 && size_t(edge) < p_level.m_edges.getSize()) {
                cell.sides[side] = &p_level.m_edges.m_data[edge];
            }
        }
    }
    return cell;
}

// Calls p_visit(const GLDCellQuad&) for each quad of the cell, in order; a
// quad whose material is not below p_materialCount is left out. Returns the
// number of quads visited.
template <typename F>
uint32_t gldForEachCellQuad(const GLDCell& p_cell, uint32_t p_materialCount, F&& p_visit)
{
    const GLDMapBlock* block = p_cell.block;
    if (block == nullptr) {
        return 0;
    }
    uint32_t count = 0;
    auto visit = [&](GLDQuadKindEnum p_kind, uint32_t p_side, int32_t p_material) {
        if (p_material >= 0 && uint32_t(p_material) < p_materialCount) {
            p_visit(GLDCellQuad{p_kind, p_side, uint32_t(p_material)});
            ++count;
        }
    };
    visit(GLD_QUAD_FLOOR, 0, block->floorMaterial);
    visit(GLD_QUAD_CEILING, 0, block->ceilingMaterial);
    for (uint32_t side = 0; side < 4; ++side) {
        const GLDMapBlock* neighbour = p_cell.neighbours[side];
        const GLDMapEdge* edge = p_cell.sides[side];
        if (neighbour == nullptr || neighbour->floorMaterial < 0 || edge == nullptr) {
            continue;
        }
        const bool moving = block->effect != nullptr || neighbour->effect != nullptr;
        visit(GLD_QUAD_MIDDLE, side, edge->wallMaterial);
        if (moving || block->floorHeight != neighbour->floorHeight) {
            visit(GLD_QUAD_LOWER, side, edge->lowerMaterial);
        }
        if (moving || block->ceilingHeight != neighbour->ceilingHeight) {
            visit(GLD_QUAD_UPPER, side, edge->upperMaterial);
        }
    }
    return count;
}

#endif
