// The walk signals of 3D elements: raised by what changes the state the
// transform walks read (setters, the getters that hand it out, children and
// their order, the run-time state when its value changes), not by the
// reading getters nor by the run-time state written again; the graphics
// change signal keeps to its own state. Handed-out state is told by address.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "vek_common/collections/vek_test_change_signal_watch.h"
#include "vek_common/elements/vek_i_instance_element_3d.h"
#include "vek_common/object/vek_create_object.h"
#include "vek_common/values/vek_variable_reference.h"
#include "vek_common/values/vek_variable_value.h"
#include "vek_project/elements/vek_element_3d.h"
#include "vek_project/elements/vek_test_element_setup.h"

namespace test_element_walk_signals {

using namespace vek;
using namespace vek_test;

// One row of the table in the first test: a name for the failure trace, the signals expected, and
// the action to run. The two flags are independent, because each signal has its own watch on the
// same element.
struct Operation {
    const char* m_name;
    // True asks for at least one raise and leaves the number open. False asks for none at all, so
    // in a row with several calls every one of them has to stay quiet.
    bool m_walkRaises;
    bool m_changeRaises;
    // Receives the element under test. Rows that need the child capture its pointer, which stays
    // valid because the test holds its own reference until after the loop.
    std::function<void(IElement3D<float>*)> m_run;
};

// Runs a table of operations against a single element and checks after each one whether the walk
// signal and the graphics change signal were raised. State carries over from row to row, so the
// outcome of a row can depend on those above it.
TEST(ElementWalkSignalsTest, RaisedByWhatTheWalksRead)
{
    ElementSetup setup;
    IElement3D<float>* element = vek_createObject<IElement3D<float>>();
    IElement3D<float>* child = vek_createObject<IElement3D<float>>();
    child->setName(String("child"));
    // Row order matters. "hiding applied again" writes 0 before "hiding applied" writes 1;
    // swapped, the 0 would be a change. "order unfolded anew" and "order unfolded as kept" make
    // the same call with opposite expectations: the first follows a move in the draw order and
    // raises, the second finds nothing altered since. "child removed" has to come after "child
    // added", and leaves "children cleared" to raise on an element that has lost its only child.
    const std::vector<Operation> operations = {
        {"transform read", false, false, [](IElement3D<float>* p_e) { p_e->getTransform(); }},
        {"transform set", true, false, [](IElement3D<float>* p_e) { p_e->setTransform(Transform3D<float>()); }},
        {"transform handed out", true, false, [](IElement3D<float>* p_e) { p_e->getMutableTransform(); }},
        {"parent transform", true, false, [](IElement3D<float>* p_e) { p_e->setParentTransform(0); }},
        {"clear depth", true, false, [](IElement3D<float>* p_e) { p_e->setClearDepthBuffer(1); }},
        {"flags read", false, false,
         [](IElement3D<float>* p_e) {
             p_e->isHidden(0);
             p_e->isVisible(0);
             p_e->isEnabled();
             p_e->hasCollision();
             p_e->getHLoop();
             p_e->getVLoop();
             p_e->isParentTransform();
             // Quiet at this point because no earlier row has touched the children or their order.
             // The same call raises further down, once the child has been added and moved.
             p_e->getUnfoldedDrawOrder();
             p_e->findByShortcut();
             p_e->getAnimation();
         }},
        {"hidden", true, false, [](IElement3D<float>* p_e) { p_e->setHidden(1); }},
        {"visible", true, false, [](IElement3D<float>* p_e) { p_e->setVisible(0); }},
        {"enabled", true, false, [](IElement3D<float>* p_e) { p_e->setEnabled(0); }},
        {"collision", true, false, [](IElement3D<float>* p_e) { p_e->setCollision(0); }},
        {"loops", true, false,
         [](IElement3D<float>* p_e) {
             // The setters of the element's own loop flags, unlike setEffectiveHLoop below, which
             // writes run-time state.
             p_e->setHLoop(1);
             p_e->setVLoop(1);
         }},
        {"unfolded aspect", true, false, [](IElement3D<float>* p_e) { p_e->setAsUnfoldedAspect(0); }},
        {"shortcut", true, false,
         [](IElement3D<float>* p_e) { p_e->setShortcutDeparture(String("up"), String("there"), 0); }},
        {"arrival keyword", true, false, [](IElement3D<float>* p_e) { p_e->setShortcutArrivalKeyword(String("up")); }},
        {"animation", true, false, [](IElement3D<float>* p_e) { p_e->setAnimation(nullptr); }},
        {"animation time", false, false, [](IElement3D<float>* p_e) { p_e->setAnimationTime(2.0); }},
        {"draw order handed out", true, false, [](IElement3D<float>* p_e) { p_e->getMutableDrawOrder(0); }},
        {"rank", true, false, [](IElement3D<float>* p_e) { p_e->setDrawOrderRank(2); }},
        {"hiding applied again", false, false,
         [](IElement3D<float>* p_e) { p_e->getElementReserved()->setHiddenApplied(0); }},
        {"hiding applied", true, false, [](IElement3D<float>* p_e) { p_e->getElementReserved()->setHiddenApplied(1); }},
        {"effective flags again", false, false,
         [](IElement3D<float>* p_e) {
             // Each setter gets back the value its own getter has just returned, so the writes are
             // equal by construction, whatever the earlier rows left behind. One setter that
             // raised on an equal value would fail the row.
             ElementReserved* reserved = p_e->getElementReserved();
             reserved->setEffectiveHiddenApplied(reserved->isEffectiveHiddenApplied());
             reserved->setEffectivelyVisible(reserved->isEffectivelyVisible());
             reserved->setEffectiveCollision(reserved->hasEffectiveCollision());
             reserved->setEffectivelyEnabled(reserved->isEffectivelyEnabled());
             reserved->setEffectiveHLoop(reserved->getEffectiveHLoop());
             reserved->setEffectiveVLoop(reserved->getEffectiveVLoop());
             Element3DReserved<float>* reserved3D = p_e->getElement3DReserved();
             reserved3D->setInheritedClearDepthBuffer(reserved3D->isInheritedClearDepthBuffer());
             reserved3D->setWorldMatrix(reserved3D->getWorldMatrix());
         }},
        {"effective hiding", true, false,
         [](IElement3D<float>* p_e) { p_e->getElementReserved()->setEffectiveHiddenApplied(1); }},
        {"effective loop", true, false, [](IElement3D<float>* p_e) { p_e->getElementReserved()->setEffectiveHLoop(1); }},
        {"effective visibility", true, true,
         [](IElement3D<float>* p_e) {
             // Inverting the current value guarantees a change without knowing what it is.
             // Effective visibility is the run-time state here that also raises the graphics
             // change signal.
             ElementReserved* reserved = p_e->getElementReserved();
             reserved->setEffectivelyVisible(!reserved->isEffectivelyVisible());
         }},
        {"inherited clear depth", true, false,
         [](IElement3D<float>* p_e) { p_e->getElement3DReserved()->setInheritedClearDepthBuffer(1); }},
        {"world matrix", true, false,
         [](IElement3D<float>* p_e) {
             // The translation (1, 2, 3) makes this matrix differ from the one held so far; an
             // equal matrix would raise nothing, as "effective flags again" shows.
             Matrix4x4<float> matrix;
             matrix.setTranslation(Vector3<float>(1, 2, 3));
             p_e->getElement3DReserved()->setWorldMatrix(matrix);
         }},
        {"update flag", false, false, [](IElement3D<float>* p_e) { p_e->setUpdateFlag(0); }},
        {"child added", true, false, [child](IElement3D<float>* p_e) { EXPECT_TRUE(p_e->pushBack(child)); }},
        {"child moved in the order", true, false,
         [child](IElement3D<float>* p_e) { p_e->setChildDrawOrderFront(3, child->getGUID(), child); }},
        {"order unfolded anew", true, false, [](IElement3D<float>* p_e) { p_e->getUnfoldedDrawOrder(); }},
        {"order unfolded as kept", false, false, [](IElement3D<float>* p_e) { p_e->getUnfoldedDrawOrder(); }},
        {"child removed", true, false, [child](IElement3D<float>* p_e) { EXPECT_TRUE(p_e->remove(child)); }},
        {"children cleared", true, false, [](IElement3D<float>* p_e) { p_e->clearNodes(); }},
        {"value set by path", true, false,
         [](IElement3D<float>* p_e) {
             // The test owns the reference that comes with new, and gives it up as soon as the
             // call has returned.
             VariableValue* value = new VariableValue(VEK_VARIABLE_UINT8);
             p_e->setVariableValue(String("hidden"), value);
             value->release();
         }},
        {"copied", true, true,
         [](IElement3D<float>* p_e) {
             // Both watches sit on p_e, not on the other element, which is created and released
             // within the row.
             IElement3D<float>* other = vek_createObject<IElement3D<float>>();
             p_e->copy(other);
             other->release();
         }},
    };
    {
        // The inner block ends the lifetime of both watches before the element they observe is
        // released below.
        WalkChangeSignalWatch walk(element);
        ChangeSignalWatch change(element);
        for (const Operation& operation : operations) {
            SCOPED_TRACE(operation.m_name);
            operation.m_run(element);
            // Each call to raises() has to report only what came since the previous call: "clear
            // depth" expects a raise and the very next row, "flags read", expects none. A new row
            // therefore needs no reset, but an extra call to raises() in between would swallow its
            // signals.
            EXPECT_EQ(operation.m_walkRaises, walk.raises() > 0);
            EXPECT_EQ(operation.m_changeRaises, change.raises() > 0);
        }
        // After withdrawal even setHidden, which raised in the "hidden" row, must leave the count
        // at zero.
        walk.withdraw();
        element->setHidden(0);
        EXPECT_EQ(0u, walk.raises());
    }
    // Adding and removing the child left the test's own reference in place, so it is given up
    // here.
    child->release();
    element->release();
}

// Checks on an instance element that reading the template link is quiet, while setting the molded
// aspect, setting an unfolded aspect and taking it away again each raise the walk signal.
TEST(ElementWalkSignalsTest, InstancesRaiseOnTheirTemplateLink)
{
    ElementSetup setup;
    IInstanceElement3D<float>* instance = vek_createObject<IInstanceElement3D<float>>();
    IElement3D<float>* content = vek_createObject<IElement3D<float>>();
    WalkChangeSignalWatch walk(instance);
    instance->getUnfoldedAspect();
    instance->isMoldedAspect();
    EXPECT_EQ(0u, walk.raises());
    instance->setMoldedAspect(0);
    EXPECT_LT(0u, walk.raises());
    instance->setUnfoldedAspect(content);
    EXPECT_LT(0u, walk.raises());
    instance->setUnfoldedAspect(nullptr);
    EXPECT_LT(0u, walk.raises());
    // This watch has no inner block and lives until the test ends, past the release of the
    // instance, so it is taken off while the instance still exists.
    walk.withdraw();
    content->release();
    instance->release();
}

// None until the mutable getters hand the state out; then the transform's
// and the world matrix's own bytes.
TEST(ElementWalkSignalsTest, HandedOutStateByAddress)
{
    ElementSetup setup;
    IElement3D<float>* element = vek_createObject<IElement3D<float>>();
    // Another interface of the same object. The cast adds no reference, so only the element is
    // released, and source must not be used after that.
    IWalkChangeSignalSource* source = dynamic_cast<IWalkChangeSignalSource*>(element);
    ASSERT_NE(nullptr, source);
    // Four entries are just enough for the last step: the count grows from 0 to 1 with the
    // transform, 2 with the world matrix, 3 with the flags and 4 with the draw order.
    HandedOutWalkState states[4];
    EXPECT_EQ(0u, source->getHandedOutWalkState(states, 4));
    // Plain getters hand nothing out, so the count must still be zero after them.
    element->getTransform();
    element->getElement3DReserved()->getWorldMatrix();
    EXPECT_EQ(0u, source->getHandedOutWalkState(states, 4));
    Transform3D<float>& transform = element->getMutableTransform();
    ASSERT_EQ(1u, source->getHandedOutWalkState(states, 4));
    EXPECT_EQ(static_cast<const void*>(&transform), states[0].m_data);
    EXPECT_EQ(sizeof(Transform3D<float>), states[0].m_size);
    EXPECT_FALSE(states[0].m_flags);
    // Kept as a copy because later calls overwrite the array and the transform's entry moves:
    // index 0 here, 1 once the flags precede it, 2 once the draw order does too.
    const HandedOutWalkState transformState = states[0];
    Matrix4x4<float>& world = element->getElement3DReserved()->getMutableWorldMatrix();
    ASSERT_EQ(2u, source->getHandedOutWalkState(states, 4));
    EXPECT_EQ(static_cast<const void*>(&world), states[1].m_data);
    EXPECT_EQ(sizeof(Matrix4x4<float>), states[1].m_size);
    // No more than asked for.
    EXPECT_EQ(1u, source->getHandedOutWalkState(states, 1));
    // A variable reference hands out the flags, first.
    VariableReference* hidden = element->getVariableReferenceByPath(String("hidden"));
    ASSERT_NE(nullptr, hidden);
    // The caller owns the reference and deletes it, yet the flags stay listed: being handed out
    // outlasts the object that did it.
    delete hidden;
    ASSERT_EQ(3u, source->getHandedOutWalkState(states, 4));
    EXPECT_EQ(transformState.m_data, states[1].m_data);
    // Only the flags are marked as such.
    EXPECT_TRUE(states[0].m_flags);
    EXPECT_FALSE(states[1].m_flags);
    EXPECT_FALSE(states[2].m_flags);
    const unsigned char* flags = static_cast<const unsigned char*>(states[0].m_data);
    const unsigned char before = flags[0];
    // The pointer leads to the live flags, not to a snapshot. Inverting enabled shows in the first
    // byte without asking the source again.
    element->setEnabled(!element->isEnabled());
    EXPECT_NE(before, flags[0]);
    // The draw order handed out follows the flags.
    element->getMutableDrawOrder(0);
    ASSERT_EQ(4u, source->getHandedOutWalkState(states, 4));
    EXPECT_TRUE(states[0].m_flags);
    EXPECT_FALSE(states[1].m_flags);
    EXPECT_EQ(transformState.m_data, states[2].m_data);
    element->release();
}

}  // namespace test_element_walk_signals
