// Trees of counting 3D elements (a class derived from Element3D, registered
// for reading) with lights, cameras and animations: every operation that
// makes a second tree makes exactly as many elements, and releasing gives
// every one of them back.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/containers/vek_list.h"
#include "vek_common/object/vek_registries.h"
#include "vek_core/vek_test_core_setup.h"
#include "vek_project/elements/vek_element_3d.h"
#include "vek_project/elements/vek_test_animation_counting.h"
#include "vek_project/scenes/vek_test_scene_setup.h"
#include "vek_project/vek_project_initialize.h"
#include "vek_test_owned.h"

namespace test_element_3d_counting {

using namespace vek;
using namespace vek_test;
using namespace vek_test_animation;

// One counter serves both widths of CountingElement3D, so a float test would also notice a double
// element left alive.
inline int& liveCountingElements3D()
{
    static int s_live = 0;
    return s_live;
}

// Both widths answer this same GUID; the class name is what tells them apart.
inline const GUID_t& countingElement3DGUID()
{
    static const GUID_t s_guid = {{0x3d, 0xc0, 0x47, 0x71, 0, 0, 0x40, 0, 0x80, 0, 0, 0, 0, 0, 0, 0x01}};
    return s_guid;
}

// An Element3D<T> that counts its live objects and answers a class of its
// own ("CountingElement3D{float}").
template <typename T>
class CountingElement3D : public Element3D<T> {
public:
    CountingElement3D() { ++liveCountingElements3D(); }
    ~CountingElement3D() override { --liveCountingElements3D(); }

    const String& getClassName() const override
    {
        static const String s_name(sizeof(T) == 4 ? "CountingElement3D{float}" : "CountingElement3D{double}");
        return s_name;
    }
    const GUID_t& getClassGUID() const override { return countingElement3DGUID(); }
    bool_t findClassGUID(const GUID_t& p_guid) const override
    {
        return p_guid == countingElement3DGUID() ? 1 : Element3D<T>::findClassGUID(p_guid);
    }
    IObject* queryInterface(const GUID_t& p_guid) override
    {
        if (p_guid == countingElement3DGUID()) {
            // The pointer goes through IElement3D<T> to become the returned IObject*, the same
            // route the "copy into a new element" row takes.
            return static_cast<IElement3D<T>*>(this);
        }
        return Element3D<T>::queryInterface(p_guid);
    }
    IObject* clone() override
    {
        // Makes the derived type, so that copies are counted as well; an Element3D made here would
        // go unnoticed by the counter. The new object has reference count 0 and belongs to the
        // caller.
        CountingElement3D* element = new CountingElement3D();
        element->copyFromSameClass(this);
        return element;
    }
};

class CountingSetup {
public:
    CountingSetup() : m_core(false)
    {
        // The initializer is handed over before projectInitialize() is called, and the counting
        // classes are registered after that call. Both widths are registered whichever one the
        // test runs with.
        m_core->m_projectInitialize = &vek::projectInitialize;
        EXPECT_EQ(1, m_core->projectInitialize());
        installCountedAnimationClasses();
        vek_addObjectAllocator<CountingElement3D<float>>();
        vek_addObjectAllocator<CountingElement3D<double>>();
    }

private:
    CoreSetup m_core;
};

template <typename T>
class Element3DCountingTest : public testing::Test {
protected:
    // Runs when the test body has already given up its Owned objects but before m_setup is
    // destroyed, so whatever is still counted here was leaked by the test and not merely waiting
    // for the core to end.
    void TearDown() override
    {
        EXPECT_EQ(0, liveCountingElements3D());
        EXPECT_EQ(0, liveAnimationObjects());
    }

    CountingSetup m_setup;
};

typedef testing::Types<float, double> Element3DCountingTypes;
TYPED_TEST_SUITE(Element3DCountingTest, Element3DCountingTypes);

// The parent takes its reference in pushBack and the creator's is released, so the returned
// pointer is borrowed and holds good while the parent keeps the child.
template <typename T>
CountingElement3D<T>* addCountingChild(IElement* p_parent, const char* p_name)
{
    CountingElement3D<T>* child = new CountingElement3D<T>();
    child->setName(String(p_name));
    // A GUID is made on first asking; asking now gives the child one before the tree is copied,
    // stored or searched for GUIDs.
    child->getGUID();
    p_parent->pushBack(child);
    child->release();
    return child;
}

// root -> arm (light, camera, animation bound to hand) -> hand; root -> leg.
template <typename T>
CountingElement3D<T>* newCountingTree()
{
    CountingElement3D<T>* root = new CountingElement3D<T>();
    root->setName(String("root"));
    root->getGUID();
    CountingElement3D<T>* arm = addCountingChild<T>(root, "arm");
    addCountingChild<T>(arm, "hand");
    addCountingChild<T>(root, "leg");
    ElementLight3D light;
    light.type = VEK_LIGHT_TYPE_SPOT;
    arm->setLight(&light);
    ElementCamera3D camera;
    arm->setCamera(&camera);
    Owned<CountedAnimation<T>> animation(new CountedAnimation<T>());
    // The animation's count goes 0, 1 here, 2 in setAnimation and 1 after release(). At the end of
    // the function source goes first and takes it to 0, then the Owned holder frees it, so neither
    // temporary adds to the test's counts.
    animation->addRef();
    addTestAnimationEntry<T>(animation.get(), "Wave", makeTestAnimationAction<T>("Wave", 100, {"hand", "leg"}));
    Owned<CountingElement3D<T>> source(new CountingElement3D<T>());
    source->setAnimation(animation.get());
    animation->release();
    // The copy gives arm an animation of its own: one animation, one action and two nodes, the 4
    // animation objects the test expects. Of the two node names, "hand" lies below arm and can be
    // bound, while "leg" is arm's sibling.
    EXPECT_EQ(1, arm->copyAnimationFromElement3D(source.get()));
    EXPECT_EQ(1, arm->selectAnimationAction(String("Wave")));
    return root;
}

// Each row makes a second tree from the first and hands it back.
TYPED_TEST(Element3DCountingTest, EachCopyMakesOneTreeAndReleasingFreesIt)
{
    struct {
        const char* m_what;
        std::function<IObject*(CountingElement3D<TypeParam>*)> m_make;
    } const cases[] = {
        {"clone", [](CountingElement3D<TypeParam>* p_root) { return p_root->clone(); }},
        {"copy into a new element",
         [](CountingElement3D<TypeParam>* p_root) {
             CountingElement3D<TypeParam>* copy = new CountingElement3D<TypeParam>();
             copy->copyFromSameClass(p_root);
             return static_cast<IObject*>(static_cast<IElement3D<TypeParam>*>(copy));
         }},
        {"clone with GUIDs replaced",
         [](CountingElement3D<TypeParam>* p_root) {
             IObject* clone = p_root->clone();
             List<GUID_t> guids;
             clone->collectGUIDsWhereAvailable(1, guids);
             HashMap<GUID_t, GUID_t> replacements;
             for (List<GUID_t>::iterator it = guids.begin(); it != guids.end(); ++it) {
                 // Reversing the 16 bytes maps different GUIDs to different ones, so no two
                 // objects of the clone end up sharing a replacement.
                 GUID_t turned{};
                 for (int i = 0; i < 16; ++i) {
                     turned.m_bytes[i] = it->m_bytes[15 - i];
                 }
                 replacements.insert(*it, turned);
             }
             clone->replaceGUIDsWhereAvailable(1, replacements);
             return clone;
         }},
        {"raw", [](CountingElement3D<TypeParam>* p_root) { return loadedAs<IObject>(savedText(p_root, "raw"), "raw"); }},
        {"vbf", [](CountingElement3D<TypeParam>* p_root) { return loadedAs<IObject>(savedText(p_root, "vbf"), "vbf"); }},
        {"xml", [](CountingElement3D<TypeParam>* p_root) { return loadedAs<IObject>(savedText(p_root, "xml"), "xml"); }},
        {"json",
         [](CountingElement3D<TypeParam>* p_root) { return loadedAs<IObject>(savedText(p_root, "json"), "json"); }},
    };
    Owned<CountingElement3D<TypeParam>> root(newCountingTree<TypeParam>());
    ASSERT_EQ(4, liveCountingElements3D());
    const int animationObjects = liveAnimationObjects();
    ASSERT_EQ(4, animationObjects);
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.m_what);
        Owned<IObject> made(entry.m_make(root.get()));
        // The cast fails if a row produced a plain Element3D, which for the four encodings would
        // mean that the registered class was not used in reading.
        CountingElement3D<TypeParam>* tree = dynamic_cast<CountingElement3D<TypeParam>*>(made.get());
        ASSERT_NE(nullptr, tree);
        // The first tree's 4 elements plus 4 new ones; a surplus would be a temporary left behind,
        // a shortfall an element shared or built as another class.
        EXPECT_EQ(8, liveCountingElements3D());
        EXPECT_EQ(2 * animationObjects, liveAnimationObjects());
        IElement* arm = tree->findByNameAndIndex(String("arm"), 0xFFFFFFFEu, 0);
        ASSERT_NE(nullptr, arm);
        IElement3D<TypeParam>* arm3D = dynamic_cast<IElement3D<TypeParam>*>(arm);
        ASSERT_NE(nullptr, arm3D);
        EXPECT_NE(nullptr, arm3D->getLight());
        EXPECT_NE(nullptr, arm3D->getCamera());
        EXPECT_EQ(1, arm3D->selectAnimationAction(String("Wave")));
        made.reset(nullptr);
        EXPECT_EQ(4, liveCountingElements3D());
        EXPECT_EQ(animationObjects, liveAnimationObjects());
    }
    // A child kept elsewhere outlives its tree and reports no parent.
    IElement* leg = root->findByNameAndIndex(String("leg"), 0xFFFFFFFEu, 1);
    ASSERT_NE(nullptr, leg);
    // Without this reference leg would go with its parent. Releasing root then frees root, arm and
    // hand, which leaves a count of 1.
    leg->addRef();
    root.reset(nullptr);
    EXPECT_EQ(1, liveCountingElements3D());
    EXPECT_EQ(nullptr, leg->getParent(1));
    leg->release();
}

}  // namespace test_element_3d_counting
