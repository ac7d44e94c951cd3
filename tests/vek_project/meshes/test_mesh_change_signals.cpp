// The change signals of mesh elements and slices: raised by what changes
// the drawn state (setters, the getters that hand it out, copies, clearing),
// not by the reading getters, and no more once withdrawn.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "vek_common/collections/vek_test_change_signal_watch.h"
#include "vek_project/meshes/vek_test_hull_elements.h"

namespace test_mesh_change_signals {

using namespace vek;
using namespace vek_test;

// Runs tables of named operations on one mesh element and on one slice, and checks after each row
// whether the watched object raised a change signal. The fixture builds the mesh with the slice in
// its array, and each test puts a ChangeSignalWatch on the object it is about. The rows share
// these objects and run in table order, so a row starts from the state the earlier ones left, and
// clearing comes last. After the table each test withdraws the watch and makes a call that raised
// before, expecting silence.
struct Operation {
    const char* m_name;
    bool m_raises;
    // Gets both objects so that one table type serves both tests; a row uses the one its test
    // watches.
    std::function<void(IMeshElement3D<float>*, IMeshSlice3D<float>*)> m_run;
};

class MeshChangeSignalsTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_mesh = vek_createObject<IMeshElement3D<float>>();
        m_slice = vek_createObject<IMeshSlice3D<float>>();
        // The array takes a hold of its own on the slice, so the fixture still owes the release in
        // TearDown, and m_slice stays valid after a row replaces or clears the mesh's slices.
        m_mesh->getMutableSlices(0)->pushBack(m_slice);
    }
    void TearDown() override
    {
        m_slice->release();
        m_mesh->release();
    }

    MeshSetup m_setup;
    IMeshElement3D<float>* m_mesh = nullptr;
    IMeshSlice3D<float>* m_slice = nullptr;
};

TEST_F(MeshChangeSignalsTest, ElementRaisesOnDrawnStateOnly)
{
    // Not every mutable getter signals: the transform row writes position.x through what it gets
    // and still expects no signal, while the rows for attributes, slices, hull and skeleton root
    // expect one from the call alone.
    const std::vector<Operation> operations = {
        {"visibility set to the same", false,
         [](IMeshElement3D<float>* p_mesh, IMeshSlice3D<float>*) {
             // Writes back the value just read, so nothing drawn changes and the setter has to
             // stay silent.
             p_mesh->getElementReserved()->setEffectivelyVisible(p_mesh->getElementReserved()->isEffectivelyVisible());
         }},
        {"visibility changed", true,
         [](IMeshElement3D<float>* p_mesh, IMeshSlice3D<float>*) {
             p_mesh->getElementReserved()->setEffectivelyVisible(!p_mesh->getElementReserved()->isEffectivelyVisible());
         }},
        {"light set", true,
         [](IMeshElement3D<float>* p_mesh, IMeshSlice3D<float>*) {
             ElementLight3D light;
             light.type = VEK_LIGHT_TYPE_POINT;
             p_mesh->setLight(&light);
         }},
        {"light read", false, [](IMeshElement3D<float>* p_mesh, IMeshSlice3D<float>*) { p_mesh->getLight(); }},
        {"attributes handed out", true,
         [](IMeshElement3D<float>* p_mesh, IMeshSlice3D<float>*) { p_mesh->getGraphicsAttributes(); }},
        {"attribute set", true,
         [](IMeshElement3D<float>* p_mesh, IMeshSlice3D<float>*) { p_mesh->setGraphicsAttribute(1, nullptr); }},
        {"attribute read", false,
         [](IMeshElement3D<float>* p_mesh, IMeshSlice3D<float>*) { p_mesh->getGraphicsAttribute(0); }},
        {"slices read", false, [](IMeshElement3D<float>* p_mesh, IMeshSlice3D<float>*) { p_mesh->getSlices(); }},
        {"slices handed out", true,
         [](IMeshElement3D<float>* p_mesh, IMeshSlice3D<float>*) { p_mesh->getMutableSlices(0); }},
        {"slices set", true,
         [](IMeshElement3D<float>* p_mesh, IMeshSlice3D<float>*) {
             // Reads through getSlices(), which is silent, because getMutableSlices(0) raises a
             // signal itself and would hide a setter that doesn't. The cast only fits the
             // parameter type; with 0 as the second argument the element takes a clone of the
             // array.
             p_mesh->setSlices(const_cast<IArrayOfObjects*>(p_mesh->getSlices()), 0);
         }},
        {"hull read", false, [](IMeshElement3D<float>* p_mesh, IMeshSlice3D<float>*) { p_mesh->getPolygonHull3D(); }},
        {"hull handed out", true,
         [](IMeshElement3D<float>* p_mesh, IMeshSlice3D<float>*) { p_mesh->getMutablePolygonHull3D(0, 0); }},
        {"skeleton root handed out", true,
         [](IMeshElement3D<float>* p_mesh, IMeshSlice3D<float>*) { p_mesh->getMutableSkeletonRootNode(); }},
        {"skeleton root set", true,
         [](IMeshElement3D<float>* p_mesh, IMeshSlice3D<float>*) { p_mesh->setSkeletonRootNode(ObjectGUIDReference()); }},
        {"transform handed out", false,
         [](IMeshElement3D<float>* p_mesh, IMeshSlice3D<float>*) { p_mesh->getMutableTransform().position.x = 2.0f; }},
        {"copied", true,
         [](IMeshElement3D<float>* p_mesh, IMeshSlice3D<float>*) {
             IMeshElement3D<float>* other = vek_createObject<IMeshElement3D<float>>();
             p_mesh->copy(other);
             other->release();
         }},
        {"cleared", true, [](IMeshElement3D<float>* p_mesh, IMeshSlice3D<float>*) { p_mesh->clear(); }},
    };
    // Made after SetUp, whose getMutableSlices(0) would otherwise count as a signal against the
    // first row, which expects none.
    ChangeSignalWatch watch(m_mesh);
    for (const Operation& operation : operations) {
        SCOPED_TRACE(operation.m_name);
        operation.m_run(m_mesh, m_slice);
        // Reading the count has to start it afresh: "light read" expects none right after "light
        // set" raised one, so raises() is called exactly once per row.
        EXPECT_EQ(operation.m_raises, watch.raises() > 0);
    }
    watch.withdraw();
    // This getter raised in the table, so a count of 0 now comes from the withdrawal.
    m_mesh->getGraphicsAttributes();
    EXPECT_EQ(0u, watch.raises());
}

TEST_F(MeshChangeSignalsTest, SliceRaisesOnDrawnStateOnly)
{
    // Both buffer setters get null and must signal all the same; the call counts here, not the
    // value.
    const std::vector<Operation> operations = {
        {"attribute ID read", false,
         [](IMeshElement3D<float>*, IMeshSlice3D<float>* p_slice) { p_slice->getGraphicsAttributeID(); }},
        {"attribute ID set", true,
         [](IMeshElement3D<float>*, IMeshSlice3D<float>* p_slice) { p_slice->setGraphicsAttributeID(3); }},
        {"buffers read", false,
         [](IMeshElement3D<float>*, IMeshSlice3D<float>* p_slice) {
             p_slice->getDeviceVertexBuffer(0);
             p_slice->getDeviceIndexBuffer(0);
             p_slice->isChanged();
         }},
        {"vertex buffer set", true,
         [](IMeshElement3D<float>*, IMeshSlice3D<float>* p_slice) { p_slice->setDeviceVertexBuffer(nullptr); }},
        {"index buffer set", true,
         [](IMeshElement3D<float>*, IMeshSlice3D<float>* p_slice) { p_slice->setDeviceIndexBuffer(nullptr); }},
        {"changed", true, [](IMeshElement3D<float>*, IMeshSlice3D<float>* p_slice) { p_slice->setChanged(1); }},
        {"copied", true,
         [](IMeshElement3D<float>*, IMeshSlice3D<float>* p_slice) {
             IMeshSlice3D<float>* other = vek_createObject<IMeshSlice3D<float>>();
             p_slice->copy(other);
             other->release();
         }},
        {"cleared", true, [](IMeshElement3D<float>*, IMeshSlice3D<float>* p_slice) { p_slice->clear(); }},
    };
    ChangeSignalWatch watch(m_slice);
    for (const Operation& operation : operations) {
        SCOPED_TRACE(operation.m_name);
        operation.m_run(m_mesh, m_slice);
        EXPECT_EQ(operation.m_raises, watch.raises() > 0);
    }
    watch.withdraw();
    m_slice->setGraphicsAttributeID(1);
    EXPECT_EQ(0u, watch.raises());
}

}  // namespace test_mesh_change_signals
