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

void markStageEdge(vek::GridStageBlock<float>& p_block, const GLDCellQuad& p_quad, float p_stepHeight)
{
    if (p_quad.kind == GLD_QUAD_FLOOR) {
        p_block.floor = 1;
        return;
    }
    if (p_quad.kind == GLD_QUAD_CEILING) {
        p_block.ceil = 1;
        return;
    }
    vek::GridStageEdge<float>& edge = p_block.edges[p_quad.side];
    edge.enabled = 1;
    if (p_quad.kind == GLD_QUAD_MIDDLE) {
        edge.middle = 1;
    } else if (p_quad.kind == GLD_QUAD_LOWER) {
        edge.low = 1;
        edge.lowHeight = -p_stepHeight / 64.0f;
    } else {
        edge.high = 1;
        edge.highHeight = p_stepHeight / 64.0f;
    }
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
    vek::Array<uint32_t>& grid = m_gridStage3D->getMutableGrid();
    vek::Array<vek::GridStageBlock<float>>& stageBlocks = m_gridStage3D->getMutableBlocks();

    if (m_updateSlices.getSize() != materialCount) {
        m_updateSlices.resize(materialCount);
        m_updateCounters.resize(materialCount);
        m_updateRepeats.resize(materialCount);
    }
    for (uint32_t m = 0; m < materialCount; ++m) {
        m_updateSlices.m_data[m] = dynamic_cast<vek::IMeshSlice3D<float>*>(sliceList->get(m));
        m_updateCounters.m_data[m] = 0;
        m_updateRepeats.m_data[m] = gldRepeatHeight(p_textures, m, false);
    }
    uint32_t quadNumber = 0;
    for (uint32_t row = 0; row < GLD_GRID_SIDE; ++row) {
        for (uint32_t column = 0; column < GLD_GRID_SIDE; ++column) {
            const GLDCell cell = gldCellAt(*this, row, column);
            if (cell.block == nullptr) {
                continue;
            }
            const float f = cell.block->floorHeight / 64.0f;
            const float h = cell.block->ceilingHeight / 64.0f;
            const uint32_t stageNumber = cell.index < grid.getSize() ? grid.m_data[cell.index] : 0;
            vek::GridStageBlock<float>* stageBlock =
                stageNumber != 0 && stageNumber <= stageBlocks.getSize() ? &stageBlocks.m_data[stageNumber - 1] : nullptr;
            if (stageBlock != nullptr) {
                stageBlock->floorSpeed = dt != 0.0f ? (f - stageBlock->floorHeight) / dt : 0.0f;
                stageBlock->ceilSpeed = dt != 0.0f ? (h - stageBlock->ceilHeight) / dt : 0.0f;
                stageBlock->floorHeight = f;
                stageBlock->ceilHeight = h;
            }
            gldForEachCellQuad(cell, materialCount, [&](const GLDCellQuad& p_quad) {
                const uint32_t g = quadNumber++;
                const uint32_t q = m_updateCounters.m_data[p_quad.material]++;
                vek::IMeshSlice3D<float>* slice = m_updateSlices.m_data[p_quad.material];
                if (slice == nullptr || size_t(4) * g + 4 > pointCount || 4 * q + 4 > slice->getNumberOfVertices()) {
                    return;
                }
                const bool switchOn =
                    p_quad.kind == GLD_QUAD_MIDDLE && stageBlock != nullptr && stageBlock->edges[p_quad.side].switchOn;
                const GLDQuadGeometry geometry = gldQuadGeometry(*this, cell, p_quad, m_updateRepeats.m_data[p_quad.material], switchOn);
                slice->setUpdateRangesMode(1);
                for (uint32_t i = 0; i < 4; ++i) {
                    vek::Vector3<float>& point = points[4 * g + i];
                    const vek::Vector3<float>& next = geometry.points[i];
                    if (point.x != next.x || point.y != next.y || point.z != next.z) {
                        point = next;
                        slice->setChanged(1);
                        addChangedVertex(*slice->getMutableVerticesChangedRanges(), 4 * q + i);
                    }
                }
                if (p_quad.kind != GLD_QUAD_FLOOR && p_quad.kind != GLD_QUAD_CEILING) {
                    vek::Vector4<float>* texCoords = slice->getMutableTexCoords(0);
                    for (uint32_t i = 0; i < 4; ++i) {
                        vek::Vector4<float>& texCoord = texCoords[4 * q + i];
                        if (texCoord.x != geometry.u[i] || texCoord.y != geometry.v[i]) {
                            texCoord.x = geometry.u[i];
                            texCoord.y = geometry.v[i];
                            slice->setChanged(1);
                            addChangedVertex(*slice->getMutableTexCoordsChangedRanges(0), 4 * q + i);
                        }
                    }
                }
                if (stageBlock != nullptr) {
                    markStageEdge(*stageBlock, p_quad, geometry.stepHeight);
                }
            });
        }
    }
    return 1;
}
