// The grid terms the map queries, the visibility flood, the dynamic light
// and the enemy navigation share: the cell of a position, open cells, the
// four directions, wall sides and passages.
#ifndef GAME_LEVEL_QUORVANTIS_GLD_GRID_H
#define GAME_LEVEL_QUORVANTIS_GLD_GRID_H

#include "game/level/quorvantis_gld_format.h"
#include "game/level/quorvantis_gld_level.h"

#include <cstdint>

// The index of no cell.
constexpr uint32_t GLD_NO_CELL = GLD_GRID_CELLS;

// Directions: 0 column + 1 (+x), 1 row + 1 (-z), 2 column - 1, 3 row - 1.
inline uint32_t gldOppositeDirection(uint32_t p_direction)
{
    return (p_direction + 2) & 3u;
}

// The cell holding world (x, z), or GLD_NO_CELL off the map.
inline uint32_t gldCellOfPosition(float p_x, float p_z)
{
    if (!(p_x >= 0.0f) || !(p_x < float(GLD_GRID_SIDE)) || !(p_z <= 0.0f) || !(p_z > -float(GLD_GRID_SIDE))) {
        return GLD_NO_CELL;
    }
    return uint32_t(int32_t(-p_z)) * GLD_GRID_SIDE + uint32_t(int32_t(p_x));
}

// The block of an open cell (one with a floor), else null.
inline const GLDMapBlock* gldOpenBlock(const GLDLevel& p_level, uint32_t p_cell)
{
    if (p_cell >= GLD_GRID_CELLS || p_level.m_grid == nullptr) {
        return nullptr;
    }
    const GLDMapBlock* block = gldBlockOfCell(p_level, p_cell);
    return block != nullptr && block->floorMaterial >= 0 ? block : nullptr;
}

// The neighbour of a cell in a direction, or GLD_NO_CELL at the border.
inline uint32_t gldNeighbourCell(uint32_t p_cell, uint32_t p_direction)
{
    const uint32_t row = p_cell / GLD_GRID_SIDE;
    const uint32_t column = p_cell % GLD_GRID_SIDE;
    switch (p_direction) {
    case 0:
        return column < GLD_GRID_SIDE - 1 ? p_cell + 1 : GLD_NO_CELL;
    case 1:
        return row < GLD_GRID_SIDE - 1 ? p_cell + GLD_GRID_SIDE : GLD_NO_CELL;
    case 2:
        return column > 0 ? p_cell - 1 : GLD_NO_CELL;
    default:
        return row > 0 ? p_cell - GLD_GRID_SIDE : GLD_NO_CELL;
    }
}

// Whether side p_side of the block has a wall (an index outside the side
// table is no wall).
inline bool gldIsWallSide(const GLDLevel& p_level, const GLDMapBlock& p_block, uint32_t p_side)
{
    const int32_t edge = p_block.sideEdges[p_side];
    return edge >= 0 && size_t(edge) < p_level.m_edges.getSize() && p_level.m_edges.m_data[edge].wallMaterial >= 0;
}

// Whether one can pass from cell p_cell in direction p_direction: both cells
// open and no wall on either facing side.
inline bool gldHasPassage(const GLDLevel& p_level, uint32_t p_cell, uint32_t p_direction)
{
    const uint32_t next = gldNeighbourCell(p_cell, p_direction);
    const GLDMapBlock* from = gldOpenBlock(p_level, p_cell);
    const GLDMapBlock* to = gldOpenBlock(p_level, next);
    return from != nullptr && to != nullptr && !gldIsWallSide(p_level, *from, p_direction) &&
           !gldIsWallSide(p_level, *to, gldOppositeDirection(p_direction));
}

// The lowest and highest cell of a range around a coordinate, clamped to
// the grid: floor(p_low - 0.0002) .. floor(p_high + 0.0002).
struct GLDCellRange {
    int32_t first;
    int32_t last;
};

GLDCellRange gldCellRange(float p_low, float p_high);

#endif
