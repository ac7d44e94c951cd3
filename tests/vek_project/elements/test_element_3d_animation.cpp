// The 3D element with an animation: references held and given up, clearing,
// copies with their own clone, stored animations, the merge of another
// element's actions into its subtree, GUID walks and the ping-pong
// direction in the private part.
#include <gtest/gtest.h>

#include <string>

#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/containers/vek_list.h"
#include "vek_core/vek_test_core_setup.h"
#include "vek_project/elements/vek_element_3d.h"
#include "vek_project/elements/vek_test_animation_counting.h"
#include "vek_project/scenes/vek_test_scene_setup.h"
#include "vek_project/vek_project_initialize.h"
#include "vek_test_owned.h"

namespace test_element_3d_animation {

using namespace vek;
using namespace vek_test;
using namespace vek_test_animation;

// The project module started, with the test animations readable and made by
// the animation slots.
class Element3DAnimationSetup {
public:
    Element3DAnimationSetup() : m_core(false)
    {
        m_core->m_projectInitialize = &vek::projectInitialize;
        EXPECT_EQ(1, m_core->projectInitialize());
        installCountedAnimationClasses();
    }

private:
    CoreSetup m_core;
};

template <typename T>
class Element3DAnimationTest : public testing::Test {
protected:
    void TearDown() override { EXPECT_EQ(0, liveAnimationObjects()); }

    Element3DAnimationSetup m_setup;
};

typedef testing::Types<float, double> Element3DAnimationTypes;
TYPED_TEST_SUITE(Element3DAnimationTest, Element3DAnimationTypes);

// An animation (count 0) with the actions Walk (1000) and Run (500), their
// nodes naming "arm", "panel" and "missing".
template <typename T>
CountedAnimation<T>* newWalkRunAnimation()
{
    CountedAnimation<T>* animation = new CountedAnimation<T>();
    animation->setDuration(1500);
    addTestAnimationEntry<T>(animation, "Walk", makeTestAnimationAction<T>("Walk", 1000, {"arm", "panel"}));
    addTestAnimationEntry<T>(animation, "Run", makeTestAnimationAction<T>("Run", 500, {"missing"}));
    return animation;
}

// Hands a new animation to p_element, which then holds the only reference.
template <typename T>
void giveElement3DAnimation(IElement3D<T>* p_element, IAnimation<T>* p_animation)
{
    p_element->setAnimation(p_animation);
    p_animation->release();
}

// The node target of action p_action's node p_index.
template <typename T>
const ObjectGUIDReference& element3DNodeTarget(IAnimation<T>* p_animation, const char* p_action, uint32_t p_index)
{
    IHashMapOfObjects<String>* actions = p_animation->getMutableActions(0);
    IAnimationAction<T>* action = dynamic_cast<IAnimationAction<T>*>(actions->find(String(p_action))->m_second);
    IAnimationNode<T>* node = dynamic_cast<IAnimationNode<T>*>(action->getMutableNodes(0)->get(p_index));
    return node->getNodeRef();
}

// Clearing gives up the animation and the selected action and frees the
// records; every member is back at its default.
TYPED_TEST(Element3DAnimationTest, ClearingGivesUpWhatTheElementHolds)
{
    Owned<CountedAnimation<TypeParam>> animation(newWalkRunAnimation<TypeParam>());
    animation->addRef();
    Owned<Element3D<TypeParam>> element(new Element3D<TypeParam>());
    element->setAnimation(animation.get());
    EXPECT_EQ(2u, animation->getReferenceCount());
    EXPECT_EQ(1, element->selectAnimationAction(String("Run")));
    ElementLight3D light;
    light.type = VEK_LIGHT_TYPE_DIRECTIONAL;
    element->setLight(&light);
    ElementCamera3D camera;
    element->setCamera(&camera);
    element->setRigNode(VEK_RIG_NODE_ROOT);
    element->setClearDepthBuffer(1);
    element->setUpdateFlag(0);
    element->getElement3DReserved()->setPingPongForward(0);
    element->getElement3DReserved()->setBoneIndex(9);

    element->clear();
    EXPECT_EQ(1u, animation->getReferenceCount());
    EXPECT_EQ(nullptr, element->getAnimation());
    EXPECT_EQ(nullptr, element->getLight());
    EXPECT_EQ(nullptr, element->getCamera());
    EXPECT_TRUE(element->getSelectedAnimationAction().isEmpty());
    EXPECT_EQ(VEK_RIG_NODE_NONE, element->getRigNode());
    EXPECT_EQ(0, element->isClearDepthBuffer());
    EXPECT_EQ(1, element->getUpdateFlag());
    EXPECT_EQ(1, element->getElement3DReserved()->isPingPongForward());
    EXPECT_EQ(0, element->getElement3DReserved()->getBoneIndex());
    animation->release();
}

// The private part's ping-pong direction is the one selecting resets.
TYPED_TEST(Element3DAnimationTest, SelectingAnActionTurnsPingPongForward)
{
    Owned<Element3D<TypeParam>> element(new Element3D<TypeParam>());
    giveElement3DAnimation<TypeParam>(element.get(), newWalkRunAnimation<TypeParam>());
    Element3DReserved<TypeParam>* reserved = element->getElement3DReserved();
    reserved->setPingPongForward(0);
    EXPECT_EQ(0, reserved->isPingPongForward());
    element->setAnimationTime(40);
    EXPECT_EQ(0, element->selectAnimationAction(String("walk")));
    EXPECT_EQ(1, reserved->isPingPongForward());
    EXPECT_EQ(0.0, element->getAnimationTime());
    EXPECT_EQ(1, element->selectAnimationAction(String("Walk")));
}

// A copy holds a clone of its own even when the source shares its
// animation with another element.
TYPED_TEST(Element3DAnimationTest, CopiesCloneASharedAnimation)
{
    Owned<CountedAnimation<TypeParam>> shared(newWalkRunAnimation<TypeParam>());
    shared->addRef();
    Owned<Element3D<TypeParam>> first(new Element3D<TypeParam>());
    Owned<Element3D<TypeParam>> second(new Element3D<TypeParam>());
    first->setAnimation(shared.get());
    second->setAnimation(shared.get());
    EXPECT_EQ(1, first->selectAnimationAction(String("Walk")));
    Owned<Element3D<TypeParam>> copy(dynamic_cast<Element3D<TypeParam>*>(first->clone()));
    ASSERT_NE(nullptr, copy->getAnimation());
    EXPECT_NE(static_cast<IAnimation<TypeParam>*>(shared.get()), copy->getAnimation());
    EXPECT_STREQ("Walk", copy->getSelectedAnimationAction().getData());
    copy->getAnimation()->setDuration(7);
    EXPECT_EQ(1500.0, shared->getDuration());
    EXPECT_EQ(1, copy->selectAnimationAction(String("Run")));
    shared->release();
}

// Stored with its animation, an element reads back an equal one and no
// selected action.
TYPED_TEST(Element3DAnimationTest, TheAnimationSurvivesEachEncoding)
{
    Owned<Element3D<TypeParam>> element(new Element3D<TypeParam>());
    giveElement3DAnimation<TypeParam>(element.get(), newWalkRunAnimation<TypeParam>());
    EXPECT_EQ(1, element->selectAnimationAction(String("Run")));
    element->setAnimationCycle(VEK_ANIMATION_CYCLE_LOOP);
    for (const char* encoding : {"raw", "vbf", "xml", "json"}) {
        SCOPED_TRACE(encoding);
        Owned<Element3D<TypeParam>> loaded(loadedAs<Element3D<TypeParam>>(savedText(element.get(), encoding), encoding));
        ASSERT_NE(nullptr, loaded.get());
        IAnimation<TypeParam>* animation = loaded->getAnimation();
        ASSERT_NE(nullptr, animation);
        EXPECT_EQ(1500.0, animation->getDuration());
        ASSERT_NE(nullptr, animation->getActions());
        EXPECT_EQ(2u, animation->getActions()->getCount());
        EXPECT_STREQ("Run", loaded->getSelectedAnimationAction().getData());
        EXPECT_EQ(VEK_ANIMATION_CYCLE_LOOP, loaded->getAnimationCycle());
        EXPECT_EQ(1, loaded->selectAnimationAction(String("Run")));
    }
}

// The merge binds each node to the 3D element of its name below the
// destination; other names leave the target clear. Durations add up even for
// actions that were present already.
TYPED_TEST(Element3DAnimationTest, MergedActionsBindToThe3DElementsOfTheSubtree)
{
    Owned<Element3D<TypeParam>> source(new Element3D<TypeParam>());
    giveElement3DAnimation<TypeParam>(source.get(), newWalkRunAnimation<TypeParam>());
    Owned<Element3D<TypeParam>> destination(new Element3D<TypeParam>());
    Element3D<TypeParam>* body = new Element3D<TypeParam>();
    Element3D<TypeParam>* arm = new Element3D<TypeParam>();
    Element* panel = new Element();
    body->setName(String("body"));
    arm->setName(String("arm"));
    panel->setName(String("panel"));
    destination->pushBack(body);
    body->release();
    body->pushBack(arm);
    arm->release();
    destination->pushBack(panel);
    panel->release();

    EXPECT_EQ(0, destination->copyAnimationFromElement3D(nullptr));
    EXPECT_EQ(1, destination->copyAnimationFromElement3D(source.get()));
    IAnimation<TypeParam>* merged = destination->getAnimation();
    ASSERT_NE(nullptr, merged);
    EXPECT_NE(source->getAnimation(), merged);
    EXPECT_EQ(1500.0, merged->getDuration());
    EXPECT_EQ(static_cast<IObject*>(static_cast<IElement3D<TypeParam>*>(arm)),
              element3DNodeTarget<TypeParam>(merged, "Walk", 0).getObject());
    EXPECT_EQ(arm->getGUID(), element3DNodeTarget<TypeParam>(merged, "Walk", 0).getGUID());
    EXPECT_EQ(nullptr, element3DNodeTarget<TypeParam>(merged, "Walk", 1).getObject());
    EXPECT_EQ(nullptr, element3DNodeTarget<TypeParam>(merged, "Run", 0).getObject());
    EXPECT_EQ(nullptr, element3DNodeTarget<TypeParam>(source->getAnimation(), "Walk", 0).getObject());

    // A GUID replacement of the tree re-keys the target with the element.
    List<GUID_t> guids;
    destination->collectGUIDsWhereAvailable(1, guids);
    HashMap<GUID_t, GUID_t> map;
    for (List<GUID_t>::iterator it = guids.begin(); it != guids.end(); ++it) {
        GUID_t turned = *it;
        turned.m_bytes[15] ^= 0x5a;
        map.insert(*it, turned);
    }
    destination->replaceGUIDsWhereAvailable(1, map);
    EXPECT_EQ(arm->getGUID(), element3DNodeTarget<TypeParam>(merged, "Walk", 0).getGUID());

    EXPECT_EQ(1, destination->copyAnimationFromElement3D(source.get()));
    EXPECT_EQ(3000.0, destination->getAnimation()->getDuration());
    EXPECT_EQ(2u, destination->getAnimation()->getActions()->getCount());
}

}  // namespace test_element_3d_animation
