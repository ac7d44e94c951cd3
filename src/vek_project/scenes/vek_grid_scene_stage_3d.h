// A 3D stage cut into a grid of cells on the (x, z) plane: each cell names
// one block record (floor, ceiling, four walls), and one mesh draws the
// stage.
#ifndef VEK_PROJECT_SCENES_VEK_GRID_SCENE_STAGE_3D_H
#define VEK_PROJECT_SCENES_VEK_GRID_SCENE_STAGE_3D_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/project/vek_grid_stage_block.h"
#include "vek_common/scenes/vek_i_grid_scene_stage_3d.h"
#include "vek_common/shapes/vek_i_mesh_element_3d.h"
#include "vek_project/scenes/vek_scene_kind_members.h"
#include "vek_project/scenes/vek_scene_stage_3d.h"

#include <cstdint>

namespace vek {

// T is float or double; both share the class GUID and answer the class
// names "GridSceneStage3D{float}" and "GridSceneStage3D{double}". The cell
// in column c and row r is grid[r * hBlocks + c]: 0 an open cell, k >= 1
// the block k - 1. Setting the dimensions does not resize the grid.
//
// Stored after the 3D stage's fields: "hBlocks", "vBlocks", "blockWidth"
// and "blockDepth" (attributes in the text encodings), "grid" (laid out
// floor(sqrt(cells)) values to a line), "blocks" (records; absent items
// close up, and the room grows only with the blocks that arrive) and
// "graphicsAspect" (a mesh element, or null). Copies and clones hold their
// own grid, blocks and a deep copy of the mesh. The GUID walks see the
// stage's own GUID only.
template <typename T>
class GridSceneStage3D : public SceneStage3D<T>, public virtual IGridSceneStage3D<T> {
public:
    VEK_SCENE_KIND_MEMBERS(GridSceneStage3D)
    void copy_Backwards(const GridSceneStage3D* p_src);
    VEK_I_GRID_SCENE_STAGE_3D_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

protected:
    uint32_t m_hBlocks;
    uint32_t m_vBlocks;
    T m_blockWidth;
    T m_blockDepth;
    Array<uint32_t> m_grid;
    Array<GridStageBlock<T>> m_blocks;
    // One reference held; null until first asked for.
    IMeshElement3D<T>* m_graphicsAspect;

private:
    GridSceneStage3DReserved<T>* m_reservedGridSceneStage3D;
};

// Compiled once, in vek_grid_scene_stage_3d.cpp.
extern template class GridSceneStage3D<float>;
extern template class GridSceneStage3D<double>;

}  // namespace vek

#endif
