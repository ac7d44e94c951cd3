// What the hull and mesh element tests share: hulls, bone bindings that
// count their live objects, a skinned mesh element with every member set,
// and the field-by-field comparison of two mesh elements.
#ifndef VEK_TEST_HULL_ELEMENTS_H
#define VEK_TEST_HULL_ELEMENTS_H

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "vek_common/collections/vek_i_array_of_objects.h"
#include "vek_common/collections/vek_i_list_of_objects.h"
#include "vek_common/geometry/vek_polygon_hull3d.h"
#include "vek_project/attributes/vek_graphics_attribute.h"
#include "vek_project/meshes/vek_bone_binding_3d.h"
#include "vek_project/meshes/vek_mesh_element_3d.h"
#include "vek_project/meshes/vek_test_mesh_setup.h"

namespace vek_test {

// Builds the objects the hull and mesh element tests work on and compares two meshes afterwards.
// One counter serves the float and the double bindings alike: CountedBinding raises it on
// construction and lowers it on destruction, so a test can tell a shared binding from a cloned or
// leaked one. The builders return objects whose first reference belongs to the caller, and
// adoptInto hands that reference over to a list or an array. newSkinnedMesh puts these pieces
// together, and expectSameMesh walks two meshes member by member, passing each pair of bindings to
// expectSameBinding.
inline int& liveCountedBindings()
{
    // Nothing here resets the count, so a binding leaked in one test still shows in the checks of
    // the next.
    static int s_live = 0;
    return s_live;
}

// A bone binding that counts its live objects; its clones count too.
template <typename T>
class CountedBinding : public vek::BoneBinding3D<T> {
public:
    CountedBinding() { ++liveCountedBindings(); }
    ~CountedBinding() override { --liveCountedBindings(); }

    vek::IObject* clone() override
    {
        // Creating a CountedBinding and not a plain BoneBinding3D is what keeps deep copies of a
        // list in the count; the constructor does the counting before the members are copied over.
        CountedBinding* binding = new CountedBinding();
        binding->copyFromSameClass(this);
        return binding;
    }
};

inline GUID_t testGUID(uint8_t p_first, uint8_t p_last = 0)
{
    GUID_t guid{};
    guid.m_bytes[0] = p_first;
    guid.m_bytes[15] = p_last;
    // This byte is set whatever the arguments are, so even testGUID(0) differs from the zero GUID.
    // The arguments go to bytes 0 and 15, so different argument pairs give different GUIDs.
    guid.m_bytes[6] = 0x40;
    return guid;
}

// The points p_points (x, y, z each), one triangle over the first three and
// one quad over the first four when there are that many.
template <typename T>
vek::PolygonHull3D<T>* newHull(const std::vector<vek::Vector3<T>>& p_points)
{
    vek::PolygonHull3D<T>* hull = new vek::PolygonHull3D<T>();
    // The array gets its size first because the loop writes through m_data, which does not grow.
    hull->points.resize(p_points.size());
    for (size_t index = 0; index < p_points.size(); ++index) {
        hull->points.m_data[index] = p_points[index];
    }
    // Both faces need four points: a hull of three or fewer has points only, and its normals are
    // not calculated.
    if (p_points.size() >= 4) {
        hull->triangles.resize(1);
        hull->quads.resize(1);
        for (uint32_t k = 0; k < 4; ++k) {
            // The quad takes the indices 0, 1, 2, 3 and the triangle 0, 1, 2; its index array ends
            // before k = 3.
            if (k < 3) {
                hull->triangles.m_data[0].indices[k] = k;
            }
            hull->quads.m_data[0].indices[k] = k;
        }
        // This comes after the indices are written, since the normals depend on the faces.
        hull->calculateNormals();
    }
    return hull;
}

// A counted binding (count 0) following p_node with the weights p_weights
// ({weight, point} pairs) and an offset matrix translating by p_shift.
template <typename T>
CountedBinding<T>* newBinding(const GUID_t& p_node, const std::vector<std::pair<T, uint32_t>>& p_weights,
                              T p_shift = 0)
{
    CountedBinding<T>* binding = new CountedBinding<T>();
    // Only the GUID is set, without a node object. That is enough for the GUID walks and for
    // expectSameBinding, which compares GUIDs.
    binding->getMutableNodeRef().setGUID(p_node);
    vek::Array<vek::BoneWeight<T>>& weights = binding->getMutableWeights();
    weights.resize(p_weights.size());
    for (size_t index = 0; index < p_weights.size(); ++index) {
        weights.m_data[index].weight = p_weights[index].first;
        weights.m_data[index].pointIndex = p_weights[index].second;
    }
    // Each axis gets a different value, so swapped components show up: a shift of 2 translates by
    // (2, 4, -2). The default of 0 translates by nothing.
    binding->getMutableOffsetMatrix().setTranslation(vek::Vector3<T>(p_shift, 2 * p_shift, -p_shift));
    return binding;
}

// Appends p_object to p_list, which then holds it alone.
inline void adoptInto(vek::IListOfObjects* p_list, vek::IObject* p_object)
{
    // The order matters: the list must take its reference before the caller's is released, or the
    // object would be destroyed first. A new object has count 0 with one holder; the list raises
    // it to 1 and the release brings it back to 0.
    p_list->pushBack(p_object);
    p_object->release();
}

inline void adoptInto(vek::IArrayOfObjects* p_array, vek::IObject* p_object)
{
    p_array->pushBack(p_object);
    p_object->release();
}

// A mesh element "body" with a hull of six points, two full slices naming
// them, three bindings (one on the skeleton root 0x51), the root's GUID,
// three UV seams and two graphics attributes.
template <typename T>
vek::MeshElement3D<T>* newSkinnedMesh()
{
    vek::MeshElement3D<T>* mesh = new vek::MeshElement3D<T>();
    mesh->setName(vek::String("body"));
    vek::PolygonHull3D<T>* hull = newHull<T>({{0, 0, 0}, {1, 0, 0}, {1, 2, 0}, {0, 2, 0}, {0, 0, 3}, {1, 2, 3}});
    // The 0 makes the mesh keep a copy of its own, so the local hull is released right after.
    mesh->setPolygonHull3D(hull, 0);
    hull->release();
    vek::IArrayOfObjects* slices = mesh->getMutableSlices(0);
    for (uint32_t count : {3u, 4u}) {
        vek::MeshSlice3D<T>* slice = newFullSlice<T>(count);
        for (uint32_t vertex = 0; vertex < count; ++vertex) {
            // Replaces the numbers from newFullSlice, which start at 100, by points the hull
            // really has. The slice of three names 3, 4, 5 and the slice of four names 4, 5, 0, 1.
            // The 6 must match the number of hull points above.
            slice->getMutableVertices()[vertex] = (vertex + count) % 6;
        }
        // Gives the IDs 0 and 1, the indices of the two graphics attributes set further down.
        slice->setGraphicsAttributeID(count - 3);
        adoptInto(slices, slice);
    }
    vek::IListOfObjects* bindings = mesh->getMutableBoneBindings(0);
    // Point 0 is shared by the first two bindings, 0.75 + 0.25 = 1, while point 5 has a single
    // weight of 0.5. The third binding has no weights at all, which covers the empty case.
    adoptInto(bindings, newBinding<T>(testGUID(0x51), {{T(0.75), 0}, {T(0.5), 5}}, T(1)));
    adoptInto(bindings, newBinding<T>(testGUID(0x52), {{T(0.25), 0}}, T(2)));
    adoptInto(bindings, newBinding<T>(testGUID(0x53), {}, T(3)));
    mesh->getMutableSkeletonRootNode().setGUID(testGUID(0x51));
    vek::Array<uint64_t> seams;
    // The last two values need more than 32 bits: cut to 32 bits, the second would become 3.
    for (uint64_t seam : {uint64_t(1), (uint64_t(1) << 40) + 3, ~uint64_t(0)}) {
        seams.pushBack(seam);
    }
    mesh->setUVSeams(seams);
    for (uint32_t index = 0; index < 2; ++index) {
        vek::GraphicsAttribute* attribute = new vek::GraphicsAttribute();
        attribute->getGUID();
        mesh->setGraphicsAttribute(index, attribute);
        attribute->release();
    }
    return mesh;
}

template <typename T>
void expectSameBinding(vek::IObject* p_expected, vek::IObject* p_actual)
{
    auto* expected = dynamic_cast<vek::IBoneBinding3D<T>*>(p_expected);
    auto* actual = dynamic_cast<vek::IBoneBinding3D<T>*>(p_actual);
    // A failed ASSERT returns from this function only, so expectSameMesh goes on with the next
    // pair of bindings.
    ASSERT_NE(nullptr, expected);
    ASSERT_NE(nullptr, actual);
    // Matrices and weights are compared exactly, without a tolerance, so this suits copies and not
    // recomputed values.
    EXPECT_EQ(expected->getOffsetMatrix(), actual->getOffsetMatrix());
    EXPECT_EQ(expected->getNodeRef().getGUID(), actual->getNodeRef().getGUID());
    const vek::Array<vek::BoneWeight<T>>& left = expected->getWeights();
    const vek::Array<vek::BoneWeight<T>>& right = actual->getWeights();
    ASSERT_EQ(left.getSize(), right.getSize());
    for (size_t index = 0; index < left.getSize(); ++index) {
        EXPECT_EQ(left.m_data[index].weight, right.m_data[index].weight);
        EXPECT_EQ(left.m_data[index].pointIndex, right.m_data[index].pointIndex);
    }
}

// Every stored member of two mesh elements, field by field.
template <typename T>
void expectSameMesh(vek::IMeshElement3D<T>* p_expected, vek::IMeshElement3D<T>* p_actual)
{
    EXPECT_STREQ(p_expected->getName().getData(), p_actual->getName().getData());
    // Once both sides are known to be null or set together, testing the expected side alone is
    // enough before either is used. The slices, bindings and attributes below follow the same
    // pattern.
    ASSERT_EQ(p_expected->getPolygonHull3D() == nullptr, p_actual->getPolygonHull3D() == nullptr);
    if (p_expected->getPolygonHull3D() != nullptr) {
        EXPECT_TRUE(*p_expected->getPolygonHull3D() == *p_actual->getPolygonHull3D());
    }
    const vek::IArrayOfObjects* expectedSlices = p_expected->getSlices();
    const vek::IArrayOfObjects* actualSlices = p_actual->getSlices();
    ASSERT_EQ(expectedSlices == nullptr, actualSlices == nullptr);
    if (expectedSlices != nullptr) {
        ASSERT_EQ(expectedSlices->getSize(), actualSlices->getSize());
        for (uint32_t index = 0; index < expectedSlices->getSize(); ++index) {
            auto* left = dynamic_cast<vek::IMeshSlice3D<T>*>(expectedSlices->get(index));
            auto* right = dynamic_cast<vek::IMeshSlice3D<T>*>(actualSlices->get(index));
            ASSERT_NE(nullptr, right);
            EXPECT_EQ(sliceContents<T>(left), sliceContents<T>(right)) << "slice " << index;
        }
    }
    const vek::IListOfObjects* expectedBindings = p_expected->getBoneBindings();
    const vek::IListOfObjects* actualBindings = p_actual->getBoneBindings();
    ASSERT_EQ(expectedBindings == nullptr, actualBindings == nullptr);
    if (expectedBindings != nullptr) {
        // Equal counts let the right iterator advance with the left one without an end check of
        // its own.
        ASSERT_EQ(expectedBindings->getCount(), actualBindings->getCount());
        auto right = actualBindings->begin();
        for (auto left = expectedBindings->begin(); left != expectedBindings->end(); ++left, ++right) {
            expectSameBinding<T>(*left, *right);
        }
    }
    EXPECT_EQ(p_expected->getSkeletonRootNode().getGUID(), p_actual->getSkeletonRootNode().getGUID());
    const vek::Array<uint64_t>& seams = p_expected->getUVSeams();
    ASSERT_EQ(seams.getSize(), p_actual->getUVSeams().getSize());
    for (size_t index = 0; index < seams.getSize(); ++index) {
        EXPECT_EQ(seams.m_data[index], p_actual->getUVSeams().m_data[index]);
    }
    // Goes one index past the two attributes that newSkinnedMesh sets, so an extra attribute on
    // one side is noticed too.
    for (uint32_t index = 0; index < 3; ++index) {
        vek::IGraphicsAttribute* left = p_expected->getGraphicsAttribute(index);
        vek::IGraphicsAttribute* right = p_actual->getGraphicsAttribute(index);
        ASSERT_EQ(left == nullptr, right == nullptr) << index;
        if (left != nullptr) {
            EXPECT_EQ(left->getGUID(), right->getGUID());
        }
    }
}

}  // namespace vek_test

#endif
