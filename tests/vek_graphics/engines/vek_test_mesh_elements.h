// Mesh elements for the graphics engine tests and benchmark: a unit quad
// hull in the XY plane (or any points and faces), drawn through slices of
// one material attribute.
#ifndef VEK_TEST_MESH_ELEMENTS_H
#define VEK_TEST_MESH_ELEMENTS_H

#include <vector>

#include "vek_common/collections/vek_i_array_of_objects.h"
#include "vek_common/geometry/vek_polygon_hull3d.h"
#include "vek_common/materials/vek_i_mesh_graphics_attribute.h"
#include "vek_common/shapes/vek_i_mesh_element_3d.h"
#include "vek_common/shapes/vek_i_mesh_slice_3d.h"

namespace vek_test {

// A quad (0, 1, 2, 3) over the corners (-1, -1), (1, -1), (1, 1), (-1, 1)
// at height p_z, counter-clockwise seen from +Z.
inline vek::PolygonHull3D<float> quadHull(float p_z = 0.0f)
{
    vek::PolygonHull3D<float> hull;
    hull.points.pushBack(vek::Vector3<float>(-1.0f, -1.0f, p_z));
    hull.points.pushBack(vek::Vector3<float>(1.0f, -1.0f, p_z));
    hull.points.pushBack(vek::Vector3<float>(1.0f, 1.0f, p_z));
    hull.points.pushBack(vek::Vector3<float>(-1.0f, 1.0f, p_z));
    vek::PolyQuad3D<float> quad;
    for (uint32_t k = 0; k < 4; ++k) {
        quad.indices[k] = k;
    }
    quad.normal = vek::Vector3<float>(0.0f, 0.0f, 1.0f);
    hull.quads.pushBack(quad);
    return hull;
}

// A new mesh element (count 0, the caller's) with p_hull and p_slices
// slices over all of it, each drawn by p_attribute (graphics attribute 0).
inline vek::IMeshElement3D<float>* newMeshElement(const vek::PolygonHull3D<float>& p_hull,
                                                  vek::IMeshGraphicsAttribute* p_attribute, uint32_t p_slices = 1,
                                                  vek::IMeshElement3D<float>* p_element = nullptr)
{
    vek::IMeshElement3D<float>* mesh =
        p_element != nullptr ? p_element : vek_createObject<vek::IMeshElement3D<float>>();
    *mesh->getMutablePolygonHull3D(0, 1) = p_hull;
    mesh->setGraphicsAttribute(0, p_attribute);
    for (uint32_t index = 0; index < p_slices; ++index) {
        vek::IMeshSlice3D<float>* slice = vek_createObject<vek::IMeshSlice3D<float>>();
        // The hulls are the callers' own, whole: the copy cannot fail.
        slice->copyFromPolygonHull3D(p_hull, 0, -1, 0, -1, 1);
        slice->setGraphicsAttributeID(0);
        slice->setVertexBufferChanged(1);
        mesh->getMutableSlices(0)->pushBack(slice);
        slice->release();
    }
    return mesh;
}

}  // namespace vek_test

#endif
