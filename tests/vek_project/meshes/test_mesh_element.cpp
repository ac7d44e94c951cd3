// The mesh element: its slice array owned or shared, the storage buffer,
// the seams, graphics attributes by slice ID, copies and the GUID walks.
#include <gtest/gtest.h>

#include <string>

#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/containers/vek_hash_multi_set.h"
#include "vek_common/containers/vek_list.h"
#include "vek_common/rendering/vek_i_device_storage_buffer.h"
#include "vek_project/meshes/vek_test_hull_elements.h"

namespace test_mesh_element {

using namespace vek;
using namespace vek_test;

// Checks, in float and double, who owns what a mesh element holds. A slice array is either shared,
// held by a reference to the caller's own array, or owned, as a clone of it, and the second
// argument of setSlices picks which. The tests follow this through setting, copying and the GUID
// walks by comparing pointers, reference counts and GUIDs. A count of 0 stands for a single owner,
// so an object in an Owned local shows 1 once an element holds it as well.
template <typename T>
class MeshElementTest : public testing::Test {
protected:
    // The test body's Owned locals are destroyed before this runs, so a binding still counted here
    // is one whose reference was not given up.
    void TearDown() override { EXPECT_EQ(0, liveCountedBindings()); }

    MeshSetup m_setup;
};

typedef testing::Types<float, double> MeshTypes;
TYPED_TEST_SUITE(MeshElementTest, MeshTypes);

template <typename T>
class ExposedMeshElement : public MeshElement3D<T> {
public:
    bool_t areSlicesShared() const { return this->m_slicesShared; }
};

// Only its reference count matters.
class TestStorageBuffer : public WObject, public virtual IDeviceStorageBuffer {
public:
    TestStorageBuffer() { initObjectInterface(); }

    IGraphicsDevice* getMutableGraphicsDevice(bool_t) override { return nullptr; }
    void setGraphicsDevice(IGraphicsDevice*) override {}
    DeviceStorageBufferReserved* getDeviceStorageBufferReserved() override { return nullptr; }
};

// A slice that names one texture resource.
template <typename T>
class TexturedSlice : public MeshSlice3D<T> {
public:
    void collectResourceGUIDReferences(bool_t, HashMultiSet<String, GUID_t>& p_references) const override
    {
        p_references.insert(String("Textures"), testGUID(0x7e), nullptr);
    }
    // Needed for the owned case: setSlices with 0 clones the array together with its slices, and
    // without this override the clone would not be a TexturedSlice and would report no texture.
    // The clone also has to carry the original's GUID, by which the replacement test looks it up.
    IObject* clone() override
    {
        TexturedSlice* slice = new TexturedSlice();
        slice->copyFromSameClass(this);
        return slice;
    }
};

template <typename T>
IArrayOfObjects* newSliceArray(uint32_t p_slices)
{
    IArrayOfObjects* slices = vek_createObject<IArrayOfObjects>();
    for (uint32_t index = 0; index < p_slices; ++index) {
        adoptInto(slices, newFullSlice<T>(3));
    }
    return slices;
}

TYPED_TEST(MeshElementTest, SlicesSharedOrOwned)
{
    typedef TypeParam T;
    Owned<ExposedMeshElement<T>> mesh(new ExposedMeshElement<T>());
    EXPECT_EQ(nullptr, mesh->getSlices());
    EXPECT_EQ(0u, mesh->getUVSeams().getSize());
    EXPECT_EQ(nullptr, mesh->getDeviceStorageBuffer());
    // No array exists yet; asking for a mutable one creates it, held by the element alone, hence
    // the count of 0.
    IArrayOfObjects* made = mesh->getMutableSlices(0);
    ASSERT_NE(nullptr, made);
    EXPECT_EQ(made, mesh->getSlices());
    EXPECT_EQ(0, mesh->areSlicesShared());
    EXPECT_EQ(0u, made->getReferenceCount());

    Owned<IArrayOfObjects> slices(newSliceArray<T>(2));
    mesh->setSlices(slices.get(), 1);
    EXPECT_EQ(slices.get(), mesh->getSlices());
    EXPECT_EQ(1u, slices->getReferenceCount());
    EXPECT_EQ(1, mesh->areSlicesShared());
    EXPECT_EQ(slices.get(), mesh->getMutableSlices(0));
    // The same array again, now not shared: the element replaces it by a clone and drops its
    // reference, so the count goes from 1 back to 0. The clone is deep, its first slice being
    // another object.
    mesh->setSlices(slices.get(), 0);
    ASSERT_NE(slices.get(), mesh->getSlices());
    EXPECT_EQ(0, mesh->areSlicesShared());
    EXPECT_EQ(0u, slices->getReferenceCount());
    EXPECT_NE(slices->get(0), mesh->getMutableSlices(0)->get(0));
    // Null with the shared flag set still ends as not shared, as there is no array to share.
    mesh->setSlices(nullptr, 1);
    EXPECT_EQ(nullptr, mesh->getSlices());
    EXPECT_EQ(0, mesh->areSlicesShared());

    // Its own array given back, shared or cloned, stays alive.
    mesh->setSlices(slices.get(), 0);
    // The element is the sole holder of this array, so setSlices must take the new hold before it
    // drops the old one; the other way round the array would be destroyed in between. The count is
    // 0 before and after.
    mesh->setSlices(mesh->getMutableSlices(0), 1);
    ASSERT_NE(nullptr, mesh->getSlices());
    EXPECT_EQ(0u, mesh->getMutableSlices(0)->getReferenceCount());
    // Here the clone has to be made before the old array is released, for the same reason; both
    // slices must survive.
    mesh->setSlices(mesh->getMutableSlices(0), 0);
    ASSERT_NE(nullptr, mesh->getSlices());
    EXPECT_EQ(2u, mesh->getSlices()->getSize());
    // An argument of 1 adds a reference for the caller, who has to release it; with 0 the pointer
    // is only borrowed.
    IArrayOfObjects* withReference = mesh->getMutableSlices(1);
    EXPECT_EQ(1u, withReference->getReferenceCount());
    withReference->release();

    // The buffer: one reference while held, the held one given again kept.
    Owned<TestStorageBuffer> buffer(new TestStorageBuffer());
    mesh->setDeviceStorageBuffer(buffer.get());
    EXPECT_EQ(1u, buffer->getReferenceCount());
    mesh->setDeviceStorageBuffer(mesh->getDeviceStorageBuffer());
    EXPECT_EQ(1u, buffer->getReferenceCount());
    mesh->setDeviceStorageBuffer(nullptr);
    EXPECT_EQ(0u, buffer->getReferenceCount());

    // Seams: a copy of the given array, the element's own kept.
    Array<uint64_t> seams;
    seams.pushBack(~uint64_t(0));
    seams.pushBack(3);
    mesh->setUVSeams(seams);
    // The change to the caller's array must not show in the element, whose first seam stays at
    // 2^64 - 1 and does not become 1. Setting the element's own array again would lose both seams
    // if the old content were cleared before the copy.
    seams.m_data[0] = 1;
    mesh->setUVSeams(mesh->getUVSeams());
    ASSERT_EQ(2u, mesh->getUVSeams().getSize());
    EXPECT_EQ(~uint64_t(0), mesh->getUVSeams().m_data[0]);
}

TYPED_TEST(MeshElementTest, GraphicsAttributesBySlot)
{
    typedef TypeParam T;
    Owned<MeshElement3D<T>> mesh(new MeshElement3D<T>());
    EXPECT_EQ(nullptr, mesh->getGraphicsAttribute(0));
    Owned<GraphicsAttribute> attribute(new GraphicsAttribute());
    // Setting slot 3 grows the array to 4 entries, with slots 0 to 2 null. Reading past the end,
    // as with slot 7, gives null as well.
    mesh->setGraphicsAttribute(3, attribute.get());
    ASSERT_NE(nullptr, mesh->getGraphicsAttributes());
    EXPECT_EQ(4u, mesh->getGraphicsAttributes()->getSize());
    for (uint32_t slot = 0; slot < 3; ++slot) {
        EXPECT_EQ(nullptr, mesh->getGraphicsAttribute(slot));
    }
    EXPECT_EQ(static_cast<IGraphicsAttribute*>(attribute.get()), mesh->getGraphicsAttribute(3));
    EXPECT_EQ(nullptr, mesh->getGraphicsAttribute(7));
    mesh->setGraphicsAttribute(3, mesh->getGraphicsAttribute(3));
    EXPECT_EQ(1u, attribute->getReferenceCount());
    // A plain 3D element keeps none.
    Owned<Element3D<T>> plain(new Element3D<T>());
    plain->setGraphicsAttribute(0, attribute.get());
    EXPECT_EQ(nullptr, plain->getGraphicsAttribute(0));
}

// From a template source or an element sharing its slices: the same array,
// shared. From a plain element: a deep copy. The seams go along, the
// buffer never.
TYPED_TEST(MeshElementTest, CopiesShareWhatTemplateSourcesHold)
{
    typedef TypeParam T;
    Owned<MeshElement3D<T>> source(newSkinnedMesh<T>());
    Owned<TestStorageBuffer> buffer(new TestStorageBuffer());
    source->setDeviceStorageBuffer(buffer.get());
    struct Case {
        const char* m_what;
        bool m_templateSource;
    };
    for (const Case& entry : {Case{"plain", false}, Case{"template source", true}}) {
        SCOPED_TRACE(entry.m_what);
        source->setAsTemplateSource(entry.m_templateSource);
        Owned<ExposedMeshElement<T>> copy(new ExposedMeshElement<T>());
        copy->copyFromSameClass(source.get());
        EXPECT_EQ(entry.m_templateSource, copy->getSlices() == source->getSlices());
        EXPECT_EQ(entry.m_templateSource, copy->areSlicesShared());
        EXPECT_EQ(nullptr, copy->getDeviceStorageBuffer());
        expectSameMesh<T>(source.get(), copy.get());
        Owned<ExposedMeshElement<T>> again(new ExposedMeshElement<T>());
        // The first copy was never marked as a template source itself. In the second pass it hands
        // the array on because it shares it; in the first it owns a clone, so the next copy gets
        // yet another array.
        again->copyFromSameClass(copy.get());
        EXPECT_EQ(entry.m_templateSource, again->getSlices() == source->getSlices());
        if (!entry.m_templateSource) {
            EXPECT_NE(source->getSlices()->get(0), copy->getSlices()->get(0));
        }
    }
    EXPECT_EQ(1u, buffer->getReferenceCount());
    // Clearing gives everything up.
    source->clear();
    EXPECT_EQ(0u, buffer->getReferenceCount());
    EXPECT_EQ(nullptr, source->getSlices());
    EXPECT_EQ(0u, source->getUVSeams().getSize());
    EXPECT_EQ(nullptr, source->getPolygonHull3D());
}

// The same GUIDs as a hull element with the same bindings (the slices'
// are not collected); replacement reaches owned slices; resource
// references come from the slices, owned or shared.
TYPED_TEST(MeshElementTest, GUIDWalksAndResourceReferences)
{
    typedef TypeParam T;
    Owned<MeshElement3D<T>> mesh(newSkinnedMesh<T>());
    const GUID_t sliceGUID = mesh->getMutableSlices(0)->get(0)->getGUID();
    IListOfObjects* bindings = mesh->getMutableBoneBindings(0);
    // Called for its effect: an object needs a GUID before a walk over the available ones can
    // report it. The slice got one above, so its absence from the list isn't due to a missing
    // GUID.
    for (IListOfObjects::iterator it = bindings->begin(); it != bindings->end(); ++it) {
        (*it)->getGUID();
    }
    mesh->getGUID();
    List<GUID_t> guids;
    mesh->collectGUIDsWhereAvailable(1, guids);
    auto collected = [&guids](const GUID_t& p_guid) {
        for (List<GUID_t>::iterator it = guids.begin(); it != guids.end(); ++it) {
            if (*it == p_guid) {
                return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(collected(mesh->getGUID()));
    for (IListOfObjects::iterator it = bindings->begin(); it != bindings->end(); ++it) {
        EXPECT_TRUE(collected((*it)->getGUID()));
    }
    EXPECT_FALSE(collected(sliceGUID));

    for (bool shared : {false, true}) {
        SCOPED_TRACE(shared ? "shared" : "owned");
        Owned<IArrayOfObjects> slices(vek_createObject<IArrayOfObjects>());
        TexturedSlice<T>* slice = new TexturedSlice<T>();
        const GUID_t guid = slice->getGUID();
        adoptInto(slices.get(), slice);
        mesh->setSlices(slices.get(), shared);
        HashMultiSet<String, GUID_t> references;
        mesh->collectResourceGUIDReferences(1, references);
        EXPECT_EQ(1u, references.count(String("Textures")));
        HashMap<GUID_t, GUID_t> map;
        map.insert(guid, testGUID(0x66));
        mesh->replaceGUIDsWhereAvailable(1, map);
        // A shared slice keeps its GUID, since the array's owner holds it too; only the element's
        // own clone changes to the mapped one.
        EXPECT_EQ(shared ? guid : testGUID(0x66), mesh->getMutableSlices(0)->get(0)->getGUID());
    }
}

}  // namespace test_mesh_element
