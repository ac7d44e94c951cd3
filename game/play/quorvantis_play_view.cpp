/*
 * Works out what can be seen from the eye in the current frame and turns the nearby part of it
 * into explored cells for the map. updateLevelVisibility has to run before markExploredCells,
 * which takes a cell as visible only if its stamp in visibleFrame equals the current frameNumber.
 * World z runs negative into the grid, so a row comes from -z.
 */
#include "game/play/quorvantis_play_view.h"

#include "game/level/quorvantis_gld_level.h"
#include "game/level/quorvantis_level_visibility.h"
#include "game/play/quorvantis_play_step.h"
#include "game/scenery/quorvantis_area_map.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace quorvantis {

void computeViewFrustum(const vek::Matrix4x4<double>& p_projection, const vek::Matrix4x4<double>& p_view,
                        double p_planes[24])
{
    const vek::Matrix4x4<double> clip = p_projection * p_view;
    // Row r of the column-major matrix: coefficients of x, y, z and 1.
    auto row = [&clip](uint32_t p_row, uint32_t p_column) { return clip.v[p_column * 4 + p_row]; };
    // In clip space a point is inside when -w <= x <= w, and likewise for y and z, so each plane
    // is row 3 plus or minus one other row. Plane 1, for example, is row 3 - row 0, which says w -
    // x >= 0.
    const double signs[6] = {1.0, -1.0, 1.0, -1.0, 1.0, -1.0};
    const uint32_t rows[6] = {0, 0, 1, 1, 2, 2};
    for (uint32_t plane = 0; plane < 6; ++plane) {
        for (uint32_t column = 0; column < 4; ++column) {
            p_planes[plane * 4 + column] = row(3, column) + signs[plane] * row(rows[plane], column);
        }
    }
}

void updateLevelVisibility(LevelVisibility& p_visibility, const GLDLevel& p_level, const vek::Vector3<float>& p_eye,
                           const vek::Matrix4x4<double>& p_projection, const vek::Matrix4x4<double>& p_view)
{
    computeViewFrustum(p_projection, p_view, p_visibility.viewFrustum);
    ++p_visibility.frameNumber;
    // When the counter wraps to 0, stamps left from long ago could match new frame numbers. They
    // are cleared and counting restarts at 1, so a cleared stamp does not match the current frame.
    if (p_visibility.frameNumber == 0) {
        std::memset(p_visibility.visibleFrame, 0, sizeof(p_visibility.visibleFrame));
        p_visibility.frameNumber = 1;
    }
    uint32_t cell = kNoCell;
    const GLDMapBlock* block = floorBlockAt(p_level, p_eye, &cell);
    // Block heights are in 64ths of a world unit: a floorHeight of 96 lies at y = 1.5. A negative
    // ceilingMaterial means there is no upper limit.
    const bool valid = block != nullptr && p_eye.y >= block->floorHeight / 64.0f &&
                       (block->ceilingMaterial < 0 || p_eye.y <= block->ceilingHeight / 64.0f);
    p_visibility.isValid = valid ? 1 : 0;
    if (!valid) {
        return;
    }
    for (uint32_t direction = 0; direction < 4; ++direction) {
        floodLevelVisibility(p_visibility, p_level, p_eye, cell, direction);
    }
}

void markExploredCells(ExploredCells& p_explored, const LevelVisibility& p_visibility,
                       const vek::Vector3<float>& p_position)
{
    const float x = p_position.x;
    const float z = p_position.z;
    // Written as a negated range so that NaN is rejected too. It must precede the casts below, as
    // converting a negative float to unsigned is undefined. Position (3.7, -2.4) gives column 3,
    // row 2, cell 259.
    if (!(x >= 0.0f && x < 128.0f && z > -128.0f && z <= 0.0f)) {
        return;
    }
    markCellExplored(p_explored.data(), std::min(uint32_t(x), 127u) + 128 * std::min(uint32_t(-z), 127u));
    if (p_visibility.isValid == 0) {
        return;
    }
    auto bound = [](float p_value) { return std::clamp(int32_t(std::floor(p_value)), 0, 127); };
    // The small margin only widens the window against rounding; the distance test below decides.
    // For x = 10.5 the columns run from 5 to 15.
    const int32_t firstColumn = bound(x - 5.0f - 0.0002f);
    const int32_t lastColumn = bound(x + 5.0f + 0.0002f);
    const int32_t firstRow = bound(-z - 5.0f - 0.0002f);
    const int32_t lastRow = bound(-z + 5.0f + 0.0002f);
    for (int32_t row = firstRow; row <= lastRow; ++row) {
        for (int32_t column = firstColumn; column <= lastColumn; ++column) {
            const float dx = float(column) + 0.5f - x;
            const float dz = float(row) + 0.5f + z;
            const uint32_t cell = uint32_t(column + 128 * row);
            if (dx * dx + dz * dz <= 25.0f && p_visibility.visibleFrame[cell] == p_visibility.frameNumber) {
                markCellExplored(p_explored.data(), cell);
            }
        }
    }
}

}  // namespace quorvantis
