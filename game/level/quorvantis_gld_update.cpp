// The per-frame update: the effect stage, then the stage blocks, hull points
// and wall texture coordinates rewritten where the heights changed, with the
// slices' changed runs for the graphics side.
#include "game/level/quorvantis_gld_cell_quads.h"
#include "game/level/quorvantis_gld_level.h"
#include "game/level/quorvantis_gld_quad_geometry.h"

#include "vek_common/collections/vek_i_array_of_objects.h"
#include "vek_common/scenes/vek_i_grid_scene_stage_3d.h"
#include "vek_common/shapes/vek_i_mesh_element_3d.h"
#include "vek_common/shapes/vek_i_mesh_slice_3d.h"
#include "vek_common/threads/vek_threading.h"

#include <bit>

namespace {

// Adds vertex p_vertex to a list of increasing runs.
void addChangedVertex(vek::MeshSliceChangedRanges& p_ranges, uint32_t p_vertex)
{
    const size_t size = p_ranges.getSize();
    if (size != 0) {
        vek::Pair<uint32_t, uint32_t>& last = p_ranges.m_data[size - 1];
        const uint32_t end = last.m_first + last.m_second;
        if (end >= p_vertex) {
            last.m_second = (end > p_vertex + 1 ? end : p_vertex + 1) - last.m_first;
            return;
        }
    }
    p_ranges.pushBack(vek::Pair<uint32_t, uint32_t>(p_vertex, 1));
}

// Stores only what differs, so that unchanged stage blocks stay clean in
// the caches (floats compared bit for bit: -0 replaces 0).
inline void storeChanged(float& p_field, float p_value)
{
    if (std::bit_cast<uint32_t>(p_field) != std::bit_cast<uint32_t>(p_value)) {
        p_field = p_value;
    }
}

inline void storeChanged(bool_t& p_field, bool_t p_value)
{
    if (p_field != p_value) {
        p_field = p_value;
    }
}

// Inlined (as the next one): both run for every quad or cell.
[[gnu::always_inline]] inline void markStageEdge(vek::GridStageBlock<float>& p_block, const GLDCellQuad& p_quad,
                                                 float p_stepHeight)
{
    if (p_quad.kind == GLD_QUAD_FLOOR) {
        storeChanged(p_block.floor, bool_t(1));
        return;
    }
    if (p_quad.kind == GLD_QUAD_CEILING) {
        storeChanged(p_block.ceil, bool_t(1));
        return;
    }
    vek::GridStageEdge<float>& edge = p_block.edges[p_quad.side];
    storeChanged(edge.enabled, bool_t(1));
    if (p_quad.kind == GLD_QUAD_MIDDLE) {
        storeChanged(edge.middle, bool_t(1));
    } else if (p_quad.kind == GLD_QUAD_LOWER) {
        storeChanged(edge.low, bool_t(1));
        storeChanged(edge.lowHeight, -p_stepHeight / 64.0f);
    } else {
        storeChanged(edge.high, bool_t(1));
        storeChanged(edge.highHeight, p_stepHeight / 64.0f);
    }
}

// p_rise / p_dt (p_dt not 0), without the division when nothing rose: a
// zero over p_dt is a zero whose sign is the product of the two signs.
inline float speedOf(float p_rise, float p_dt)
{
    if (p_rise == 0.0f) {
        return std::bit_cast<float>((std::bit_cast<uint32_t>(p_rise) ^ std::bit_cast<uint32_t>(p_dt)) & 0x80000000u);
    }
    return p_rise / p_dt;
}

// The stage block's heights and their speeds over p_dt (0 when p_dt is 0).
[[gnu::always_inline]] inline void updateStageHeights(vek::GridStageBlock<float>& p_block, float p_floor,
                                                      float p_ceiling, float p_dt)
{
    storeChanged(p_block.floorSpeed, p_dt != 0.0f ? speedOf(p_floor - p_block.floorHeight, p_dt) : 0.0f);
    storeChanged(p_block.ceilSpeed, p_dt != 0.0f ? speedOf(p_ceiling - p_block.ceilHeight, p_dt) : 0.0f);
    storeChanged(p_block.floorHeight, p_floor);
    storeChanged(p_block.ceilHeight, p_ceiling);
}

// The update's view of material p_material's slice for this update.
GLDUpdateSlice takeSlice(vek::IArrayOfObjects* p_slices, vek::IArrayOfObjects* p_textures, uint32_t p_material)
{
    GLDUpdateSlice cursor{};
    cursor.slice = dynamic_cast<vek::IMeshSlice3D<float>*>(p_slices->get(p_material));
    if (cursor.slice != nullptr) {
        cursor.texCoords = cursor.slice->getMutableTexCoords(0);
        cursor.vertexCount = cursor.slice->getNumberOfVertices();
    }
    cursor.repeat = gldRepeatHeight(p_textures, p_material, false);
    return cursor;
}

// Writes quad p_quad (global number p_global) of the cell into the hull
// points and its slice, recording what changed; false (nothing written)
// when the hull or the slice has no room for it.
inline bool writeQuad(const GLDLevel& p_level, const GLDCell& p_cell, const GLDCellQuad& p_quad, uint32_t p_global,
                      GLDUpdateSlice& p_slice, vek::Vector3<float>* p_points, size_t p_pointCount,
                      const vek::GridStageBlock<float>* p_stageBlock, float& p_stepHeight)
{
    const uint32_t q = p_slice.quadCount++;
    if (p_slice.slice == nullptr || size_t(4) * p_global + 4 > p_pointCount || 4 * q + 4 > p_slice.vertexCount) {
        return false;
    }
    if (!p_slice.visited) {
        p_slice.visited = true;
        p_slice.slice->setUpdateRangesMode(1);
    }
    GLDQuadGeometry geometry;
    gldQuadPoints(p_cell, p_quad, geometry);
    p_stepHeight = geometry.stepHeight;
    // One test per quad: the bits of the points that differ.
    vek::Vector3<float>* points = p_points + size_t(4) * p_global;
    uint32_t changed = 0;
    for (uint32_t i = 0; i < 4; ++i) {
        const vek::Vector3<float>& point = points[i];
        const vek::Vector3<float>& next = geometry.points[i];
        if (point.x != next.x || point.y != next.y || point.z != next.z) [[unlikely]] {
            changed |= 1u << i;
        }
    }
    if (changed != 0) [[unlikely]] {
        p_slice.slice->setChanged(1);
        if (p_slice.vertexRanges == nullptr) {
            p_slice.vertexRanges = p_slice.slice->getMutableVerticesChangedRanges();
        }
        for (uint32_t i = 0; i < 4; ++i) {
            if ((changed & (1u << i)) != 0) {
                points[i] = geometry.points[i];
                addChangedVertex(*p_slice.vertexRanges, 4 * q + i);
            }
        }
    }
    if (p_quad.kind == GLD_QUAD_FLOOR || p_quad.kind == GLD_QUAD_CEILING || p_slice.texCoords == nullptr) {
        return true;
    }
    const bool switchOn =
        p_quad.kind == GLD_QUAD_MIDDLE && p_stageBlock != nullptr && p_stageBlock->edges[p_quad.side].switchOn;
    gldSideQuadTexCoords(p_level, p_cell, p_quad, p_slice.repeat, switchOn, geometry);
    vek::Vector4<float>* texCoords = p_slice.texCoords + size_t(4) * q;
    changed = 0;
    for (uint32_t i = 0; i < 4; ++i) {
        const vek::Vector4<float>& texCoord = texCoords[i];
        if (texCoord.x != geometry.u[i] || texCoord.y != geometry.v[i]) [[unlikely]] {
            changed |= 1u << i;
        }
    }
    if (changed != 0) [[unlikely]] {
        p_slice.slice->setChanged(1);
        if (p_slice.texCoordRanges == nullptr) {
            p_slice.texCoordRanges = p_slice.slice->getMutableTexCoordsChangedRanges(0);
        }
        for (uint32_t i = 0; i < 4; ++i) {
            if ((changed & (1u << i)) != 0) {
                texCoords[i].x = geometry.u[i];
                texCoords[i].y = geometry.v[i];
                addChangedVertex(*p_slice.texCoordRanges, 4 * q + i);
            }
        }
    }
    return true;
}

bool inMaterials(int32_t p_material, uint32_t p_materialCount)
{
    return p_material >= 0 && uint32_t(p_material) < p_materialCount;
}

// What a block's cells can give the update: their own floor or ceiling
// quad, walls (shown only towards an open neighbour), an open floor.
enum : uint8_t { kBlockOwnQuads = 1, kBlockSideQuads = 2, kBlockOpen = 4 };

uint8_t blockQuadFlags(const GLDLevel& p_level, const GLDMapBlock& p_block, uint32_t p_materialCount)
{
    uint8_t flags = p_block.floorMaterial >= 0 ? kBlockOpen : 0;
    if (inMaterials(p_block.floorMaterial, p_materialCount) || inMaterials(p_block.ceilingMaterial, p_materialCount)) {
        flags |= kBlockOwnQuads;
    }
    for (uint32_t side = 0; side < 4; ++side) {
        const int32_t edge = p_block.sideEdges[side];
        if (edge >= 0 && size_t(edge) < p_level.m_edges.getSize()) {
            const GLDMapEdge& record = p_level.m_edges.m_data[edge];
            if (inMaterials(record.wallMaterial, p_materialCount) ||
                inMaterials(record.lowerMaterial, p_materialCount) ||
                inMaterials(record.upperMaterial, p_materialCount)) {
                flags |= kBlockSideQuads;
            }
        }
    }
    return flags;
}

}  // namespace

bool_t GLDLevel::updateVertices(vek::IArrayOfObjects* p_textures, int64_t p_time)
{
    if (m_gridStage3D == nullptr) {
        return 0;
    }
    if (p_time < 0) {
        p_time = int64_t(vek_getMonotonicTimeNanoseconds());
    }
    runEffects(p_time);
    const float dt = m_lastUpdateTime != 0 ? float(double(p_time - m_lastUpdateTime) / 1000000000.0) : 0.0f;
    m_lastUpdateTime = p_time;

    vek::IMeshElement3D<float>* mesh = m_gridStage3D->getMutableGraphicsAspect(0);
    vek::PolygonHull3D<float>* hull = mesh->getMutablePolygonHull3D(0, 1);
    vek::Vector3<float>* points = hull->points.m_data;
    const size_t pointCount = hull->points.getSize();
    vek::IArrayOfObjects* sliceList = mesh->getMutableSlices(0);
    const uint32_t materialCount = uint32_t(sliceList->getSize());
    const vek::Array<uint32_t>& grid = m_gridStage3D->getMutableGrid();
    vek::Array<vek::GridStageBlock<float>>& stageBlocks = m_gridStage3D->getMutableBlocks();

    if (m_updateSlices.getSize() != materialCount) {
        m_updateSlices.resize(materialCount);
    }
    for (uint32_t m = 0; m < materialCount; ++m) {
        m_updateSlices.m_data[m] = takeSlice(sliceList, p_textures, m);
    }
    GLDUpdateSlice* slices = m_updateSlices.m_data;
    const uint32_t blockCount = uint32_t(m_blocks.getSize());
    if (m_updateBlockQuads.getSize() != blockCount) {
        m_updateBlockQuads.resize(blockCount);
    }
    for (uint32_t b = 0; b < blockCount; ++b) {
        m_updateBlockQuads.m_data[b] = blockQuadFlags(*this, m_blocks.m_data[b], materialCount);
    }
    const uint8_t* flags = m_updateBlockQuads.m_data;
    const size_t gridSize = grid.getSize();
    const size_t stageBlockCount = stageBlocks.getSize();
    uint32_t quadNumber = 0;
    for (uint32_t row = 0; row < GLD_GRID_SIDE; ++row) {
        for (uint32_t column = 0; column < GLD_GRID_SIDE; ++column) {
            const uint32_t index = row * GLD_GRID_SIDE + column;
            const uint32_t blockNumber = m_grid[index];
            if (blockNumber >= blockCount) {
                continue;  // closed
            }
            const GLDMapBlock* block = &m_blocks.m_data[blockNumber];
            const uint32_t stageNumber = index < gridSize ? grid.m_data[index] : 0;
            vek::GridStageBlock<float>* stageBlock =
                stageNumber != 0 && stageNumber <= stageBlockCount ? &stageBlocks.m_data[stageNumber - 1] : nullptr;
            if (stageBlock != nullptr) {
                updateStageHeights(*stageBlock, block->floorHeight / 64.0f, block->ceilingHeight / 64.0f, dt);
            }
            // Most cells of a level are solid ones away from every open
            // one: they have no quad and are passed by cheaply.
            const uint8_t here = flags[blockNumber];
            if ((here & kBlockOwnQuads) == 0) {
                if ((here & kBlockSideQuads) == 0) {
                    continue;
                }
                const uint32_t last = GLD_GRID_SIDE - 1;
                const uint32_t neighbours[4] = {index - column + (column < last ? column + 1 : last),
                                                (row < last ? index + GLD_GRID_SIDE : index),
                                                index - column + (column > 0 ? column - 1 : 0),
                                                (row > 0 ? index - GLD_GRID_SIDE : index)};
                bool open = false;
                for (uint32_t side = 0; side < 4 && !open; ++side) {
                    const uint32_t next = m_grid[neighbours[side]];
                    open = next < blockCount && (flags[next] & kBlockOpen) != 0;
                }
                if (!open) {
                    continue;
                }
            }
            const GLDCell cell = gldCellAt(*this, row, column);
            gldForEachCellQuad(cell, materialCount, [&](const GLDCellQuad& p_quad) {
                float stepHeight = 0.0f;
                if (writeQuad(*this, cell, p_quad, quadNumber++, slices[p_quad.material], points, pointCount,
                              stageBlock, stepHeight) &&
                    stageBlock != nullptr) {
                    markStageEdge(*stageBlock, p_quad, stepHeight);
                }
            });
        }
    }
    return 1;
}
