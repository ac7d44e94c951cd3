/*
 * Turns the level's cells into the mesh's polygon hull, the slices and the stage blocks in two
 * passes over the same quads. The first pass counts quads per material and numbers the cells that
 * have geometry; the arrays are then sized from those counts, and the second pass fills them
 * through the same counters, reset to serve as write positions. Both passes must enumerate the
 * same quads, because the filling pass writes without checking bounds. The slices must already
 * exist, one per material, and the stage must already be held by the level.
 */
#include "game/level/quorvantis_gld_cell_quads.h"
#include "game/level/quorvantis_gld_level_build.h"
#include "game/level/quorvantis_gld_quad_geometry.h"

#include "vek_common/collections/vek_i_array_of_objects.h"
#include "vek_common/physics/vek_i_collision_3d_attribute.h"
#include "vek_common/physics/vek_i_rigid_body_3d_attribute.h"
#include "vek_common/scenes/vek_i_grid_scene_stage_3d.h"
#include "vek_common/shapes/vek_i_mesh_element_3d.h"
#include "vek_common/shapes/vek_i_mesh_slice_3d.h"

namespace {

// Marks what a quad adds to its cell's stage block.
void markStageBlock(vek::GridStageBlock<float>& p_block, const GLDCellQuad& p_quad, float p_stepHeight)
{
    // Each kind writes 0 to both ids, so every marked part of the stage shares one collision id
    // and one rigid body id.
    if (p_quad.kind == GLD_QUAD_FLOOR) {
        p_block.floor = 1;
        p_block.floorCollisionId = p_block.floorRigidBodyId = 0;
        return;
    }
    if (p_quad.kind == GLD_QUAD_CEILING) {
        p_block.ceil = 1;
        p_block.ceilCollisionId = p_block.ceilRigidBodyId = 0;
        return;
    }
    vek::GridStageEdge<float>& edge = p_block.edges[p_quad.side];
    edge.enabled = 1;
    if (p_quad.kind == GLD_QUAD_MIDDLE) {
        edge.middle = 1;
        edge.middleCollisionId = edge.middleRigidBodyId = 0;
    } else if (p_quad.kind == GLD_QUAD_LOWER) {
        edge.low = 1;
        // Steps are stored relative to the edge with the sign giving the direction: a step of 32
        // becomes -0.5 for a lower quad and 0.5 for an upper one.
        edge.lowHeight = -p_stepHeight / 64.0f;
        edge.lowCollisionId = edge.lowRigidBodyId = 0;
    } else {
        // Any kind not tested above lands here, so a new quad kind needs its own branch before
        // this one.
        edge.high = 1;
        edge.highHeight = p_stepHeight / 64.0f;
        edge.highCollisionId = edge.highRigidBodyId = 0;
    }
}

// Gives null when the entry is not a float mesh slice; the caller turns that into a failed build.
vek::IMeshSlice3D<float>* sliceAt(vek::IArrayOfObjects* p_slices, uint32_t p_index)
{
    return dynamic_cast<vek::IMeshSlice3D<float>*>(p_slices->get(p_index));
}

}  // namespace

bool_t gldBuildLevelGeometry(GLDLevel& p_level, vek::IArrayOfObjects* p_textures)
{
    vek::IGridSceneStage3D<float>* stage = p_level.m_gridStage3D;
    vek::IMeshElement3D<float>* mesh = stage->getMutableGraphicsAspect(0);
    vek::IArrayOfObjects* slices = mesh->getMutableSlices(0);
    // gldBuildMaterials pushes one slice per material name, so a material's index is also its
    // slice's index and the slice count is the material count.
    const uint32_t materialCount = uint32_t(slices->getSize());

    vek::Array<uint32_t>& grid = stage->getMutableGrid();
    if (!grid.resize(GLD_GRID_CELLS)) {
        return 0;
    }
    // Zero stands for a cell without geometry, which is why the stage numbers given below start at
    // 1.
    for (uint32_t cell = 0; cell < GLD_GRID_CELLS; ++cell) {
        grid.m_data[cell] = 0;
    }

    // Counting pass.
    vek::Array<uint32_t> counters;
    if (!counters.resize(materialCount)) {
        return 0;
    }
    for (uint32_t k = 0; k < materialCount; ++k) {
        counters.m_data[k] = 0;
    }
    uint32_t totalQuads = 0;
    uint32_t cellsWithGeometry = 0;
    for (uint32_t row = 0; row < GLD_GRID_SIDE; ++row) {
        for (uint32_t column = 0; column < GLD_GRID_SIDE; ++column) {
            const GLDCell cell = gldCellAt(p_level, row, column);
            // The material indexes the counters directly, so the enumeration must only yield
            // materials below materialCount.
            const uint32_t quads = gldForEachCellQuad(cell, materialCount, [&](const GLDCellQuad& p_quad) {
                ++counters.m_data[p_quad.material];
            });
            if (quads != 0) {
                totalQuads += quads;
                // The number is one more than the block's index: the third cell with geometry
                // stores 3 and owns blocks[2].
                grid.m_data[cell.index] = ++cellsWithGeometry;
            }
        }
    }
    if (cellsWithGeometry == 0) {
        return 0;
    }

    vek::PolygonHull3D<float>* hull = mesh->getMutablePolygonHull3D(0, 1);
    // Quads share no points, so each takes four of its own: 10 quads need 40 points. The widening
    // to size_t comes before the multiplication so that the product is not computed in 32 bits.
    if (!hull->points.resize(size_t(totalQuads) * 4) || !hull->quads.resize(totalQuads)) {
        return 0;
    }
    // Each used material's slice and wall repeat height, taken once.
    vek::Array<vek::IMeshSlice3D<float>*> materialSlices;
    vek::Array<float> repeats;
    if (!materialSlices.resize(materialCount) || !repeats.resize(materialCount)) {
        return 0;
    }
    for (uint32_t m = 0; m < materialCount; ++m) {
        const uint32_t count = counters.m_data[m];
        materialSlices.m_data[m] = nullptr;
        repeats.m_data[m] = 0.0f;
        // An unused material keeps a null slice pointer and an unsized slice. The filling pass
        // never reaches them, since no quad names that material.
        if (count == 0) {
            continue;
        }
        vek::IMeshSlice3D<float>* slice = sliceAt(slices, m);
        if (slice == nullptr || !slice->getMutableQuads().resize(count)) {
            return 0;
        }
        materialSlices.m_data[m] = slice;
        repeats.m_data[m] = gldRepeatHeight(p_textures, m, false);
        slice->setNumberOfVertices(4 * count);
        slice->enableNormals();
        slice->enableTexCoords(0);
        // From here the counter is a write position: a material with 3 quads hands out 0, 1 and 2
        // and ends at 3 again.
        counters.m_data[m] = 0;
    }
    vek::Array<vek::GridStageBlock<float>>& blocks = stage->getMutableBlocks();
    if (!blocks.resize(cellsWithGeometry)) {
        return 0;
    }
    // Blocks are one unit wide and deep, and heights are divided by 64 below, so 64 height units
    // equal the width of one cell.
    stage->setBlockWidth(1.0f);
    stage->setBlockDepth(1.0f);
    stage->setHBlocks(GLD_GRID_SIDE);
    stage->setVBlocks(GLD_GRID_SIDE);
    // Done after the last check that can fail, so a build that returns false has not added the
    // physics attributes.
    gldAttachStagePhysics(p_level);
    gldCreateLightVolume(p_level);

    // Filling pass.
    uint32_t quadNumber = 0;
    for (uint32_t row = 0; row < GLD_GRID_SIDE; ++row) {
        for (uint32_t column = 0; column < GLD_GRID_SIDE; ++column) {
            const GLDCell cell = gldCellAt(p_level, row, column);
            const uint32_t stageNumber = grid.m_data[cell.index];
            if (stageNumber == 0) {
                continue;
            }
            vek::GridStageBlock<float>& stageBlock = blocks.m_data[stageNumber - 1];
            // A floor height of 96 becomes 1.5 stage units.
            stageBlock.floorHeight = cell.block->floorHeight / 64.0f;
            stageBlock.ceilHeight = cell.block->ceilingHeight / 64.0f;
            gldForEachCellQuad(cell, materialCount, [&](const GLDCellQuad& p_quad) {
                // Only a middle quad passes on its edge's switch state; the other kinds always
                // pass false.
                const bool switchOn = p_quad.kind == GLD_QUAD_MIDDLE && stageBlock.edges[p_quad.side].switchOn;
                const GLDQuadGeometry geometry =
                    gldQuadGeometry(p_level, cell, p_quad, repeats.m_data[p_quad.material], switchOn);
                vek::IMeshSlice3D<float>* slice = materialSlices.m_data[p_quad.material];
                const uint32_t k = counters.m_data[p_quad.material]++;
                vek::PolyQuad3D<float>& hullQuad = hull->quads.m_data[quadNumber];
                vek::MeshQuad3D<float>& sliceQuad = slice->getMutableQuads().m_data[k];
                uint32_t* indices = slice->getMutableVertices();
                vek::Vector3<float>* normals = slice->getMutableNormals();
                vek::Vector4<float>* texCoords = slice->getMutableTexCoords(0);
                for (uint32_t corner = 0; corner < 4; ++corner) {
                    // Hull points follow the overall quad number and slice vertices the material's
                    // own. If quad 5 is its material's second quad, it fills points 20 to 23 and
                    // vertices 4 to 7, and those vertices index those points.
                    const uint32_t point = 4 * quadNumber + corner;
                    const uint32_t vertex = 4 * k + corner;
                    hull->points.m_data[point] = geometry.points[corner];
                    hullQuad.indices[corner] = point;
                    indices[vertex] = point;
                    normals[vertex] = geometry.normal;
                    texCoords[vertex].x = geometry.u[corner];
                    texCoords[vertex].y = geometry.v[corner];
                    sliceQuad.indices[corner] = vertex;
                }
                hullQuad.normal = geometry.normal;
                // Ties the slice's quad back to the hull polygon it draws, as the two are numbered
                // differently.
                sliceQuad.polygonIndex = quadNumber;
                markStageBlock(stageBlock, p_quad, geometry.stepHeight);
                ++quadNumber;
            });
        }
    }
    return 1;
}

void gldAttachStagePhysics(GLDLevel& p_level)
{
    // Selects the registered implementation for the float versions of both interfaces below.
    static const vek::String s_float("float");
    vek::ICollision3DAttribute<float>* collisionAttribute =
        vek_createRegisteredObject<vek::ICollision3DAttribute<float>>(s_float);
    GLD_IMPORT_ASSERT(collisionAttribute != NULL);
    collisionAttribute->setEventParent(0);
    collisionAttribute->setEventString(vek::String("StageHull"));
    p_level.m_gridStage3D->getMutableCollisionAttributes(0)->pushBack(collisionAttribute);
    // Drops the creating reference once the attribute is in the list, so the stage's list is left
    // as its owner. The rigid body below is handled the same way.
    collisionAttribute->release();

    vek::IRigidBody3DAttribute<float>* rigidBodyAttribute =
        vek_createRegisteredObject<vek::IRigidBody3DAttribute<float>>(s_float);
    GLD_IMPORT_ASSERT(rigidBodyAttribute != NULL);
    rigidBodyAttribute->setFrictionCoefficient(1.0f);
    rigidBodyAttribute->setRestitutionFactor(0.0f);
    // Infinite mass together with the immovable flag keeps the level fixed when bodies hit it.
    rigidBodyAttribute->setInfiniteMass(1);
    rigidBodyAttribute->setImmovable(1);
    rigidBodyAttribute->setExclusionGroup(0);
    p_level.m_gridStage3D->getMutableRigidBodyAttributes(0)->pushBack(rigidBodyAttribute);
    rigidBodyAttribute->release();
}
