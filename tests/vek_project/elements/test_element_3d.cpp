// The 3D element: its initial state and levels, the light, camera and rig
// setters, the physics slot, bone numbering and matrices, the shared empty
// bounds, clearing, copies and the assertions.
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <utility>
#include <vector>

#include "vek_common/elements/vek_i_attributes.h"
#include "vek_common/elements/vek_w_element_3d.h"
#include "vek_common/guids/vek_class_guids_core.h"
#include "vek_common/guids/vek_class_guids_project.h"
#include "vek_common/object/vek_object_creation.h"
#include "vek_core/vek_test_core_setup.h"
#include "vek_project/elements/vek_element_3d.h"
#include "vek_project/vek_project_initialize.h"
#include "vek_test_owned.h"

namespace test_element_3d {

using namespace vek;
using namespace vek_test;

// The core and project modules started.
class Element3DSetup {
public:
    // The second argument is passed straight to CoreSetup, so a test can turn off logging to file
    // without changing the fixture. The result of the start is checked with EXPECT because the
    // ASSERT macros return from the enclosing function and cannot be used in a constructor.
    explicit Element3DSetup(bool p_logToFile = true) : m_core(false, p_logToFile)
    {
        // The function pointer is assigned first so that it is in place when projectInitialize()
        // runs on the next line.
        m_core->m_projectInitialize = &vek::projectInitialize;
        EXPECT_EQ(1, m_core->projectInitialize());
    }

private:
    CoreSetup m_core;
};

template <typename T>
class Element3DTest : public testing::Test {
protected:
    // googletest builds a new fixture for each test and destroys it after the body, so the modules
    // are up before the first element is made and outlive the elements that the test holds in
    // locals.
    Element3DSetup m_setup;
};

// Each TYPED_TEST below runs once per type listed here, with TypeParam standing for float and then
// double. Expectations therefore have to be exact in both.
typedef testing::Types<float, double> Element3DNumberTypes;
TYPED_TEST_SUITE(Element3DTest, Element3DNumberTypes);


// Writes only the three translation entries and leaves the rest as the default constructor made
// them. That default has to be the identity for products of these matrices to add their offsets,
// which the bone test relies on.
template <typename T>
Matrix4x4<T> element3DTranslation(T p_x, T p_y, T p_z)
{
    Matrix4x4<T> matrix;
    matrix.v[12] = p_x;
    matrix.v[13] = p_y;
    matrix.v[14] = p_z;
    return matrix;
}

TYPED_TEST(Element3DTest, StartsWithTheDefaults)
{
    Owned<Element3D<TypeParam>> element(new Element3D<TypeParam>());
    // The count leaves out the first holder: a new object is alive at 0. In the bone test,
    // pushBack raises it to 1 and release() brings it back to 0, with the parent now the one
    // holder.
    EXPECT_EQ(0u, element->getReferenceCount());
    EXPECT_EQ(Transform3D<TypeParam>(), element->getTransform());
    EXPECT_EQ(1, element->isParentTransform());
    EXPECT_EQ(0, element->isClearDepthBuffer());
    EXPECT_EQ(nullptr, element->getAnimation());
    EXPECT_TRUE(element->getSelectedAnimationAction().isEmpty());
    EXPECT_EQ(0.0, element->getAnimationTime());
    EXPECT_EQ(VEK_ANIMATION_STATUS_STOP, element->getAnimationStatus());
    EXPECT_EQ(VEK_ANIMATION_CYCLE_ONCE, element->getAnimationCycle());
    EXPECT_EQ(0, element->isPlayBackwards());
    EXPECT_EQ(1, element->getUpdateFlag());
    EXPECT_EQ(nullptr, element->getLight());
    EXPECT_EQ(nullptr, element->getCamera());
    EXPECT_EQ(VEK_RIG_NODE_NONE, element->getRigNode());
    EXPECT_EQ(VEK_HUMANOID_JOINT_NONE, element->getHumanoidJoint());
    Element3DReserved<TypeParam>* reserved = element->getElement3DReserved();
    ASSERT_NE(nullptr, reserved);
    // The default index is also the number a first bone gets, so 0 alone does not tell an element
    // that was never numbered from a root that was.
    EXPECT_EQ(0, reserved->getBoneIndex());
    EXPECT_EQ(Matrix4x4<TypeParam>(), reserved->getWorldMatrix());
    EXPECT_EQ(Matrix4x4<TypeParam>(), reserved->getBoneOffsetMatrix());
    EXPECT_EQ(1, reserved->isPingPongForward());
    EXPECT_EQ(0, reserved->isInheritedClearDepthBuffer());
    EXPECT_EQ(nullptr, element->getPhysicsAttributes());
}

// What the class answers is in the module's identity table; here the number
// type, the element's own levels answering itself and the aggregated tree
// node answering for its class.
TYPED_TEST(Element3DTest, NumberTypeAndItsLevels)
{
    Owned<Element3D<TypeParam>> element(new Element3D<TypeParam>());
    EXPECT_EQ(sizeof(TypeParam) == 4 ? VEK_VARIABLE_FLOAT : VEK_VARIABLE_DOUBLE, element->getTypeVariableType());
    EXPECT_EQ(sizeof(TypeParam), element->getTypeSize());
    // Both of the element's own GUIDs must answer with this same IObject pointer. The tree node
    // answers with a different one, so pointers obtained through different GUIDs cannot be
    // compared to decide whether they belong to one element.
    IObject* self = static_cast<IElement3D<TypeParam>*>(element.get());
    EXPECT_EQ(self, element->queryInterface(VEK_ELEMENT_3D_CLASS_GUID));
    EXPECT_EQ(self, element->queryInterface(VEK_ELEMENT_CLASS_GUID));
    IObject* inner = element->queryInterface(VEK_TREE_NODE_LIST_OF_OBJECTS_CLASS_GUID);
    EXPECT_NE(nullptr, inner);
    EXPECT_NE(self, inner);
}

// A light of type NONE is never kept; a later record overwrites the one
// held in place.
TYPED_TEST(Element3DTest, KeepsOnlyLightsOfAKnownType)
{
    Owned<Element3D<TypeParam>> element(new Element3D<TypeParam>());
    ElementLight3D spot;
    spot.type = VEK_LIGHT_TYPE_SPOT;
    spot.color = ColorRGB<float>(1, 0, 0);
    spot.castShadows = 1;
    element->setLight(&spot);
    const ElementLight3D* held = element->getLight();
    ASSERT_NE(nullptr, held);
    // The element copies the light into a record of its own, so the caller's local may go out of
    // scope afterwards.
    EXPECT_NE(&spot, held);
    EXPECT_EQ(VEK_LIGHT_TYPE_SPOT, held->type);
    EXPECT_EQ(ColorRGB<float>(1, 0, 0), held->color);
    EXPECT_EQ(1, held->castShadows);

    ElementLight3D point;
    point.type = VEK_LIGHT_TYPE_POINT;
    point.range = 7.5f;
    element->setLight(&point);
    // The record's address stays the same across the second call, so a pointer fetched earlier now
    // shows the new light. The whole record is replaced, not merged: castShadows was 1 from the
    // spot and is 0 again because the point light never set it.
    EXPECT_EQ(held, element->getLight());
    EXPECT_EQ(VEK_LIGHT_TYPE_POINT, held->type);
    EXPECT_EQ(7.5f, held->range);
    EXPECT_EQ(0, held->castShadows);

    // A default light has type NONE. Passing it removes the light already held; it is not just
    // ignored.
    ElementLight3D none;
    element->setLight(&none);
    EXPECT_EQ(nullptr, element->getLight());
    // A light is put back first, so that the null call has something to remove.
    element->setLight(&point);
    element->setLight(nullptr);
    EXPECT_EQ(nullptr, element->getLight());
}

TYPED_TEST(Element3DTest, KeepsItsOwnCameraRecord)
{
    Owned<Element3D<TypeParam>> element(new Element3D<TypeParam>());
    ElementCamera3D camera;
    camera.verticalFov = 60.0f;
    camera.nearPlane = 0.5f;
    camera.farPlane = 500.0f;
    element->setCamera(&camera);
    const ElementCamera3D* held = element->getCamera();
    ASSERT_NE(nullptr, held);
    EXPECT_NE(&camera, held);
    // Changing the caller's record after the call does not reach the element: farPlane stays 500
    // until setCamera runs again, which then writes 900 into the same held record.
    camera.farPlane = 900.0f;
    EXPECT_EQ(500.0f, held->farPlane);
    element->setCamera(&camera);
    EXPECT_EQ(held, element->getCamera());
    EXPECT_EQ(900.0f, held->farPlane);
    element->setCamera(nullptr);
    EXPECT_EQ(nullptr, element->getCamera());
}

// Each row: rig node and joint calls in order, then the kind and joint held.
TYPED_TEST(Element3DTest, MapsRigRolesIntoRange)
{
    // m_rig chooses the setter: true calls setRigNode, false calls setHumanoidJoint. The value is
    // a plain integer so that rows can go past the last enumerator.
    struct Step {
        bool m_rig;
        uint32_t m_value;
    };
    // In the first row kind 2 (JOINT) takes joint 4 (HEAD), and the change to kind 1 (ROOT) drops
    // the joint; setting 2 again keeps it. Kind 7 is out of range and becomes NONE, dropping the
    // joint too. Joints run from 0 (PELVIS) to 20 (RIGHT_TOE), and 21 becomes NONE, replacing
    // HEAD. A joint can be set without kind JOINT, and the last row keeps NECK when the kind goes
    // from 1 to 0.
    struct {
        std::vector<Step> m_steps;
        RigNodeEnum m_rigNode;
        HumanoidJointEnum m_joint;
    } const cases[] = {
        {{{true, 2}, {false, 4}, {true, 1}}, VEK_RIG_NODE_ROOT, VEK_HUMANOID_JOINT_NONE},
        {{{true, 2}, {false, 4}, {true, 2}}, VEK_RIG_NODE_JOINT, VEK_HUMANOID_JOINT_HEAD},
        {{{true, 2}, {false, 4}, {true, 7}}, VEK_RIG_NODE_NONE, VEK_HUMANOID_JOINT_NONE},
        {{{true, 7}}, VEK_RIG_NODE_NONE, VEK_HUMANOID_JOINT_NONE},
        {{{false, 20}}, VEK_RIG_NODE_NONE, VEK_HUMANOID_JOINT_RIGHT_TOE},
        {{{false, 0}}, VEK_RIG_NODE_NONE, VEK_HUMANOID_JOINT_PELVIS},
        {{{false, 4}, {false, 21}}, VEK_RIG_NODE_NONE, VEK_HUMANOID_JOINT_NONE},
        {{{true, 1}, {false, 3}, {true, 0}}, VEK_RIG_NODE_NONE, VEK_HUMANOID_JOINT_NECK},
    };
    for (const auto& entry : cases) {
        Owned<Element3D<TypeParam>> element(new Element3D<TypeParam>());
        for (const Step& step : entry.m_steps) {
            if (step.m_rig) {
                element->setRigNode(static_cast<RigNodeEnum>(step.m_value));
            } else {
                element->setHumanoidJoint(static_cast<HumanoidJointEnum>(step.m_value));
            }
        }
        EXPECT_EQ(entry.m_rigNode, element->getRigNode());
        EXPECT_EQ(entry.m_joint, element->getHumanoidJoint());
    }
}

TYPED_TEST(Element3DTest, HoldsOnePhysicsAttributeAtSlotOne)
{
    Owned<Element3D<TypeParam>> element(new Element3D<TypeParam>());
    Owned<IPhysicsAttribute> attribute(vek_createObject<IPhysicsAttribute>());
    ASSERT_NE(nullptr, attribute.get());
    // The slots on either side of 1 are ignored without an error, and the attribute list is not
    // even created.
    for (uint32_t slot : {0u, 2u}) {
        element->setPhysicsAttribute(slot, attribute.get());
        EXPECT_EQ(nullptr, element->getPhysicsAttributes());
        EXPECT_EQ(nullptr, element->getPhysicsAttribute(slot));
    }
    element->setPhysicsAttribute(1, attribute.get());
    ASSERT_NE(nullptr, element->getPhysicsAttributes());
    EXPECT_EQ(attribute.get(), element->getPhysicsAttribute(1));
    // The element takes one reference of its own beside the test's hold. Setting the slot to null
    // gives it back, so the count returns to 0 and the attribute stays alive for the test.
    EXPECT_EQ(1u, attribute->getReferenceCount());
    EXPECT_EQ(nullptr, element->getPhysicsAttribute(0));
    EXPECT_EQ(nullptr, element->getPhysicsAttribute(2));
    element->setPhysicsAttribute(1, nullptr);
    EXPECT_EQ(nullptr, element->getPhysicsAttribute(1));
    EXPECT_EQ(0u, attribute->getReferenceCount());
}

// root(3D) -> A(3D) -> A1(3D); root -> C(plain element) -> B(3D).
TYPED_TEST(Element3DTest, NumbersAndCollectsBonesOfThe3DSubtreeInPreOrder)
{
    Owned<Element3D<TypeParam>> root(new Element3D<TypeParam>());
    Element3D<TypeParam>* a = new Element3D<TypeParam>();
    Element3D<TypeParam>* a1 = new Element3D<TypeParam>();
    Element* c = new Element();
    Element3D<TypeParam>* b = new Element3D<TypeParam>();
    // Numbering from 0 can never produce -7, so finding it afterwards shows that b was not
    // visited: the plain element c ends the walk, even though a 3D element lies below it.
    b->getElement3DReserved()->setBoneIndex(-7);
    // The parent takes a reference of its own; the creator's share goes.
    for (auto link : {std::make_pair<ITreeNodeListOfObjects*, ITreeNodeListOfObjects*>(root.get(), a),
                      std::make_pair<ITreeNodeListOfObjects*, ITreeNodeListOfObjects*>(a, a1),
                      std::make_pair<ITreeNodeListOfObjects*, ITreeNodeListOfObjects*>(root.get(), c),
                      std::make_pair<ITreeNodeListOfObjects*, ITreeNodeListOfObjects*>(c, b)}) {
        // The order matters: at count 0 the creator is the only holder, so releasing before
        // pushBack would destroy the child.
        link.first->pushBack(link.second);
        link.second->release();
    }

    int32_t counter = 0;
    // The counter is passed by reference and holds the next free index. It starts at 0, gives root
    // 0, a 1 and a1 2, and comes back as 3.
    root->assignBoneIndices(counter);
    EXPECT_EQ(3, counter);
    EXPECT_EQ(0, root->getElement3DReserved()->getBoneIndex());
    EXPECT_EQ(1, a->getElement3DReserved()->getBoneIndex());
    EXPECT_EQ(2, a1->getElement3DReserved()->getBoneIndex());
    EXPECT_EQ(-7, b->getElement3DReserved()->getBoneIndex());

    Element3D<TypeParam>* const order[] = {root.get(), a, a1};
    for (int i = 0; i < 3; ++i) {
        const TypeParam step = static_cast<TypeParam>(i + 1);
        // Each factor uses its own axis: world x, offset y, base z. A factor left out or applied
        // twice would show in the result.
        order[i]->getElement3DReserved()->setWorldMatrix(element3DTranslation<TypeParam>(step, 0, 0));
        order[i]->getElement3DReserved()->setBoneOffsetMatrix(element3DTranslation<TypeParam>(0, 10 * step, 0));
    }
    const Matrix4x4<TypeParam> base = element3DTranslation<TypeParam>(0, 0, 100);
    Array<Matrix4x4<TypeParam>> matrices;
    root->collectBoneMatrices(base, matrices);
    ASSERT_EQ(3u, matrices.m_size);
    for (int i = 0; i < 3; ++i) {
        const TypeParam step = static_cast<TypeParam>(i + 1);
        // For i = 1 the expected translation is (2, 20, 100). For a1 x is 3, not 1 + 2 + 3, so the
        // world matrix is used as stored and not multiplied again by those of its parents.
        // Matrices stand in bone index order.
        EXPECT_EQ(element3DTranslation<TypeParam>(step, 10 * step, 100), matrices.m_data[i]) << i;
    }
}

TYPED_TEST(Element3DTest, PlainElementsShareOneZeroBoxAndNoCorners)
{
    Owned<Element3D<TypeParam>> first(new Element3D<TypeParam>());
    Owned<Element3D<TypeParam>> second(new Element3D<TypeParam>());
    first->updateBoundingBox();
    // The addresses are compared, not just the values: both elements return a reference to the
    // same box, even after updateBoundingBox() on one of them.
    EXPECT_EQ(&first->getBoundingBox(), &second->getBoundingBox());
    EXPECT_EQ(Box<TypeParam>(), first->getBoundingBox());
    EXPECT_EQ(0, first->getBoundingBox().width);
    EXPECT_EQ(&first->getBoundingBoxCorners(), &second->getBoundingBoxCorners());
    EXPECT_EQ(0u, first->getBoundingBoxCorners().m_size);
}

// A wrapper holds an Element3D made through the factory: its operations
// reach the element, the tree walks start from the wrapper, and the private
// part's steps run the element's level.
TYPED_TEST(Element3DTest, WorksBehindItsWrapper)
{
    Owned<WElement3D<TypeParam>> wrapper(new WElement3D<TypeParam>());
    // The inner element is reached through m_interfaceElement3D, so this call comes before any use
    // of the wrapper.
    wrapper->initObjectInterface();
    Element3D<TypeParam>* inner = dynamic_cast<Element3D<TypeParam>*>(wrapper->m_interfaceElement3D);
    ASSERT_NE(nullptr, inner);
    EXPECT_EQ(static_cast<IObject*>(wrapper.get()), inner->getTopLevelInterface());
    ElementLight3D light;
    // The type has to be set, since a light left at NONE would be dropped and the check below
    // would fail.
    light.type = VEK_LIGHT_TYPE_POINT;
    wrapper->setLight(&light);
    EXPECT_NE(nullptr, inner->getLight());
    EXPECT_EQ(1, wrapper->findClassGUID(VEK_ELEMENT_3D_CLASS_GUID));

    Element3D<TypeParam>* child = new Element3D<TypeParam>();
    child->setName(String("part"));
    child->setIndex(2);
    wrapper->pushBack(child);
    child->release();
    // A look-up from the element itself starts at its wrapper, as one from
    // the wrapper does.
    EXPECT_EQ(static_cast<IElement*>(wrapper.get()), inner->getOutermostElement());
    EXPECT_EQ(static_cast<IElement*>(child), inner->findByNameAndIndex(String("part"), 2, 0));
    EXPECT_EQ(static_cast<IElement*>(child), wrapper->findByNameAndIndex(String("part"), 2, 0));
    // Outermost refers to wrapping, not to the tree: the child has a parent but no wrapper, so it
    // answers with itself.
    EXPECT_EQ(static_cast<IElement*>(child), child->getOutermostElement());
    // Starting at 5 shows that numbering continues from the caller's value: the wrapped element
    // takes 5, the child 6, and 7 is left as the next free index.
    int32_t counter = 5;
    wrapper->assignBoneIndices(counter);
    EXPECT_EQ(7, counter);
    EXPECT_EQ(6, child->getElement3DReserved()->getBoneIndex());

    Owned<WElement3D<TypeParam>> copy(new WElement3D<TypeParam>());
    copy->initObjectInterface();
    // Copies from the argument into the object it is called on, so the light set on the first
    // wrapper appears in the copy's own element.
    copy->copy_Backwards(wrapper.get());
    ASSERT_NE(nullptr, copy->getLight());
    EXPECT_EQ(VEK_LIGHT_TYPE_POINT, copy->getLight()->type);
    // Releasing and then initialising the level again takes it back to its defaults: the copied
    // light is gone, and the wrapper still answers calls.
    copy->getElement3DReserved()->release_This();
    copy->getElement3DReserved()->init_This();
    EXPECT_EQ(nullptr, copy->getLight());
}

}  // namespace test_element_3d
