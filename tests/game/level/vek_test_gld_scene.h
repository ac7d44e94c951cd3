// Reading back what a level import built: the mesh, its hull and slices,
// and one quad's points, slice vertices and stage block.
#ifndef VEK_TEST_GLD_SCENE_H
#define VEK_TEST_GLD_SCENE_H

#include <gtest/gtest.h>

#include <vector>

#include "game/level/quorvantis_gld_level.h"
#include "vek_common/scenes/vek_i_grid_scene_stage_3d.h"
#include "vek_common/shapes/vek_i_mesh_element_3d.h"
#include "vek_common/shapes/vek_i_mesh_slice_3d.h"

namespace vek_test {

class GldScene {
public:
    explicit GldScene(GLDLevel& p_level)
        : stage(p_level.m_gridStage3D),
          mesh(stage->getMutableGraphicsAspect(0)),
          hull(mesh->getPolygonHull3D())
    {
    }

    uint32_t quadCount() const { return uint32_t(hull->quads.getSize()); }
    const vek::IMeshSlice3D<float>* slice(uint32_t p_material) const
    {
        return dynamic_cast<const vek::IMeshSlice3D<float>*>(mesh->getSlices()->get(p_material));
    }
    uint32_t sliceQuads(uint32_t p_material) const { return uint32_t(slice(p_material)->getQuads().getSize()); }
    vek::Vector3<float> point(uint32_t p_quad, uint32_t p_corner) const
    {
        return hull->points.m_data[4 * p_quad + p_corner];
    }
    // The texture coordinates (u, v) of quad k of a slice, corner by corner.
    std::vector<std::pair<float, float>> uv(uint32_t p_material, uint32_t p_k) const
    {
        std::vector<std::pair<float, float>> result;
        const vek::Vector4<float>* coordinates = slice(p_material)->getTexCoords(0);
        for (uint32_t corner = 0; corner < 4; ++corner) {
            result.emplace_back(coordinates[4 * p_k + corner].x, coordinates[4 * p_k + corner].y);
        }
        return result;
    }
    // The global quad number of quad k of a slice.
    uint32_t quadOf(uint32_t p_material, uint32_t p_k) const
    {
        return slice(p_material)->getQuads().m_data[p_k].polygonIndex;
    }
    const vek::GridStageBlock<float>* stageBlock(uint32_t p_row, uint32_t p_column) const
    {
        const uint32_t number = stage->getGrid().m_data[p_row * 128 + p_column];
        return number == 0 ? nullptr : &stage->getBlocks().m_data[number - 1];
    }

    vek::IGridSceneStage3D<float>* stage;
    vek::IMeshElement3D<float>* mesh;
    const vek::PolygonHull3D<float>* hull;
};

}  // namespace vek_test

#endif
