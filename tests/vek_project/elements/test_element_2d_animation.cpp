// The animation a 2D element carries: selected by name, cloned by copies,
// stored between the links and "selectedAnimationAction", and given up by
// clearing and destruction.
#include <gtest/gtest.h>

#include <string>

#include "vek_project/attributes/vek_test_attribute_setup.h"
#include "vek_project/elements/vek_element_2d.h"
#include "vek_project/elements/vek_test_animation_counting.h"
#include "vek_project/scenes/vek_test_scene_setup.h"
#include "vek_test_owned.h"

namespace test_element_2d_animation {

using namespace vek;
using namespace vek_test;
using namespace vek_test_animation;

class Element2DAnimationTest : public testing::Test {
protected:
    Element2DAnimationTest() { installCountedAnimationClasses(); }
    ~Element2DAnimationTest() override { EXPECT_EQ(0, liveAnimationObjects()); }

    AttributeSetup m_setup;
};

// An element holding an animation with the actions Walk (1000) and Run
// (500), Run selected.
template <typename T>
Element2D<T>* newAnimatedElement()
{
    Element2D<T>* element = new Element2D<T>();
    CountedAnimation<T>* animation = new CountedAnimation<T>();
    animation->setDuration(1500);
    addTestAnimationEntry<T>(animation, "Walk", makeTestAnimationAction<T>("Walk", 1000, {"leg"}));
    addTestAnimationEntry<T>(animation, "Run", makeTestAnimationAction<T>("Run", 500));
    element->setAnimation(animation);
    animation->release();
    EXPECT_EQ(1, element->selectAnimationAction(String("Run")));
    element->setAnimationStatus(VEK_ANIMATION_STATUS_PLAY);
    element->setAnimationCycle(VEK_ANIMATION_CYCLE_LOOP);
    element->setAnimationTime(250);
    return element;
}

// Which of Run and Walk p_animation's map holds, and its size.
template <typename T>
std::string actionNames(IAnimation<T>* p_animation)
{
    const IHashMapOfObjects<String>* actions = p_animation->getActions();
    if (actions == nullptr) {
        return "(none)";
    }
    std::string walk = actions->find(String("Walk")) != actions->end() ? "Walk" : "";
    std::string run = actions->find(String("Run")) != actions->end() ? "Run" : "";
    return run + " " + walk + " " + std::to_string(actions->getCount());
}

TEST_F(Element2DAnimationTest, ACopyOwnsACloneAndSelectsNothing)
{
    Owned<Element2D<float>> element(newAnimatedElement<float>());
    Owned<Element2D<float>> copy(dynamic_cast<Element2D<float>*>(element->clone()));
    ASSERT_NE(nullptr, copy.get());
    ASSERT_NE(nullptr, copy->getAnimation());
    EXPECT_NE(element->getAnimation(), copy->getAnimation());
    EXPECT_EQ(1500.0, copy->getAnimation()->getDuration());
    EXPECT_EQ("Run Walk 2", actionNames(copy->getAnimation()));
    EXPECT_STREQ("Run", copy->getSelectedAnimationAction().getData());
    EXPECT_EQ(250.0, copy->getAnimationTime());
    EXPECT_EQ(VEK_ANIMATION_STATUS_PLAY, copy->getAnimationStatus());
    EXPECT_EQ(VEK_ANIMATION_CYCLE_LOOP, copy->getAnimationCycle());
    // The copy's action is found again by name.
    EXPECT_EQ(1, copy->selectAnimationAction(copy->getSelectedAnimationAction()));
    EXPECT_EQ(0.0, copy->getAnimationTime());
}

TEST_F(Element2DAnimationTest, ClearingGivesUpTheAnimationAndTheSelectedAction)
{
    Owned<Element2D<double>> element(newAnimatedElement<double>());
    EXPECT_LT(0, liveAnimationObjects());
    element->clear();
    EXPECT_EQ(0, liveAnimationObjects());
    EXPECT_EQ(nullptr, element->getAnimation());
    EXPECT_STREQ("", element->getSelectedAnimationAction().getData());
    EXPECT_EQ(VEK_ANIMATION_STATUS_STOP, element->getAnimationStatus());
}

template <typename T>
void roundTripWithAnimation()
{
    Owned<Element2D<T>> element(newAnimatedElement<T>());
    element->getMutableVConstraintNext().setGUID(GUID_t{{9, 9, 9}});
    for (const char* encoding : {"raw", "vbf", "xml", "json"}) {
        SCOPED_TRACE(encoding);
        const std::string text = savedText(element.get(), encoding);
        const std::string kind(encoding);
        if (kind == "xml" || kind == "json") {
            // Between the last link and the action's name.
            const size_t link = text.find(kind == "xml" ? "<vConstraintNext" : "\"vConstraintNext\"");
            const size_t animation = text.find(kind == "xml" ? "<animation " : "\"animation\"");
            const size_t name = text.find(kind == "xml" ? "<selectedAnimationAction" : "\"selectedAnimationAction\"");
            EXPECT_LT(link, animation);
            EXPECT_LT(animation, name);
            EXPECT_NE(std::string::npos, name);
        }
        Owned<Element2D<T>> read(loadedAs<Element2D<T>>(text, encoding));
        ASSERT_NE(nullptr, read.get());
        ASSERT_NE(nullptr, read->getAnimation());
        EXPECT_EQ(1500.0, read->getAnimation()->getDuration());
        EXPECT_EQ("Run Walk 2", actionNames(read->getAnimation()));
        EXPECT_STREQ("Run", read->getSelectedAnimationAction().getData());
        EXPECT_EQ(250.0, read->getAnimationTime());
        EXPECT_EQ(VEK_ANIMATION_STATUS_PLAY, read->getAnimationStatus());
        EXPECT_EQ(VEK_ANIMATION_CYCLE_LOOP, read->getAnimationCycle());
        EXPECT_TRUE(read->getVConstraintNext().getGUID() == element->getVConstraintNext().getGUID());
    }
}

TEST_F(Element2DAnimationTest, TheAnimationIsStoredBetweenTheLinksAndTheActionName)
{
    roundTripWithAnimation<float>();
    roundTripWithAnimation<double>();
}

}  // namespace test_element_2d_animation
