// The polygon hull element: bounds and transformed points from its hull,
// shared and owned hulls and binding lists, the physics slots, copies from
// template sources and plain ones, the class tests and the GUID walks.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/containers/vek_list.h"
#include "vek_project/attributes/vek_physics_attribute.h"
#include "vek_project/meshes/vek_test_hull_elements.h"

namespace test_polygon_hull_element {

using namespace vek;
using namespace vek_test;

template <typename T>
class PolygonHullElementTest : public testing::Test {
protected:
    void TearDown() override { EXPECT_EQ(0, liveCountedBindings()); }

    MeshSetup m_setup;
};

typedef testing::Types<float, double> HullTypes;
TYPED_TEST_SUITE(PolygonHullElementTest, HullTypes);

// The share flags, which only the stored form shows otherwise.
template <typename T>
class ExposedHullElement : public PolygonHullElement3D<T> {
public:
    bool_t isHullShared() const { return this->m_hullShared; }
    bool_t isListShared() const { return this->m_boneBindingsShared; }
};

template <typename T>
std::vector<T> cornerValues(const Array<Vector4<T>>& p_corners)
{
    std::vector<T> values;
    for (size_t k = 0; k < p_corners.getSize(); ++k) {
        const Vector4<T>& c = p_corners.m_data[k];
        values.insert(values.end(), {c.x, c.y, c.z, c.w});
    }
    return values;
}

TYPED_TEST(PolygonHullElementTest, BoundsFollowTheHull)
{
    typedef TypeParam T;
    Owned<PolygonHullElement3D<T>> element(new PolygonHullElement3D<T>());
    EXPECT_EQ(nullptr, element->getPolygonHull3D());
    EXPECT_EQ(nullptr, element->getBoneBindings());
    EXPECT_EQ(GUID_t{}, element->getSkeletonRootNode().getGUID());
    element->updateBoundingBox();
    EXPECT_EQ(Box<T>(), element->getBoundingBox());
    EXPECT_EQ(0u, element->getBoundingBoxCorners().getSize());

    // A hull without points: the zero box and eight corners (0, 0, 0, 1).
    element->getMutablePolygonHull3D(0, 1);
    element->updateBoundingBox();
    EXPECT_EQ(Box<T>(), element->getBoundingBox());
    std::vector<T> zeroCorners;
    for (int k = 0; k < 8; ++k) {
        zeroCorners.insert(zeroCorners.end(), {0, 0, 0, 1});
    }
    EXPECT_EQ(zeroCorners, cornerValues(element->getBoundingBoxCorners()));

    // (0, 0, 0) to (1, 2, 3): the corners counter-clockwise at z, then at z
    // + depth.
    PolygonHull3D<T>* hull = newHull<T>({{1, 0, 3}, {0, 2, 0}, {T(0.5), 1, 1}});
    element->setPolygonHull3D(hull, 0);
    element->updateBoundingBox();
    EXPECT_EQ(Box<T>(0, 0, 0, 1, 2, 3), element->getBoundingBox());
    const std::vector<T> corners = {0, 0, 0, 1, 1, 0, 0, 1, 1, 2, 0, 1, 0, 2, 0, 1,
                                    0, 0, 3, 1, 1, 0, 3, 1, 1, 2, 3, 1, 0, 2, 3, 1};
    EXPECT_EQ(corners, cornerValues(element->getBoundingBoxCorners()));

    // A point moved without telling the element keeps the box; the mutable
    // hull with the change flag makes it new.
    element->getMutablePolygonHull3D(0, 0)->points.m_data[0].x = 4;
    element->updateBoundingBox();
    EXPECT_EQ(Box<T>(0, 0, 0, 1, 2, 3), element->getBoundingBox());
    element->getMutablePolygonHull3D(0, 1);
    element->updateBoundingBox();
    EXPECT_EQ(Box<T>(0, 0, 0, 4, 2, 3), element->getBoundingBox());
    // The element kept a copy: the given hull is as it was.
    EXPECT_EQ(T(1), hull->points.m_data[0].x);
    hull->release();
}

TYPED_TEST(PolygonHullElementTest, TransformedPointsAreKeptPerMatrix)
{
    typedef TypeParam T;
    Owned<PolygonHullElement3D<T>> element(new PolygonHullElement3D<T>());
    Matrix4x4<T> shift;
    shift.setTranslation(Vector3<T>(10, 20, 30));
    const Array<Vector3<T>>* none = element->getTransformedPoints(shift);
    ASSERT_NE(nullptr, none);
    EXPECT_EQ(0u, none->getSize());

    PolygonHull3D<T>* hull = newHull<T>({{1, 2, 3}, {-1, 0, 5}});
    element->setPolygonHull3D(hull, 1);
    const Array<Vector3<T>>* moved = element->getTransformedPoints(shift);
    ASSERT_EQ(2u, moved->getSize());
    EXPECT_EQ(Vector3<T>(11, 22, 33), moved->m_data[0]);
    EXPECT_EQ(Vector3<T>(9, 20, 35), moved->m_data[1]);

    // The same matrix gives the kept points, even after an unannounced
    // change of the hull; another matrix computes them again.
    hull->points.m_data[0] = Vector3<T>(0, 0, 0);
    EXPECT_EQ(moved, element->getTransformedPoints(shift));
    EXPECT_EQ(Vector3<T>(11, 22, 33), moved->m_data[0]);
    Matrix4x4<T> scale;
    scale.setScale(Vector3<T>(2, 2, 2));
    const Array<Vector3<T>>* scaled = element->getTransformedPoints(scale);
    EXPECT_EQ(Vector3<T>(0, 0, 0), scaled->m_data[0]);
    EXPECT_EQ(Vector3<T>(-2, 0, 10), scaled->m_data[1]);

    // A hull change drops the cache.
    element->getMutablePolygonHull3D(0, 1)->points.m_data[1] = Vector3<T>(1, 1, 1);
    EXPECT_EQ(Vector3<T>(2, 2, 2), element->getTransformedPoints(scale)->m_data[1]);
    element->setPolygonHull3D(nullptr, 0);
    EXPECT_EQ(0u, element->getTransformedPoints(scale)->getSize());
    hull->release();
}

// A shared hull is the given object with one more reference; a copy is the
// element's own. Every setter given the element's own member keeps it.
TYPED_TEST(PolygonHullElementTest, SharedAndOwnedMembers)
{
    typedef TypeParam T;
    Owned<ExposedHullElement<T>> first(new ExposedHullElement<T>());
    Owned<ExposedHullElement<T>> second(new ExposedHullElement<T>());
    Owned<PolygonHull3D<T>> hull(newHull<T>({{1, 1, 1}}));
    first->setPolygonHull3D(hull.get(), 1);
    second->setPolygonHull3D(hull.get(), 1);
    EXPECT_EQ(hull.get(), first->getPolygonHull3D());
    EXPECT_EQ(2u, hull->getReferenceCount());
    EXPECT_EQ(1, first->isHullShared());
    // Changed through one, seen by both; no copy is made.
    EXPECT_EQ(hull.get(), first->getMutablePolygonHull3D(0, 1));
    hull->points.m_data[0].y = 7;
    EXPECT_EQ(T(7), second->getPolygonHull3D()->points.m_data[0].y);

    second->setPolygonHull3D(hull.get(), 0);
    EXPECT_NE(hull.get(), second->getPolygonHull3D());
    EXPECT_EQ(0, second->isHullShared());
    EXPECT_EQ(1u, hull->getReferenceCount());
    second->setPolygonHull3D(nullptr, 1);
    EXPECT_EQ(nullptr, second->getPolygonHull3D());
    EXPECT_EQ(0, second->isHullShared());

    // The element's own hull given back, shared or copied.
    first->setPolygonHull3D(first->getMutablePolygonHull3D(0, 0), 1);
    EXPECT_EQ(hull.get(), first->getPolygonHull3D());
    EXPECT_EQ(1u, hull->getReferenceCount());
    first->setPolygonHull3D(first->getMutablePolygonHull3D(0, 0), 0);
    EXPECT_EQ(T(7), first->getPolygonHull3D()->points.m_data[0].y);
    EXPECT_EQ(0u, hull->getReferenceCount());

    // A new list with a reference for the caller; the element's own list
    // given back, shared or cloned, keeps the bindings alive.
    IListOfObjects* list = first->getMutableBoneBindings(1);
    EXPECT_EQ(1u, list->getReferenceCount());
    list->release();
    adoptInto(list, newBinding<T>(testGUID(1), {{T(1), 0}}));
    first->setBoneBindings(first->getMutableBoneBindings(0), 1);
    EXPECT_EQ(list, first->getBoneBindings());
    EXPECT_EQ(1, first->isListShared());
    EXPECT_EQ(1, liveCountedBindings());
    first->setBoneBindings(first->getMutableBoneBindings(0), 0);
    EXPECT_NE(list, first->getBoneBindings());
    EXPECT_EQ(0, first->isListShared());
    EXPECT_EQ(1, liveCountedBindings());
    ASSERT_EQ(1u, first->getBoneBindings()->getCount());
    first->setBoneBindings(nullptr, 1);
    EXPECT_EQ(nullptr, first->getBoneBindings());
    EXPECT_EQ(0, liveCountedBindings());

    // The skeleton root from itself, and from another reference: the GUID
    // without the object.
    Owned<Element3D<T>> root(new Element3D<T>());
    ObjectGUIDReference reference(root.get(), root->getGUID());
    first->setSkeletonRootNode(reference);
    first->setSkeletonRootNode(first->getSkeletonRootNode());
    EXPECT_EQ(root->getGUID(), first->getSkeletonRootNode().getGUID());
    EXPECT_EQ(nullptr, first->getSkeletonRootNode().getObject());
}

// Slots 1 and 2 on a hull element, slot 1 alone on a plain 3D element.
TYPED_TEST(PolygonHullElementTest, PhysicsAttributeSlots)
{
    typedef TypeParam T;
    Owned<PolygonHullElement3D<T>> hullElement(new PolygonHullElement3D<T>());
    Owned<Element3D<T>> plain(new Element3D<T>());
    struct Case {
        uint32_t m_slot;
        bool m_hullKeeps;
        bool m_plainKeeps;
    };
    for (const Case& entry : {Case{0, false, false}, Case{1, true, true}, Case{2, true, false}, Case{3, false, false}}) {
        SCOPED_TRACE(entry.m_slot);
        Owned<PhysicsAttribute> attribute(new PhysicsAttribute());
        hullElement->setPhysicsAttribute(entry.m_slot, attribute.get());
        plain->setPhysicsAttribute(entry.m_slot, attribute.get());
        EXPECT_EQ(entry.m_hullKeeps ? attribute.get() : nullptr,
                  dynamic_cast<PhysicsAttribute*>(hullElement->getPhysicsAttribute(entry.m_slot)));
        EXPECT_EQ(entry.m_plainKeeps ? attribute.get() : nullptr,
                  dynamic_cast<PhysicsAttribute*>(plain->getPhysicsAttribute(entry.m_slot)));
    }
}

// From a template source, or of a member the source shares: the same
// objects, shared. From a plain element: deep copies, owned. The skeleton
// root's GUID goes along either way.
TYPED_TEST(PolygonHullElementTest, CopiesShareWhatTemplateSourcesHold)
{
    typedef TypeParam T;
    Owned<PolygonHullElement3D<T>> source(new PolygonHullElement3D<T>());
    Owned<PolygonHull3D<T>> hull(newHull<T>({{1, 2, 3}, {4, 5, 6}}));
    source->setPolygonHull3D(hull.get(), 0);
    adoptInto(source->getMutableBoneBindings(0), newBinding<T>(testGUID(2), {{T(0.5), 1}}));
    source->getMutableSkeletonRootNode().setGUID(testGUID(9));
    struct Case {
        const char* m_what;
        bool m_templateSource;
        bool m_shared;
    };
    for (const Case& entry : {Case{"plain", false, false}, Case{"template source", true, true}}) {
        SCOPED_TRACE(entry.m_what);
        source->setAsTemplateSource(entry.m_templateSource);
        Owned<ExposedHullElement<T>> copy(new ExposedHullElement<T>());
        copy->copyFromSameClass(source.get());
        EXPECT_EQ(entry.m_shared, copy->getPolygonHull3D() == source->getPolygonHull3D());
        EXPECT_EQ(entry.m_shared, copy->getBoneBindings() == source->getBoneBindings());
        EXPECT_EQ(entry.m_shared, copy->isHullShared());
        EXPECT_EQ(entry.m_shared, copy->isListShared());
        EXPECT_TRUE(*copy->getPolygonHull3D() == *source->getPolygonHull3D());
        EXPECT_EQ(entry.m_shared ? 1 : 2, liveCountedBindings());
        EXPECT_EQ(testGUID(9), copy->getSkeletonRootNode().getGUID());
        // A copy of the copy shares what the copy shares.
        Owned<ExposedHullElement<T>> again(new ExposedHullElement<T>());
        again->copyFromSameClass(copy.get());
        EXPECT_EQ(entry.m_shared, again->getPolygonHull3D() == source->getPolygonHull3D());
        EXPECT_EQ(entry.m_shared, again->isListShared());
    }
    // The clone of a template source shares too.
    Owned<IObject> clone(source->clone());
    auto* cloned = dynamic_cast<PolygonHullElement3D<T>*>(clone.get());
    ASSERT_NE(nullptr, cloned);
    EXPECT_EQ(source->getBoneBindings(), cloned->getBoneBindings());
}

// What the classes answer is in the module's identity table; the mesh's
// own GUID gives its mesh interface.
TYPED_TEST(PolygonHullElementTest, NumberSizeAndTheMeshInterface)
{
    typedef TypeParam T;
    Owned<MeshElement3D<T>> mesh(new MeshElement3D<T>());
    EXPECT_EQ(sizeof(T), mesh->getTypeSize());
    EXPECT_EQ(static_cast<IObject*>(static_cast<IMeshElement3D<T>*>(mesh.get())),
              mesh->queryInterface(VEK_MESH_ELEMENT_3D_CLASS_GUID));
}

bool holds(const List<GUID_t>& p_guids, const GUID_t& p_guid)
{
    for (List<GUID_t>::const_iterator it = p_guids.begin(); it != p_guids.end(); ++it) {
        if (*it == p_guid) {
            return true;
        }
    }
    return false;
}

// Collection reaches the bindings' own GUIDs (never their nodes') when the
// list is owned; replacement re-keys the skeleton root always and the
// bindings' nodes when the list is owned.
TYPED_TEST(PolygonHullElementTest, GUIDWalksReachOwnedBindings)
{
    typedef TypeParam T;
    struct Case {
        const char* m_what;
        bool m_mesh;
        bool m_sharedList;
    };
    for (const Case& entry :
         {Case{"hull, owned", false, false}, Case{"hull, shared", false, true}, Case{"mesh, owned", true, false}}) {
        SCOPED_TRACE(entry.m_what);
        Owned<PolygonHullElement3D<T>> element(entry.m_mesh ? new MeshElement3D<T>() : new PolygonHullElement3D<T>());
        Owned<IListOfObjects> list(vek_createObject<IListOfObjects>());
        CountedBinding<T>* binding = newBinding<T>(testGUID(0x20), {});
        const GUID_t bindingGUID = binding->getGUID();
        adoptInto(list.get(), binding);
        element->setBoneBindings(list.get(), entry.m_sharedList);
        IBoneBinding3D<T>* held = dynamic_cast<IBoneBinding3D<T>*>(element->getMutableBoneBindings(0)->front());
        Owned<Element3D<T>> root(new Element3D<T>());
        element->getMutableSkeletonRootNode().setObject(root.get(), testGUID(0x30));
        element->getMutableSkeletonRootNode().setGUIDSet(0);

        element->getGUID();
        List<GUID_t> guids;
        element->collectGUIDsWhereAvailable(1, guids);
        EXPECT_TRUE(holds(guids, element->getGUID()));
        EXPECT_EQ(!entry.m_sharedList, holds(guids, held->getGUID()));
        EXPECT_FALSE(holds(guids, testGUID(0x20)));
        EXPECT_FALSE(holds(guids, testGUID(0x30)));

        HashMap<GUID_t, GUID_t> map;
        map.insert(testGUID(0x20), testGUID(0x21));
        map.insert(testGUID(0x30), testGUID(0x31));
        map.insert(bindingGUID, testGUID(0x40));
        element->replaceGUIDsWhereAvailable(1, map);
        EXPECT_EQ(testGUID(0x31), element->getSkeletonRootNode().getGUID());
        EXPECT_EQ(1, element->getSkeletonRootNode().isGUIDSet());
        EXPECT_EQ(static_cast<IObject*>(static_cast<IElement3D<T>*>(root.get())),
                  element->getSkeletonRootNode().getObject());
        EXPECT_EQ(entry.m_sharedList ? testGUID(0x20) : testGUID(0x21), held->getNodeRef().getGUID());
        EXPECT_EQ(entry.m_sharedList ? bindingGUID : testGUID(0x40), held->getGUID());
    }
    // A zero root GUID stays zero.
    Owned<PolygonHullElement3D<T>> bare(new PolygonHullElement3D<T>());
    HashMap<GUID_t, GUID_t> zero;
    zero.insert(GUID_t{}, testGUID(1));
    bare->replaceGUIDsWhereAvailable(1, zero);
    EXPECT_EQ(GUID_t{}, bare->getSkeletonRootNode().getGUID());
}

}  // namespace test_polygon_hull_element

namespace test_polygon_hull_element {

// A copy from no source is a broken invariant: the process ends with 1.
TEST(PolygonHullElementDeathTest, ACopyWithoutSourceEndsTheProcess)
{
    EXPECT_EXIT(
        {
            dup2(2, 1);
            vek_test::MeshSetup setup(false);
            vek::MeshElement3D<float>* mesh = new vek::MeshElement3D<float>();
            mesh->copy_Backwards(nullptr);
        },
        testing::ExitedWithCode(1), "assert\\(p_src != NULL\\)");
}

}  // namespace test_polygon_hull_element
