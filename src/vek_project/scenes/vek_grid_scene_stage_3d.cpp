/*
 * Holds the state of a grid stage: block counts, block size, the cell array, the block records and
 * one optional mesh. The setters work independently: none adjusts or checks another member, so the
 * caller keeps counts, cells and records in step. Arrays are held by value, the mesh by one
 * counted reference and made on first request. Reading and writing take their keys from one table
 * by index and visit the members in the same order, after those of the 3D stage.
 */
#include "vek_project/scenes/vek_grid_scene_stage_3d.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/project/vek_project_record_fields.h"
#include "vek_common/serialization/vek_record_array_serialization.h"
#include "vek_project/elements/vek_object_members.h"
#include "vek_project/scenes/vek_scene_object_member_instances.h"

#include <cmath>

namespace vek {

namespace {

// In serialization order.
const char* const kGridStageFieldNames[7] = {"hBlocks", "vBlocks", "blockWidth", "blockDepth",
                                             "grid",    "blocks",  "graphicsAspect"};

// The strings are built once, at the first call, and the pointer stays good because they are
// static. Positions matter: n[4] is "grid" and n[6] is "graphicsAspect" in both reader and writer,
// so a new name in the middle shifts the later indices.
const String* gridStageFields()
{
    static const ProjectRecordNames s_names = vek_createProjectRecordNames(7, kGridStageFieldNames);
    return s_names.m_names;
}

// Values per line of a grid of p_cells: a square grid gets one row a line.
uint32_t valuesPerLine(size_t p_cells)
{
    // The cast drops the fraction: 16 cells give 4 to a line, while 12 cells (4 by 3) give 3, so
    // lines match rows only in a square grid. No cells give 0.
    return static_cast<uint32_t>(std::sqrt(static_cast<double>(p_cells)));
}

}  // namespace

// The private part: the stage's steps on the owner.
template <typename T>
class GridSceneStage3DPrivatePart final
    : public SerializableClassPart<GridSceneStage3D<T>, GridSceneStage3DReserved<T>> {
public:
    using SerializableClassPart<GridSceneStage3D<T>, GridSceneStage3DReserved<T>>::SerializableClassPart;
};

VEK_DEFINE_SCENE_KIND(GridSceneStage3D, SceneStage3D<T>, IGridSceneStage3D, GridSceneStage3DPrivatePart,
                      GridSceneStage3DReserved, getGridSceneStage3DReserved, VEK_GRID_SCENE_STAGE_3D_CLASS_GUID)
VEK_DEFINE_SCENE_KIND_BASE_GUID_WALKS(GridSceneStage3D, SceneStage3D<T>)

template <typename T>
void GridSceneStage3D<T>::init_Backwards()
{
    // The two arrays construct themselves empty; the numbers and the pointer have no initial value
    // in the class and need one here.
    m_hBlocks = 0;
    m_vBlocks = 0;
    m_blockWidth = 0;
    m_blockDepth = 0;
    m_graphicsAspect = nullptr;
}

template <typename T>
void GridSceneStage3D<T>::release_Backwards()
{
    m_grid.clear();
    m_blocks.clear();
    vek_releaseMember(m_graphicsAspect);
}

template <typename T>
void GridSceneStage3D<T>::copy_Backwards(const GridSceneStage3D* p_src)
{
    VEK_ASSERT(p_src != NULL);
    SceneStage3D<T>::copy_Backwards(p_src);
    // The base copy has already run at this point, also for a self-copy. Past this test the mesh
    // pointer would be both source and destination of the clone.
    if (p_src == this) {
        return;
    }
    m_hBlocks = p_src->m_hBlocks;
    m_vBlocks = p_src->m_vBlocks;
    m_blockWidth = p_src->m_blockWidth;
    m_blockDepth = p_src->m_blockDepth;
    // Counts, cells and records travel together because they refer to each other. With hBlocks 4,
    // column 1 of row 2 is cell 9, and a 3 stored there names record 2, so both arrays must keep
    // their order.
    m_grid.copy(p_src->m_grid);
    m_blocks.copy(p_src->m_blocks);
    // The mesh is cloned, not shared, so a change to one stage's mesh does not show in the other.
    vek_cloneObjectMember<IMeshElement3D<T>>(m_graphicsAspect, p_src->m_graphicsAspect);
}

// The first failing read ends it; what was read before keeps its new value.
template <typename T>
bool_t GridSceneStage3D<T>::readSerialized_Backwards(IDeserializer* p_deserializer)
{
    static const String s_noDefaultClass;
    const String* n = gridStageFields();
    bool_t exists = 0;
    // The order is that of the writer. The calls for "grid" and "blocks" fill exists, but nothing
    // tests it; only their return values decide whether reading goes on.
    return SceneStage3D<T>::readSerialized_Backwards(p_deserializer) &&
           vek_readValueMember(p_deserializer, n[0], m_hBlocks) &&
           vek_readValueMember(p_deserializer, n[1], m_vBlocks) &&
           vek_readValueMember(p_deserializer, n[2], m_blockWidth) &&
           vek_readValueMember(p_deserializer, n[3], m_blockDepth) &&
           p_deserializer->readMultipleUInt32Variables(n[4], exists, m_grid, nullptr) &&
           p_deserializer->readMultipleRecords(n[5], exists, m_blocks) &&
           vek_readObjectMember<IMeshElement3D<T>>(p_deserializer, n[6], m_graphicsAspect, s_noDefaultClass);
}

template <typename T>
bool_t GridSceneStage3D<T>::writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_simpleValues,
                                                     bool_t p_header, bool_t& p_hasObjectMembers)
{
    if (!SceneStage3D<T>::writeSerialized_Backwards(p_serializer, p_simpleValues, p_header, p_hasObjectMembers)) {
        return 0;
    }
    const String* n = gridStageFields();
    // These four are offered in all passes, with both flags handed on. The chain stops at the
    // first failure.
    if (!vek_writeProjectAttribute(p_serializer, n[0], m_hBlocks, p_simpleValues, p_header, p_hasObjectMembers) ||
        !vek_writeProjectAttribute(p_serializer, n[1], m_vBlocks, p_simpleValues, p_header, p_hasObjectMembers) ||
        !vek_writeProjectAttribute(p_serializer, n[2], m_blockWidth, p_simpleValues, p_header,
                                   p_hasObjectMembers) ||
        !vek_writeProjectAttribute(p_serializer, n[3], m_blockDepth, p_simpleValues, p_header,
                                   p_hasObjectMembers)) {
        return 0;
    }
    const uint32_t cells = static_cast<uint32_t>(m_grid.getSize());
    const uint32_t blocks = static_cast<uint32_t>(m_blocks.getSize());
    // The header is tested before the simple values: with both flags set, the arrays and the mesh
    // are still announced. Swapping the two tests would lose them from that header.
    if (p_header) {
        return p_serializer->writeHeaderMultipleUInt32Variables(n[4], cells, m_grid.getData(),
                                                                 p_hasObjectMembers) &&
               p_serializer->writeHeaderMultipleRecords(n[5], blocks, m_blocks.getData(), p_hasObjectMembers) &&
               vek_writeObjectMember<IMeshElement3D<T>>(p_serializer, n[6], m_graphicsAspect, 1,
                                                        p_hasObjectMembers);
    }
    // In this pass the attributes written above are all there is to add; the arrays and the mesh
    // wait for the value pass.
    if (p_simpleValues) {
        return 1;
    }
    // The order repeats that of the header branch and of the reader, so a member added to one must
    // be added to all three. A grid of 16 cells is passed with 4 values to a line.
    return p_serializer->writeMultipleUInt32Variables(n[4], cells, m_grid.getData(), valuesPerLine(cells), 0) &&
           p_serializer->writeMultipleRecords(n[5], blocks, m_blocks.getData()) &&
           vek_writeObjectMember<IMeshElement3D<T>>(p_serializer, n[6], m_graphicsAspect, 0, p_hasObjectMembers);
}

template <typename T>
uint32_t GridSceneStage3D<T>::getHBlocks()
{
    return m_hBlocks;
}

template <typename T>
void GridSceneStage3D<T>::setHBlocks(uint32_t p_blocks)
{
    // The stored cells stay where they are, but hBlocks is the row stride: going from 4 to 5 turns
    // cell 9 from column 1 of row 2 into column 4 of row 1.
    m_hBlocks = p_blocks;
}

template <typename T>
uint32_t GridSceneStage3D<T>::getVBlocks()
{
    return m_vBlocks;
}

template <typename T>
void GridSceneStage3D<T>::setVBlocks(uint32_t p_blocks)
{
    // The stride does not depend on this count, so existing cells keep their column and row. A 4
    // by 3 stage needs 12 cells.
    m_vBlocks = p_blocks;
}

template <typename T>
T GridSceneStage3D<T>::getBlockWidth()
{
    return m_blockWidth;
}

template <typename T>
void GridSceneStage3D<T>::setBlockWidth(T p_width)
{
    m_blockWidth = p_width;
}

template <typename T>
T GridSceneStage3D<T>::getBlockDepth()
{
    return m_blockDepth;
}

template <typename T>
void GridSceneStage3D<T>::setBlockDepth(T p_depth)
{
    m_blockDepth = p_depth;
}

template <typename T>
const Array<uint32_t>& GridSceneStage3D<T>::getGrid()
{
    return m_grid;
}

template <typename T>
Array<uint32_t>& GridSceneStage3D<T>::getMutableGrid()
{
    // The caller edits the stage's own array; a cell value k needs at least k block records to
    // name one.
    return m_grid;
}

// The copy empties the grid first, except when it is given the grid itself.
template <typename T>
void GridSceneStage3D<T>::setGrid(const Array<uint32_t>& p_grid)
{
    m_grid.copy(p_grid);
}

template <typename T>
const Array<GridStageBlock<T>>& GridSceneStage3D<T>::getBlocks()
{
    return m_blocks;
}

template <typename T>
Array<GridStageBlock<T>>& GridSceneStage3D<T>::getMutableBlocks()
{
    // Cells name records by position, so removing one renumbers those behind it: after record 0
    // goes, a cell holding 2 names what was record 2.
    return m_blocks;
}

template <typename T>
void GridSceneStage3D<T>::setBlocks(const Array<GridStageBlock<T>>& p_blocks)
{
    m_blocks.copy(p_blocks);
}

template <typename T>
const IMeshElement3D<T>* GridSceneStage3D<T>::getGraphicsAspect()
{
    // The result is null until a mesh is made, read or copied in; asking here does not make one.
    return m_graphicsAspect;
}

template <typename T>
IMeshElement3D<T>* GridSceneStage3D<T>::getMutableGraphicsAspect(bool_t p_addRef)
{
    if (m_graphicsAspect == nullptr) {
        // The mesh starts with the reference that the stage keeps, which releaseGraphicsAspect or
        // release_Backwards later gives up.
        m_graphicsAspect = vek_createObject<IMeshElement3D<T>>();
        VEK_ASSERT(m_graphicsAspect != NULL);
    }
    return vek_handOutMember(m_graphicsAspect, p_addRef);
}

template <typename T>
void GridSceneStage3D<T>::releaseGraphicsAspect()
{
    // A caller that holds a reference of its own keeps the mesh; the stage gives up just its one.
    vek_releaseMember(m_graphicsAspect);
}

// The member bodies are in this file and the header declares both instances extern, so another T
// needs its own line here.
template class GridSceneStage3D<float>;
template class GridSceneStage3D<double>;

}  // namespace vek
