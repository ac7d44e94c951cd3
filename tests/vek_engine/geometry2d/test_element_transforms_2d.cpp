// The 2D element transform update: effective flags, world and render
// matrices against hand-computed products, the record list's order and
// references, shortcut targets and hidden elements.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vek_engine/geometry2d/vek_test_engine_2d_setup.h"
#include "vek_project/elements/vek_element_2d.h"

namespace test_element_transforms_2d {

using namespace vek;
using namespace vek_test;

namespace {

template <typename T>
Transform2D<T> placed(T p_x, T p_y, T p_rotation = 0, T p_scale = 1)
{
    Transform2D<T> transform;
    transform.position = Vector2<T>(p_x, p_y);
    transform.rotation = p_rotation;
    transform.scale = Vector2<T>(p_scale, p_scale);
    return transform;
}

// A plain 2D element that names each own flag it is asked for.
class AskedElement2D : public Element2D<float> {
public:
    bool_t isVisible(bool_t p_raw) override { return asked("visible", Element2D<float>::isVisible(p_raw)); }
    bool_t hasCollision() override { return asked("collision", Element2D<float>::hasCollision()); }
    bool_t isEnabled() override { return asked("enabled", Element2D<float>::isEnabled()); }
    bool_t getHLoop() override { return asked("hLoop", Element2D<float>::getHLoop()); }
    bool_t getVLoop() override { return asked("vLoop", Element2D<float>::getVLoop()); }

    std::vector<std::string> m_asked;

private:
    bool_t asked(const char* p_flag, bool_t p_value)
    {
        m_asked.push_back(p_flag);
        return p_value;
    }
};

// Column-major: the x axis, the y axis, the origin.
template <typename T>
void expectMatrix(const std::vector<double>& p_expected, const Matrix3x3<T>& p_matrix)
{
    for (uint32_t index = 0; index < 9; ++index) {
        EXPECT_NEAR(p_expected[index], static_cast<double>(p_matrix.v[index]), 1e-5) << index;
    }
}

}  // namespace

template <typename T>
class ElementTransform2DTest : public testing::Test {
protected:
    EngineSetup m_setup;
};

typedef testing::Types<float, double> NumberTypes;
TYPED_TEST_SUITE(ElementTransform2DTest, NumberTypes);

// a at (10, 5) turned 90 degrees and scaled 2; its child b at (1, 0)
// composes with it: x axis 2 * (0, -1), y axis 2 * (1, 0), origin
// (10, 5) + 2 * (0, -1). c ignores its parent; c's child d still composes
// with c. The render matrix flips the y axis.
TYPED_TEST(ElementTransform2DTest, MatricesAreHandComputedProducts)
{
    typedef TypeParam T;
    Engine2DFixture<T> fixture;
    IElement2D<T>* a = addChild2D<IElement2D<T>>(fixture.space(), "a");
    a->setTransform(placed<T>(10, 5, 90, 2));
    IElement2D<T>* b = addChild2D<IElement2D<T>>(a, "b");
    b->setTransform(placed<T>(1, 0));
    b->setParentTransform(1);
    IElement2D<T>* c = addChild2D<IElement2D<T>>(a, "c");
    c->setTransform(placed<T>(3, 4));
    c->setParentTransform(0);
    IElement2D<T>* d = addChild2D<IElement2D<T>>(c, "d");
    d->setTransform(placed<T>(1, 1));
    d->setParentTransform(1);
    ASSERT_TRUE(fixture.frame());

    expectMatrix({0, -2, 0, 2, 0, 0, 10, 5, 1}, a->getElement2DReserved()->getSolvedMatrix());
    expectMatrix({0, -2, 0, 2, 0, 0, 10, 3, 1}, b->getElement2DReserved()->getSolvedMatrix());
    expectMatrix({0, -2, 0, -2, 0, 0, 10, 3, 1}, b->getElement2DReserved()->getSolvedRenderMatrix());
    expectMatrix({1, 0, 0, 0, 1, 0, 3, 4, 1}, c->getElement2DReserved()->getSolvedMatrix());
    expectMatrix({1, 0, 0, 0, 1, 0, 4, 5, 1}, d->getElement2DReserved()->getSolvedMatrix());
    EXPECT_EQ((std::vector<std::string>{"a<", "b<a", "c<a", "d<c"}), fixture.records());
}

// A shortcut's (hidden) target takes the shortcut's matrices and no record;
// its draw-order children are walked as the shortcut's, before the
// shortcut's own. An instance's tree comes before its own children.
TYPED_TEST(ElementTransform2DTest, ShortcutTargetsAndInstanceTreesInListOrder)
{
    typedef TypeParam T;
    Engine2DFixture<T> fixture;
    IElement2D<T>* space = fixture.space();
    space->setShortcutArrivalKeyword(String("top"));
    IElement2D<T>* target = addChild2D<IElement2D<T>>(space, "target");
    target->setHidden(1);
    IElement2D<T>* shownChild = addChild2D<IElement2D<T>>(target, "shown");
    shownChild->setTransform(placed<T>(0, 1));
    IElement2D<T>* shortcut = addChild2D<IElement2D<T>>(space, "shortcut");
    shortcut->setTransform(placed<T>(7, 0));
    shortcut->setShortcutDeparture(String("top"), String("target"), 0);
    addChild2D<IElement2D<T>>(shortcut, "own");

    IElement2D<T>* root = newElementOf<IElement2D<T>>("root");
    addChild2D<IElement2D<T>>(root, "part");
    ITemplate2D<T>* shown = fixture.template addTemplateOf<ITemplate2D<T>>(root);
    root->release();
    IInstanceElement2D<T>* instance = fixture.addInstance(space, "instance", shown->getGUID());
    addChild2D<IElement2D<T>>(instance, "child");
    ASSERT_TRUE(fixture.frame());

    EXPECT_EQ((std::vector<std::string>{"shortcut<", "shown<shortcut", "own<shortcut", "instance<", "root<instance",
                                        "part<root", "child<instance"}),
              fixture.records());
    expectMatrix({1, 0, 0, 0, 1, 0, 7, 0, 1}, target->getElement2DReserved()->getSolvedMatrix());
    expectMatrix({1, 0, 0, 0, -1, 0, 7, 0, 1}, target->getElement2DReserved()->getSolvedRenderMatrix());
    expectMatrix({1, 0, 0, 0, 1, 0, 7, 1, 1}, shownChild->getElement2DReserved()->getSolvedMatrix());
}

// Effective flags: hidden state ORs down, the others AND down; a false
// parent value makes the child's false whatever the child says.
TEST(ElementTransform2DFlagsTest, EffectiveFlagsInheritInTheirOrder)
{
    EngineSetup setup;
    Engine2DFixture<float> fixture;
    IElement2D<float>* parent = addChild2D(fixture.space(), "parent");
    IElement2D<float>* child = addChild2D(parent, "child");
    child->setHLoop(1);
    child->setVLoop(1);
    parent->setHLoop(1);
    parent->setCollision(0);
    parent->setEnabled(1);
    child->setEnabled(0);
    ASSERT_TRUE(fixture.frame());
    ElementReserved* reserved = child->getElementReserved();
    EXPECT_EQ(1, reserved->getEffectiveHLoop());
    EXPECT_EQ(0, reserved->getEffectiveVLoop());
    EXPECT_EQ(0, reserved->hasEffectiveCollision());
    EXPECT_EQ(0, reserved->isEffectivelyEnabled());
    EXPECT_EQ(1, reserved->isEffectivelyVisible());
    EXPECT_EQ(0, reserved->isEffectiveHiddenApplied());

    // Once a parent's applied "hidden" has reached it, a hidden child is
    // walked and recorded but not visible.
    parent->getElementReserved()->setHiddenApplied(1);
    ASSERT_TRUE(fixture.frame());
    EXPECT_EQ(1, reserved->isEffectiveHiddenApplied());
    child->setHidden(1);
    ASSERT_TRUE(fixture.frame());
    EXPECT_EQ((std::vector<std::string>{"parent<", "child<parent"}), fixture.records());
    EXPECT_EQ(0, reserved->isEffectivelyVisible());
    parent->getElementReserved()->setHiddenApplied(0);
    parent->setVisible(0);
    child->setHidden(0);
    ASSERT_TRUE(fixture.frame());
    EXPECT_EQ(0, reserved->isEffectivelyVisible());

    // Under a parent whose every flag is true the element is asked for each
    // in order; under one whose every flag is false it is asked for none.
    AskedElement2D* asked = adopt(parent, new AskedElement2D());
    asked->setName(String("asked"));
    asked->setHLoop(1);
    asked->setVLoop(1);
    parent->setVisible(1);
    parent->setCollision(1);
    parent->setVLoop(1);
    ASSERT_TRUE(fixture.frame());
    EXPECT_EQ((std::vector<std::string>{"visible", "collision", "enabled", "hLoop", "vLoop"}), asked->m_asked);
    parent->setVisible(0);
    parent->setCollision(0);
    parent->setEnabled(0);
    parent->setHLoop(0);
    parent->setVLoop(0);
    ASSERT_TRUE(fixture.frame());
    asked->m_asked.clear();
    ASSERT_TRUE(fixture.frame());
    EXPECT_EQ(std::vector<std::string>(), asked->m_asked);
    EXPECT_EQ(0, asked->getElementReserved()->isEffectivelyVisible());
    EXPECT_EQ(0, asked->getElementReserved()->getEffectiveVLoop());
}

// Each record holds its element and parent until the next update clears
// the list, and until the scene's clear; a hidden element and its subtree
// get no record and keep their matrices.
TEST(ElementTransform2DFlagsTest, RecordsHoldReferencesUntilTheNextUpdate)
{
    EngineSetup setup;
    Engine2DFixture<float> fixture;
    IElement2D<float>* a = addChild2D(fixture.space(), "a");
    addChild2D(a, "b");
    IElement2D<float>* hidden = addChild2D(fixture.space(), "hidden");
    hidden->setHidden(1);
    hidden->setTransform(placed<float>(9, 9));
    IElement2D<float>* below = addChild2D(hidden, "below");
    ASSERT_TRUE(fixture.frame());
    EXPECT_EQ((std::vector<std::string>{"a<", "b<a"}), fixture.records());
    // a's record and b's record as its parent.
    const uint32_t held = a->getReferenceCount();
    ASSERT_TRUE(fixture.frame());
    EXPECT_EQ(held, a->getReferenceCount());
    fixture.m_scene->getScene2DReserved()->clearUnfoldedData();
    EXPECT_EQ(held - 2, a->getReferenceCount());
    EXPECT_EQ(Matrix3x3<float>(), hidden->getElement2DReserved()->getSolvedMatrix());
    EXPECT_EQ(Matrix3x3<float>(), below->getElement2DReserved()->getSolvedMatrix());
}

}  // namespace test_element_transforms_2d
