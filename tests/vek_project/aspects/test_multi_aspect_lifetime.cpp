// What aspects kept elsewhere reach once their element gave its descriptors
// up (AddressSanitizer sees a freed descriptor), the references the
// descriptors count on the way, and the assertion of a copy without source.
#include <gtest/gtest.h>

#include <unistd.h>

#include "vek_project/aspects/vek_test_aspect_setup.h"
#include "vek_project/scenes/vek_test_scene_setup.h"

namespace test_multi_aspect_lifetime {

using namespace vek;
using namespace vek_test;

template <class E>
class MultiAspectLifetimeTest : public testing::Test {
protected:
    ElementSetup m_setup;
};

TYPED_TEST_SUITE(MultiAspectLifetimeTest, MultiAspectKinds);

// "rank" is held by the test and a variable, "gain" by the element alone:
// cleared, "gain" is freed and the aspect's map is empty; the aspect stays
// usable after the element is gone.
TYPED_TEST(MultiAspectLifetimeTest, AspectsKeptElsewhereReachNoFreedDescriptor)
{
    for (const bool clearFirst : {true, false}) {
        SCOPED_TRACE(clearFirst ? "cleared, then released" : "released");
        Owned<TypeParam> element(new TypeParam());
        VariableDescriptor* rank = newDescriptor("rank", VEK_VARIABLE_UINT32, {"nodes[lamp].index"});
        EXPECT_EQ(1, element->addVariableDescriptor(rank));
        Owned<VariableDescriptor> gain(newDescriptor("gain", VEK_VARIABLE_DOUBLE));
        EXPECT_EQ(1, element->addVariableDescriptor(gain.get()));
        gain.reset(nullptr);
        Owned<ElementAspect> aspect(newAspect("Normal"));
        EXPECT_EQ(1, element->pushBackAspect(aspect.get()));
        EXPECT_EQ(1, aspect->setAspectVariableValue(String("rank"), uint32_t(3)));
        EXPECT_EQ(2u, rank->getReferenceCount());
        if (clearFirst) {
            element->clearAllVariableDescriptors();
            EXPECT_EQ(1u, rank->getReferenceCount());
            EXPECT_EQ(0, aspect->setAspectVariableValue(String("gain"), 1.0));
            EXPECT_EQ(0, aspect->setAspectVariableValue(String("rank"), uint32_t(4)));
        }
        element.reset(nullptr);
        EXPECT_EQ(1u, rank->getReferenceCount());
        EXPECT_EQ(0, aspect->setAspectVariableValue(String("gain"), 2.0));
        EXPECT_EQ(0, aspect->setAspectVariableValue(String("rank"), uint32_t(5)));
        // Its variable keeps its own descriptor and is stored still.
        Owned<ElementAspect> loaded(loadedAs<ElementAspect>(savedText(aspect.get(), "xml"), "xml"));
        ASSERT_NE(nullptr, loaded.get());
        EXPECT_EQ((std::vector<std::string>{"rank"}), variableNames(loaded.get()));
        aspect.reset(nullptr);
        EXPECT_EQ(0u, rank->getReferenceCount());
        rank->release();
    }
}

// Copies and reads count one reference of the element per descriptor, one
// per variable bound, and give them back with the element.
// The bound layers watch the element's child list: the list outlives the
// element and changes on (AddressSanitizer sees a freed watcher).
TYPED_TEST(MultiAspectLifetimeTest, ChildListKeptElsewhereOutlivesTheBinding)
{
    typedef typename MultiAspectKind<TypeParam>::Child Child;
    Owned<TypeParam> element(new TypeParam());
    Child* lamp = addChildOf<Child>(element.get(), "lamp", 1);
    Owned<ElementAspect> aspect(newAspect("Normal", "Normal", "Normal", {lamp->getGUID()}));
    EXPECT_EQ(1, element->pushBackAspect(aspect.get()));
    EXPECT_EQ(1, element->setSelectedAspectAction(String("Normal")));
    ASSERT_NE(nullptr, element->getSelectedElementLayers());
    IListOfObjects* nodes = element->getNodes();
    ASSERT_NE(nullptr, nodes);
    nodes->addRef();
    element.reset(nullptr);
    Owned<Child> other(new Child());
    EXPECT_EQ(1, nodes->pushBack(other.get()));
    nodes->popFront();
    lamp->release();
    EXPECT_EQ(1u, nodes->getCount());
    nodes->release();
}

TYPED_TEST(MultiAspectLifetimeTest, DescriptorReferencesAcrossCopiesAndReads)
{
    Owned<TypeParam> element(new TypeParam());
    Owned<VariableDescriptor> rank(newDescriptor("rank", VEK_VARIABLE_UINT32, {"nodes[lamp].index"}));
    element->addVariableDescriptor(rank.get());
    for (const char* action : {"Normal", "Pressed"}) {
        Owned<ElementAspect> aspect(newAspect(action));
        element->pushBackAspect(aspect.get());
        aspect->setAspectVariableValue(String("rank"), uint32_t(7));
    }
    EXPECT_EQ(3u, rank->getReferenceCount());
    for (int round = 0; round < 2; ++round) {
        Owned<TypeParam> copy(round == 0 ? dynamic_cast<TypeParam*>(element->clone())
                                         : loadedAs<TypeParam>(savedText(element.get(), "raw"), "raw"));
        ASSERT_NE(nullptr, copy.get());
        EXPECT_EQ(3u, rank->getReferenceCount());
        VariableDescriptor* own = copy->getVariableDescriptors().find(String("rank"))->m_second;
        EXPECT_NE(rank.get(), own);
        EXPECT_EQ(2u, own->getReferenceCount());
    }
    element.reset(nullptr);
    EXPECT_EQ(0u, rank->getReferenceCount());
}

template <class E>
class MultiAspectDeathTest : public testing::Test {};

TYPED_TEST_SUITE(MultiAspectDeathTest, MultiAspectKinds);

TYPED_TEST(MultiAspectDeathTest, CopiesWithoutSourceEndTheProcess)
{
    EXPECT_EXIT(
        {
            dup2(2, 1);
            ElementSetup setup(false);
            TypeParam element;
            element.copy_Backwards(nullptr);
        },
        testing::ExitedWithCode(1), "project.*MultiAspectElement[23]D<.*>::copy_Backwards.*assert\\(p_src != NULL\\)");
    EXPECT_EXIT(
        {
            dup2(2, 1);
            ElementSetup setup(false);
            ElementAspect aspect;
            aspect.copy_Backwards(nullptr);
        },
        testing::ExitedWithCode(1), "project.*vek::ElementAspect::copy_Backwards.*assert\\(p_src != NULL\\)");
}

}  // namespace test_multi_aspect_lifetime
