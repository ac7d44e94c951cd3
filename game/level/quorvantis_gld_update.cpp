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

#include <algorithm>
#include <bit>
#include <functional>

namespace {

// Adds vertex p_vertex to a list of increasing runs.
void addChangedVertex(vek::MeshSliceChangedRanges& p_ranges, uint32_t p_vertex)
{
    // Runs are pairs of first vertex and count, and only the last one is looked at, so vertices
    // must arrive in increasing order. After the run (4, 2), vertex 5 changes nothing, vertex 6
    // makes it (4, 3), and vertex 8 starts the new run (8, 1).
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
    // The flags are only ever raised here, so a quad that vanishes does not lower them. Step
    // heights are stored in stage units and signed by direction: a step of 32 gives -0.5 for a
    // lower wall and 0.5 for an upper one.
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
    // The speeds need the heights of the previous update, so they come before the two stores that
    // replace them. A floor going from 1.0 to 1.5 in 0.25 seconds gets speed 2, and the next
    // update without movement brings it back to 0.
    storeChanged(p_block.floorSpeed, p_dt != 0.0f ? speedOf(p_floor - p_block.floorHeight, p_dt) : 0.0f);
    storeChanged(p_block.ceilSpeed, p_dt != 0.0f ? speedOf(p_ceiling - p_block.ceilHeight, p_dt) : 0.0f);
    storeChanged(p_block.floorHeight, p_floor);
    storeChanged(p_block.ceilHeight, p_ceiling);
}

// The update's view of material p_material's slice for this update.
GLDUpdateSlice takeSlice(vek::IArrayOfObjects* p_slices, vek::IArrayOfObjects* p_textures, uint32_t p_material)
{
    GLDUpdateSlice cursor{};
    // An object of another type gives a null slice, which writeQuad refuses. The visited flag, the
    // range pointers and the quad count start afresh with each update, because the whole cursor is
    // built anew.
    cursor.slice = dynamic_cast<vek::IMeshSlice3D<float>*>(p_slices->get(p_material));
    if (cursor.slice != nullptr) {
        cursor.texCoords = cursor.slice->getMutableTexCoords(0);
        cursor.vertexCount = cursor.slice->getNumberOfVertices();
    }
    cursor.repeat = gldRepeatHeight(p_textures, p_material, false);
    return cursor;
}

// Writes quad p_quad (global number p_global, number q in its slice) of
// the cell into the hull points and its slice, recording what changed;
// false (nothing written) when the hull or the slice has no room for it.
inline bool writeQuad(const GLDLevel& p_level, const GLDCell& p_cell, const GLDCellQuad& p_quad, uint32_t p_global,
                      uint32_t q, GLDUpdateSlice& p_slice, vek::Vector3<float>* p_points, size_t p_pointCount,
                      const vek::GridStageBlock<float>* p_stageBlock, float& p_stepHeight)
{
    // All room is checked before the first write, so hull and slice never get half a quad. Quad 10
    // of the hull takes points 40 to 43 and so needs at least 44 of them; the slice is checked
    // likewise with its own quad number.
    if (p_slice.slice == nullptr || size_t(4) * p_global + 4 > p_pointCount || 4 * q + 4 > p_slice.vertexCount) {
        return false;
    }
    // Done at the first quad that reaches the slice in this update, even if no vertex turns out to
    // differ.
    if (!p_slice.visited) {
        p_slice.visited = true;
        p_slice.slice->setUpdateRangesMode(1);
    }
    GLDQuadGeometry geometry;
    gldQuadPoints(p_cell, p_quad, geometry);
    // Handed out whether or not a point changed, since the caller passes it on to markStageEdge
    // for every quad written.
    p_stepHeight = geometry.stepHeight;
    // One test per quad: the bits of the points that differ.
    vek::Vector3<float>* points = p_points + size_t(4) * p_global;
    uint32_t changed = 0;
    for (uint32_t i = 0; i < 4; ++i) {
        const vek::Vector3<float>& point = points[i];
        const vek::Vector3<float>& next = geometry.points[i];
        // Compared by value, unlike storeChanged: 0 and -0 count as equal here, so such a point is
        // neither rewritten nor reported.
        if (point.x != next.x || point.y != next.y || point.z != next.z) [[unlikely]] {
            changed |= 1u << i;
        }
    }
    if (changed != 0) [[unlikely]] {
        p_slice.slice->setChanged(1);
        // The range list is fetched at the first change only and then kept in the cursor for the
        // slice's later quads.
        if (p_slice.vertexRanges == nullptr) {
            p_slice.vertexRanges = p_slice.slice->getMutableVerticesChangedRanges();
        }
        for (uint32_t i = 0; i < 4; ++i) {
            if ((changed & (1u << i)) != 0) {
                // Two numberings meet here: the hull is indexed by the quad's global number, the
                // changed runs by its place in the slice. Corner 1 of slice quad 3 is reported as
                // vertex 13, wherever its point lies in the hull.
                points[i] = geometry.points[i];
                addChangedVertex(*p_slice.vertexRanges, 4 * q + i);
            }
        }
    }
    // Floors and ceilings are done once their points are, as only side quads get new texture
    // coordinates.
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
        // Only x and y are compared and replaced; z and w of the texture coordinate keep what they
        // held.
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
    // A negative material means none and must be caught before the cast to unsigned.
    return p_material >= 0 && uint32_t(p_material) < p_materialCount;
}

// What a block's cells can give the update: their own floor or ceiling
// quad, walls (shown only towards an open neighbour), an open floor.
enum : uint8_t { kBlockOwnQuads = 1, kBlockSideQuads = 2, kBlockOpen = 4 };

// A quick upper bound per block, which rewriteAll uses to pass over cells. A flag may be set
// although the cell ends up with no quad, but a flag wrongly missing would lose quads and shift
// the numbers of those after it.
uint8_t blockQuadFlags(const GLDLevel& p_level, const GLDMapBlock& p_block, uint32_t p_materialCount)
{
    uint8_t flags = p_block.floorMaterial >= 0 ? kBlockOpen : 0;
    if (inMaterials(p_block.floorMaterial, p_materialCount) || inMaterials(p_block.ceilingMaterial, p_materialCount)) {
        flags |= kBlockOwnQuads;
    }
    for (uint32_t side = 0; side < 4; ++side) {
        const int32_t edge = p_block.sideEdges[side];
        // Side edges that are negative or beyond the edge list add no walls.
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

// The switch states of the middle walls of a cell's stage block.
uint8_t switchBitsOf(const vek::GridStageBlock<float>* p_stageBlock)
{
    if (p_stageBlock == nullptr) {
        return 0;
    }
    // One bit per side: switches on at sides 0 and 2 give 5. The value is kept per cell, so a
    // switch turned by fireTrigger shows up as a difference at the next update.
    uint8_t bits = 0;
    for (uint32_t side = 0; side < 4; ++side) {
        bits |= p_stageBlock->edges[side].switchOn ? uint8_t(1u << side) : uint8_t(0);
    }
    return bits;
}

// Gathers the block fields whose change makes kept quads stale. Anything left out here can change
// without its cells being rewritten. Of the effect only its presence counts, as its motion shows
// in the heights.
GLDUpdateBlockInputs blockInputs(const GLDMapBlock& p_block)
{
    GLDUpdateBlockInputs inputs;
    inputs.floorHeight = p_block.floorHeight;
    inputs.ceilingHeight = p_block.ceilingHeight;
    inputs.floorOffset = p_block.floorOffset;
    inputs.ceilingOffset = p_block.ceilingOffset;
    for (uint32_t side = 0; side < 4; ++side) {
        inputs.sideEdges[side] = p_block.sideEdges[side];
    }
    inputs.floorMaterial = p_block.floorMaterial;
    inputs.ceilingMaterial = p_block.ceilingMaterial;
    inputs.moving = p_block.effect != nullptr;
    return inputs;
}

// Comparing bits lets a NaN equal itself, so it does not mark its block as changed at every
// update, while 0 and -0 differ.
inline bool sameBits(float p_a, float p_b)
{
    return std::bit_cast<uint32_t>(p_a) == std::bit_cast<uint32_t>(p_b);
}

bool sameInputs(const GLDUpdateBlockInputs& p_a, const GLDUpdateBlockInputs& p_b)
{
    return sameBits(p_a.floorHeight, p_b.floorHeight) && sameBits(p_a.ceilingHeight, p_b.ceilingHeight) &&
           sameBits(p_a.floorOffset, p_b.floorOffset) && sameBits(p_a.ceilingOffset, p_b.ceilingOffset) &&
           std::equal(p_a.sideEdges, p_a.sideEdges + 4, p_b.sideEdges) && p_a.floorMaterial == p_b.floorMaterial &&
           p_a.ceilingMaterial == p_b.ceilingMaterial && p_a.moving == p_b.moving;
}

bool sameEdge(const GLDMapEdge& p_a, const GLDMapEdge& p_b)
{
    // An edge that differs in any other field counts as the same, and takeCopy then leaves the
    // stored record as it is.
    return p_a.wallMaterial == p_b.wallMaterial && p_a.upperMaterial == p_b.upperMaterial &&
           p_a.lowerMaterial == p_b.lowerMaterial && p_a.edgeFlags == p_b.edgeFlags;
}

bool sameSlice(const GLDUpdateSlice& p_a, const GLDUpdateSlice& p_b)
{
    // The fields filled during an update, such as visited and the quad count, are left out: the
    // stored cursor carries last time's values and the new one starts empty, so they would hardly
    // ever agree.
    return p_a.slice == p_b.slice && p_a.texCoords == p_b.texCoords && p_a.vertexCount == p_b.vertexCount &&
           sameBits(p_a.repeat, p_b.repeat);
}

// Makes p_copy equal to p_source; false when it was not already.
template <typename T, typename Same>
bool takeCopy(vek::Array<T>& p_copy, const T* p_source, size_t p_size, Same&& p_same)
{
    bool same = p_copy.getSize() == p_size;
    if (!same && !p_copy.resize(p_size)) {
        p_copy.clear();
        return false;
    }
    for (size_t k = 0; k < p_size; ++k) {
        // After the first difference the rest is copied without comparing, since the answer is
        // already false. A changed size has the same effect from the first element on.
        if (!same || !p_same(p_copy.m_data[k], p_source[k])) {
            p_copy.m_data[k] = p_source[k];
            same = false;
        }
    }
    return same;
}

// The cells whose walls face cell p_index (and so read its block), with the
// same clamping at the border as gldCellAt: right, below, left, above.
inline void neighbourCells(uint32_t p_index, uint32_t p_out[4])
{
    const uint32_t row = p_index / GLD_GRID_SIDE;
    const uint32_t column = p_index % GLD_GRID_SIDE;
    const uint32_t last = GLD_GRID_SIDE - 1;
    // At the border a cell stands in for its own missing neighbour: with S cells to a row, cell 0
    // gives 1, S, 0 and 0.
    p_out[0] = p_index - column + (column < last ? column + 1 : last);
    p_out[1] = row < last ? p_index + GLD_GRID_SIDE : p_index;
    p_out[2] = p_index - column + (column > 0 ? column - 1 : 0);
    p_out[3] = row > 0 ? p_index - GLD_GRID_SIDE : p_index;
}

// The stage block of cell p_index, or null when it has none.
inline vek::GridStageBlock<float>* stageBlockAt(const vek::Array<uint32_t>& p_grid,
                                                vek::Array<vek::GridStageBlock<float>>& p_stageBlocks,
                                                uint32_t p_index)
{
    // Stage numbers count from 1 and 0 means no stage block, so number 3 is element 2.
    const uint32_t stageNumber = p_index < p_grid.getSize() ? p_grid.m_data[p_index] : 0;
    return stageNumber != 0 && stageNumber <= p_stageBlocks.getSize() ? &p_stageBlocks.m_data[stageNumber - 1]
                                                                        : nullptr;
}

}  // namespace

void GLDLevel::resetUpdate()
{
    // This alone makes keepUpdate answer false, so the next update rewrites every quad. The slice
    // cursors can stay, as each update takes them again.
    m_updateKept = false;
    m_updateCells.clear();
    m_updateQuads.clear();
    m_updateBlockInputs.clear();
    m_updateBlockChanged.clear();
    m_updateEdges.clear();
    m_updateGrid.clear();
    m_updateStageGrid.clear();
    m_updateDirtyCells.clear();
    m_updateSliceVisited.clear();
}

// Tells whether the quads of the last update still hold their places, and in passing stores this
// update's inputs for the next comparison. It must run once per update even when the answer no
// longer matters, or the stored inputs fall behind.
bool GLDLevel::keepUpdate(const vek::Vector3<float>* p_points, size_t p_pointCount,
                          const vek::Array<uint32_t>& p_stageGrid,
                          const vek::Array<vek::GridStageBlock<float>>& p_stageBlocks)
{
    // Compared before the assignments below overwrite the old values. New buffers or counts mean
    // that the earlier contents can't be relied on, and a new switch material would affect walls
    // no block reports as changed.
    bool kept = m_updateKept && m_updatePoints == p_points && m_updatePointCount == p_pointCount &&
                m_updateStageBlocks == p_stageBlocks.m_data && m_updateStageBlockCount == p_stageBlocks.getSize() &&
                m_updateSwitchMaterial == m_switchMaterial;
    m_updatePoints = p_points;
    m_updatePointCount = p_pointCount;
    m_updateStageBlocks = p_stageBlocks.m_data;
    m_updateStageBlockCount = p_stageBlocks.getSize();
    m_updateSwitchMaterial = m_switchMaterial;
    // takeCopy stands to the left of the && in these three lines so that it runs even when kept is
    // already false.
    kept = takeCopy(m_updateEdges, m_edges.m_data, m_edges.getSize(), sameEdge) && kept;
    kept = takeCopy(m_updateGrid, m_grid, GLD_GRID_CELLS, std::equal_to<uint16_t>()) && kept;
    kept = takeCopy(m_updateStageGrid, p_stageGrid.m_data, p_stageGrid.getSize(), std::equal_to<uint32_t>()) && kept;
    const size_t blockCount = m_blocks.getSize();
    if (m_updateBlockInputs.getSize() != blockCount) {
        kept = false;
        if (!m_updateBlockInputs.resize(blockCount)) {
            m_updateBlockInputs.clear();
            return false;
        }
    }
    if (m_updateBlockChanged.getSize() != blockCount && !m_updateBlockChanged.resize(blockCount)) {
        m_updateBlockChanged.clear();
        return false;
    }
    for (size_t b = 0; b < blockCount; ++b) {
        const GLDUpdateBlockInputs inputs = blockInputs(m_blocks.m_data[b]);
        // A block that differs is only marked and does not end the reuse: moving floors are the
        // usual case and touch few cells. When kept is already false, all blocks are marked.
        const bool same = kept && sameInputs(m_updateBlockInputs.m_data[b], inputs);
        m_updateBlockChanged.m_data[b] = same ? 0 : 1;
        if (!same) {
            m_updateBlockInputs.m_data[b] = inputs;
        }
    }
    // The size test also protects updateVertices, which indexes the kept cells by grid cell once
    // this has answered true.
    return kept && m_updateCells.getSize() == GLD_GRID_CELLS;
}

// Effects move the heights first, then the stage blocks get them, then quads are rewritten: only
// those of changed cells when the last update's numbering still holds, otherwise all through
// rewriteAll. The result is 0 only without a stage.
bool_t GLDLevel::updateVertices(vek::IArrayOfObjects* p_textures, int64_t p_time)
{
    if (m_gridStage3D == nullptr) {
        return 0;
    }
    // A negative time asks for the monotonic clock.
    if (p_time < 0) {
        p_time = int64_t(vek_getMonotonicTimeNanoseconds());
    }
    runEffects(p_time);
    // The first update has no earlier time, so dt is 0 and all speeds come out as 0. The
    // difference is taken in whole nanoseconds before it becomes a fraction: 16000000 gives 0.016
    // seconds.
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

    bool keep = m_updateSlices.getSize() == materialCount;
    if (!keep) {
        m_updateSlices.resize(materialCount);
    }
    // The loop goes on after a mismatch because rewriteAll needs every cursor of this update.
    for (uint32_t m = 0; m < materialCount; ++m) {
        const GLDUpdateSlice slice = takeSlice(sliceList, p_textures, m);
        keep = keep && sameSlice(m_updateSlices.m_data[m], slice);
        m_updateSlices.m_data[m] = slice;
    }
    // Called on the left of the && so that its copies are refreshed even when the slices already
    // rule out reuse.
    keep = keepUpdate(points, pointCount, grid, stageBlocks) && keep;
    GLDUpdateSlice* slices = m_updateSlices.m_data;
    const uint32_t blockCount = uint32_t(m_blocks.getSize());

    // The stage heights of every open cell; the cells to rewrite when the
    // last update's quads are kept: those whose block or a neighbour's
    // changed, or whose switches turned.
    const uint8_t* changed = m_updateBlockChanged.m_data;
    // Holds usable entries only while keep is true; the loops below read it under that condition.
    GLDUpdateCell* cells = m_updateCells.m_data;
    m_updateDirtyCells.setSizeWithinCapacity(0);  // keeps the buffer
    for (uint32_t index = 0; index < GLD_GRID_CELLS; ++index) {
        const uint32_t blockNumber = m_grid[index];
        if (blockNumber >= blockCount) {
            continue;  // closed
        }
        const GLDMapBlock& block = m_blocks.m_data[blockNumber];
        vek::GridStageBlock<float>* stageBlock = stageBlockAt(grid, stageBlocks, index);
        if (stageBlock != nullptr) {
            // Runs for resting blocks too, since a speed left from the last movement has to return
            // to 0.
            updateStageHeights(*stageBlock, block.floorHeight / 64.0f, block.ceilingHeight / 64.0f, dt);
        }
        if (!keep) {
            continue;
        }
        // Changes are marked per block, so a block shared by several cells makes all of them
        // dirty.
        bool dirty = changed[blockNumber] != 0 || switchBitsOf(stageBlock) != cells[index].switchBits;
        uint32_t neighbours[4];
        neighbourCells(index, neighbours);
        for (uint32_t side = 0; side < 4 && !dirty; ++side) {
            const uint32_t next = m_grid[neighbours[side]];
            // The walls of a cell depend on the heights next door, so a moving neighbour is reason
            // enough to rewrite it.
            dirty = next < blockCount && changed[next] != 0;
        }
        if (dirty) {
            m_updateDirtyCells.pushBack(index);
        }
    }

    // A changed cell keeps its quads' slots while it gives the same quads.
    const GLDUpdateQuad* quads = m_updateQuads.m_data;
    // All dirty cells are checked before any quad is written. One quad more or less would shift
    // the numbers of all later ones, and then only a full rewrite is right.
    for (size_t k = 0; keep && k < m_updateDirtyCells.getSize(); ++k) {
        const uint32_t index = m_updateDirtyCells.m_data[k];
        const GLDUpdateCell& cached = cells[index];
        const GLDCell cell = gldCellAt(*this, index / GLD_GRID_SIDE, index % GLD_GRID_SIDE);
        uint32_t n = 0;
        gldForEachCellQuad(cell, materialCount, [&](const GLDCellQuad& p_quad) {
            // Counting goes on past the kept number without reading the next cell's quads. With 3
            // kept and 4 now, the first three may match, but the final count of 4 ends the reuse.
            if (n < cached.quadCount) {
                const GLDUpdateQuad& before = quads[cached.firstQuad + n];
                keep = keep && before.kind == p_quad.kind && before.side == p_quad.side &&
                       before.material == p_quad.material;
            }
            ++n;
        });
        keep = keep && n == cached.quadCount;
    }
    if (keep) {
        // The slices get the update mode a full rewrite gives them.
        for (uint32_t m = 0; m < materialCount; ++m) {
            // A slice marked visited is never null, because writeQuad sets the mark after its null
            // test and sameSlice has confirmed the pointer. Setting visited again here spares
            // writeQuad the call.
            if (m_updateSliceVisited.m_data[m] != 0) {
                slices[m].visited = true;
                slices[m].slice->setUpdateRangesMode(1);
            }
        }
        // The list was filled in grid order, so the vertices of each slice come in increasing
        // order, as addChangedVertex needs.
        for (size_t k = 0; k < m_updateDirtyCells.getSize(); ++k) {
            const uint32_t index = m_updateDirtyCells.m_data[k];
            GLDUpdateCell& cached = cells[index];
            vek::GridStageBlock<float>* stageBlock = stageBlockAt(grid, stageBlocks, index);
            // Without this the cell would count as dirty at every later update.
            cached.switchBits = switchBitsOf(stageBlock);
            const GLDCell cell = gldCellAt(*this, index / GLD_GRID_SIDE, index % GLD_GRID_SIDE);
            uint32_t quadNumber = cached.firstQuad;
            gldForEachCellQuad(cell, materialCount, [&](const GLDCellQuad& p_quad) {
                float stepHeight = 0.0f;
                // The number advances even when the quad finds no room, which keeps the following
                // quads at their own places.
                const uint32_t global = quadNumber++;
                if (writeQuad(*this, cell, p_quad, global, quads[global].slot, slices[p_quad.material], points,
                              pointCount, stageBlock, stepHeight) &&
                    stageBlock != nullptr) {
                    markStageEdge(*stageBlock, p_quad, stepHeight);
                }
            });
        }
        return 1;
    }
    rewriteAll(materialCount, points, pointCount);
    return 1;
}

// Gives every quad two numbers in grid order: a global one for the hull and a slot within its
// material's slice. If a cell starts at global 10 with materials 2, 5 and 2, its quads are 10, 11
// and 12, while slice 2 uses two consecutive slots and slice 5 one.
void GLDLevel::rewriteAll(uint32_t p_materialCount, vek::Vector3<float>* p_points, size_t p_pointCount)
{
    const vek::Array<uint32_t>& grid = m_gridStage3D->getMutableGrid();
    vek::Array<vek::GridStageBlock<float>>& stageBlocks = m_gridStage3D->getMutableBlocks();
    GLDUpdateSlice* slices = m_updateSlices.m_data;
    const uint32_t blockCount = uint32_t(m_blocks.getSize());
    if (m_updateBlockQuads.getSize() != blockCount) {
        m_updateBlockQuads.resize(blockCount);
    }
    // Worked out once per block, as many cells can share one.
    for (uint32_t b = 0; b < blockCount; ++b) {
        m_updateBlockQuads.m_data[b] = blockQuadFlags(*this, m_blocks.m_data[b], p_materialCount);
    }
    // What is written is kept for the next update unless there is no room.
    m_updateKept = m_updateCells.getSize() == GLD_GRID_CELLS || m_updateCells.resize(GLD_GRID_CELLS);
    m_updateQuads.setSizeWithinCapacity(0);
    const uint8_t* flags = m_updateBlockQuads.m_data;
    uint32_t quadNumber = 0;
    for (uint32_t row = 0; row < GLD_GRID_SIDE; ++row) {
        for (uint32_t column = 0; column < GLD_GRID_SIDE; ++column) {
            const uint32_t index = row * GLD_GRID_SIDE + column;
            vek::GridStageBlock<float>* stageBlock = stageBlockAt(grid, stageBlocks, index);
            if (m_updateKept) {
                // Closed and skipped cells get an entry as well, with no quads, so that the cell
                // list can be indexed directly.
                m_updateCells.m_data[index] = GLDUpdateCell{quadNumber, 0, switchBitsOf(stageBlock)};
            }
            const uint32_t blockNumber = m_grid[index];
            if (blockNumber >= blockCount) {
                continue;  // closed
            }
            // Most cells of a level are solid ones away from every open
            // one: they have no quad and are passed by cheaply.
            const uint8_t here = flags[blockNumber];
            // A block with a usable floor or ceiling material goes straight to the full quad pass;
            // one with walls only needs an open neighbour for them to show.
            if ((here & kBlockOwnQuads) == 0) {
                if ((here & kBlockSideQuads) == 0) {
                    continue;
                }
                uint32_t neighbours[4];
                neighbourCells(index, neighbours);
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
            const uint32_t first = quadNumber;
            gldForEachCellQuad(cell, p_materialCount, [&](const GLDCellQuad& p_quad) {
                float stepHeight = 0.0f;
                // Taken before the write and regardless of its success, so the slots depend on the
                // level alone and not on the room in the buffers.
                const uint32_t slot = slices[p_quad.material].quadCount++;
                if (m_updateKept) {
                    // Added while quadNumber still names this quad, which makes its index in the
                    // list equal to its global number.
                    m_updateQuads.pushBack(
                        GLDUpdateQuad{p_quad.material, slot, uint8_t(p_quad.kind), uint8_t(p_quad.side)});
                }
                if (writeQuad(*this, cell, p_quad, quadNumber++, slot, slices[p_quad.material], p_points,
                              p_pointCount, stageBlock, stepHeight) &&
                    stageBlock != nullptr) {
                    markStageEdge(*stageBlock, p_quad, stepHeight);
                }
            });
            if (m_updateKept) {
                m_updateCells.m_data[index].quadCount = uint16_t(quadNumber - first);
            }
        }
    }
    // A failed pushBack shows as a list shorter than the count. The quads written are still good
    // for this update, but the next one then rewrites everything.
    m_updateKept = m_updateKept && m_updateQuads.getSize() == quadNumber &&
                   (m_updateSliceVisited.getSize() == p_materialCount || m_updateSliceVisited.resize(p_materialCount));
    for (uint32_t m = 0; m_updateKept && m < p_materialCount; ++m) {
        // Remembered so that an update that rewrites few cells can set the same slices to the
        // range mode.
        m_updateSliceVisited.m_data[m] = slices[m].visited ? 1 : 0;
    }
}
