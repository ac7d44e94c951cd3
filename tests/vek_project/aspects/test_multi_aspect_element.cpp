// The multi-aspect elements of the four kinds: descriptors, aspects by key,
// the three selections with their repairs, the binding of the selected
// layers, the values pushed when the selection changes, and (2D) the action
// among siblings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vek_common/collections/vek_i_tree_node_list_of_objects.h"
#include "vek_common/elements/vek_w_multi_aspect_element_2d.h"
#include "vek_common/guids/vek_guid.h"
#include "vek_project/aspects/vek_test_aspect_setup.h"
#include "vek_project/scenes/vek_test_scene_setup.h"

namespace test_multi_aspect_element {

using namespace vek;
using namespace vek_test;

// The element with its caches in sight.
template <class E>
class Exposed : public E {
public:
    const LayerBindingCacheMap* caches() const { return this->m_multiAspect.getLayerBindingCaches(); }
};

// An element with two layer children, "lamp" and "bulb", the descriptor
// "rank" (uint32) driving the lamp's index and the aspects it pushes.
template <class E>
class MultiAspectElementTest : public testing::Test {
protected:
    typedef typename MultiAspectKind<E>::Child Child;

    MultiAspectElementTest() : m_element(new Exposed<E>())
    {
        m_lamp = addChildOf<Child>(m_element.get(), "lamp", 1);
        m_bulb = addChildOf<Child>(m_element.get(), "bulb", 2);
        Owned<VariableDescriptor> rank(newDescriptor("rank", VEK_VARIABLE_UINT32, {"nodes[lamp].index"}));
        EXPECT_EQ(1, m_element->addVariableDescriptor(rank.get()));
    }

    // A new aspect of the element with the lamp as its layer and rank p_rank;
    // the element holds it.
    ElementAspect* pushAspect(const char* p_action, const char* p_state = "Normal", uint32_t p_rank = 0)
    {
        Owned<ElementAspect> aspect(newAspect(p_action, p_state, "Normal", {m_lamp->getGUID()}));
        EXPECT_EQ(1, m_element->pushBackAspect(aspect.get()));
        if (p_rank != 0) {
            EXPECT_EQ(1, aspect->setAspectVariableValue(String("rank"), p_rank));
        }
        return aspect.get();
    }
    std::vector<std::string> selection() const
    {
        return {m_element->getSelectedAspectAction().getData(), m_element->getSelectedAspectState().getData(),
                m_element->getSelectedAspectFeature().getData()};
    }

    ElementSetup m_setup;
    Owned<Exposed<E>> m_element;
    Child* m_lamp;
    Child* m_bulb;
};

TYPED_TEST_SUITE(MultiAspectElementTest, MultiAspectKinds);

TYPED_TEST(MultiAspectElementTest, ANewElementSelectsNormalAndHasNothing)
{
    typedef typename MultiAspectKind<TypeParam>::Interface Interface;
    Owned<Interface> element(vek_createObject<Interface>());
    ASSERT_NE(nullptr, element.get());
    EXPECT_STREQ("Normal", element->getSelectedAspectFeature().getData());
    EXPECT_STREQ("Normal", element->getSelectedAspectState().getData());
    EXPECT_STREQ("Normal", element->getSelectedAspectAction().getData());
    EXPECT_EQ(nullptr, element->getSelectedAspect());
    EXPECT_EQ(nullptr, element->getAspects(0));
    EXPECT_EQ(nullptr, element->getSelectedElementLayers());
    EXPECT_EQ(0u, element->getVariableDescriptors().getSize());
    EXPECT_EQ(0, element->setSelectedAspectState(String("Normal")));
}

// Pushing leaves the element without a selected aspect; selecting makes it
// current and pushes its values, once.
TYPED_TEST(MultiAspectElementTest, SelectingAnAspectPushesItsValuesWhenItChanges)
{
    ElementAspect* normal = this->pushAspect("Normal", "Normal", 7);
    EXPECT_EQ(nullptr, this->m_element->getSelectedAspect());
    EXPECT_EQ(1u, this->m_lamp->getIndex());
    EXPECT_EQ(1, this->m_element->setSelectedAspectState(String("Normal")));
    EXPECT_EQ(static_cast<IElementAspect*>(normal), this->m_element->getSelectedAspect());
    EXPECT_EQ(7u, this->m_lamp->getIndex());
    ASSERT_NE(nullptr, this->m_element->caches());
    EXPECT_EQ(1u, this->m_element->caches()->getSize());
    this->m_lamp->setIndex(1);
    EXPECT_EQ(1, this->m_element->setSelectedAspectState(String("Normal")));
    EXPECT_EQ(1u, this->m_lamp->getIndex());

    ElementAspect* pressed = this->pushAspect("Pressed", "Normal", 9);
    EXPECT_EQ(nullptr, this->m_element->caches());
    EXPECT_EQ(static_cast<IElementAspect*>(normal), this->m_element->getSelectedAspect());
    EXPECT_EQ(1, this->m_element->setSelectedAspectAction(String("Pressed")));
    EXPECT_EQ(static_cast<IElementAspect*>(pressed), this->m_element->getSelectedAspect());
    EXPECT_EQ(9u, this->m_lamp->getIndex());
    // Pressed|Hover|Normal is not stored: nothing changes.
    EXPECT_EQ(0, this->m_element->setSelectedAspectState(String("Hover")));
    EXPECT_EQ((std::vector<std::string>{"Pressed", "Normal", "Normal"}), this->selection());
    EXPECT_EQ(static_cast<IElementAspect*>(pressed), this->m_element->getSelectedAspect());
    EXPECT_EQ(1, this->m_element->setSelectedAspectAction(String("Normal")));
    EXPECT_EQ(7u, this->m_lamp->getIndex());
}

// A second aspect under a stored key is refused but has the descriptors, and
// the caches go all the same.
TYPED_TEST(MultiAspectElementTest, ATakenKeyIsRefused)
{
    ElementAspect* first = this->pushAspect("Normal", "Normal", 7);
    EXPECT_EQ(1, this->m_element->setSelectedAspectAction(String("Normal")));
    ASSERT_NE(nullptr, this->m_element->caches());
    Owned<ElementAspect> twin(newAspect("Normal"));
    EXPECT_EQ(0, this->m_element->pushBackAspect(twin.get()));
    EXPECT_EQ(0u, twin->getReferenceCount());
    EXPECT_EQ(nullptr, this->m_element->caches());
    EXPECT_EQ(1, twin->setAspectVariableValue(String("rank"), uint32_t(3)));
    EXPECT_EQ(1u, this->m_element->getAspects(0)->getCount());
    EXPECT_EQ(static_cast<IElementAspect*>(first), this->m_element->getSelectedAspect());
    EXPECT_EQ(0, this->m_element->pushBackAspect(nullptr));
}

// A removed current aspect leaves no current one and the keys as they were;
// an aspect the element does not hold is not removed.
TYPED_TEST(MultiAspectElementTest, RemovingAndReleasingAspects)
{
    ElementAspect* normal = this->pushAspect("Normal");
    ElementAspect* pressed = this->pushAspect("Pressed");
    Owned<ElementAspect> stranger(newAspect("Pressed"));
    EXPECT_EQ(1, this->m_element->setSelectedAspectAction(String("Pressed")));
    EXPECT_EQ(0, this->m_element->removeAspect(stranger.get()));
    EXPECT_EQ(1, this->m_element->removeAspect(normal));
    EXPECT_EQ(static_cast<IElementAspect*>(pressed), this->m_element->getSelectedAspect());
    pressed->addRef();
    EXPECT_EQ(1, this->m_element->removeAspect(pressed));
    EXPECT_EQ(nullptr, this->m_element->getSelectedAspect());
    EXPECT_EQ(nullptr, this->m_element->getSelectedElementLayers());
    EXPECT_EQ((std::vector<std::string>{"Pressed", "Normal", "Normal"}), this->selection());
    EXPECT_EQ(0u, this->m_element->getAspects(0)->getCount());
    EXPECT_EQ(0u, pressed->getReferenceCount());
    pressed->release();
    this->pushAspect("Normal");
    EXPECT_EQ(1, this->m_element->setSelectedAspectAction(String("Normal")));
    this->m_element->releaseAspects();
    EXPECT_EQ(nullptr, this->m_element->getAspects(0));
    EXPECT_EQ(nullptr, this->m_element->getSelectedAspect());
    EXPECT_EQ(0, this->m_element->setSelectedAspectAction(String("Normal")));
}

// A selected empty state is used as it is; a later setter repairs it to
// "Normal" even when it fails, and a push then finds no aspect under the
// repaired key.
TYPED_TEST(MultiAspectElementTest, EmptyKeysAreRepairedByTheOtherSetters)
{
    ElementAspect* stateless = this->pushAspect("Normal", "");
    this->pushAspect("Pressed");
    EXPECT_EQ(1, this->m_element->setSelectedAspectState(String("")));
    EXPECT_EQ(static_cast<IElementAspect*>(stateless), this->m_element->getSelectedAspect());
    EXPECT_EQ(0, this->m_element->setSelectedAspectFeature(String("Missing")));
    EXPECT_EQ((std::vector<std::string>{"Normal", "Normal", "Normal"}), this->selection());
    EXPECT_EQ(static_cast<IElementAspect*>(stateless), this->m_element->getSelectedAspect());
    this->pushAspect("Released");
    EXPECT_EQ(nullptr, this->m_element->getSelectedAspect());
}

// Each entry binds to the direct child of its GUID; a zero GUID, or a
// grandchild's, does not bind and empties the caches.
TYPED_TEST(MultiAspectElementTest, SelectedLayersBindToDirectChildren)
{
    typedef typename MultiAspectKind<TypeParam>::Child Child;
    Child* grandchild = addChildOf<Child>(this->m_bulb, "deep");
    ElementAspect* aspect = this->pushAspect("Normal");
    aspect->addElementLayer(this->m_bulb->getGUID());
    EXPECT_EQ(1, this->m_element->setSelectedAspectAction(String("Normal")));
    Array<ObjectGUIDReference>* layers = this->m_element->getSelectedElementLayers();
    ASSERT_EQ(&aspect->getMutableElementLayers(), layers);
    ASSERT_EQ(2u, layers->getSize());
    EXPECT_EQ(static_cast<IObject*>(this->m_lamp), layers->m_data[0].getObject());
    EXPECT_EQ(static_cast<IObject*>(this->m_bulb), layers->m_data[1].getObject());
    EXPECT_EQ(layers, this->m_element->getSelectedElementLayers());

    // The binding follows the child list.
    this->m_bulb->addRef();
    EXPECT_EQ(1, this->m_element->remove(this->m_bulb));
    EXPECT_EQ(nullptr, this->m_element->getSelectedElementLayers());
    EXPECT_EQ(nullptr, layers->m_data[1].getObject());
    EXPECT_EQ(1, this->m_element->pushBack(this->m_bulb));
    this->m_bulb->release();
    EXPECT_EQ(layers, this->m_element->getSelectedElementLayers());
    EXPECT_EQ(static_cast<IObject*>(this->m_bulb), layers->m_data[1].getObject());
    // A renamed entry binds to the child of its new GUID.
    layers->m_data[0].setGUID(this->m_bulb->getGUID());
    EXPECT_EQ(layers, this->m_element->getSelectedElementLayers());
    EXPECT_EQ(static_cast<IObject*>(this->m_bulb), layers->m_data[0].getObject());
    layers->m_data[0].setGUID(this->m_lamp->getGUID());
    // A child list made again.
    this->m_lamp->addRef();
    this->m_bulb->addRef();
    this->m_element->clearNodes();
    EXPECT_EQ(nullptr, this->m_element->getSelectedElementLayers());
    EXPECT_EQ(1, this->m_element->pushBack(this->m_lamp));
    EXPECT_EQ(1, this->m_element->pushBack(this->m_bulb));
    this->m_lamp->release();
    this->m_bulb->release();
    EXPECT_EQ(layers, this->m_element->getSelectedElementLayers());
    EXPECT_EQ(static_cast<IObject*>(this->m_lamp), layers->m_data[0].getObject());

    // A grandchild's GUID does not bind: the caches are emptied, the map
    // stays.
    Owned<VariableValue> rank(vek_createVariableValueUInt32(String("rank"), 5));
    EXPECT_EQ(1, this->m_element->setVariableValue(String("aspects[*].rank"), rank.get()));
    ASSERT_NE(nullptr, this->m_element->caches());
    EXPECT_EQ(1u, this->m_element->caches()->getSize());
    aspect->addElementLayer(grandchild->getGUID());
    EXPECT_EQ(nullptr, this->m_element->getSelectedElementLayers());
    EXPECT_EQ(nullptr, aspect->getElementLayers().m_data[2].getObject());
    EXPECT_EQ(grandchild->getGUID(), aspect->getElementLayers().m_data[2].getGUID());
    ASSERT_NE(nullptr, this->m_element->caches());
    EXPECT_EQ(0u, this->m_element->caches()->getSize());

    // A zero GUID does not bind; no layers give the empty array.
    Owned<ElementAspect> zero(newAspect("Zero", "Normal", "Normal", {GUID_t{}}));
    this->m_element->pushBackAspect(zero.get());
    EXPECT_EQ(1, this->m_element->setSelectedAspectAction(String("Zero")));
    EXPECT_EQ(nullptr, this->m_element->getSelectedElementLayers());
    EXPECT_EQ(nullptr, zero->getElementLayers().m_data[0].getObject());
    Owned<ElementAspect> empty(newAspect("Empty"));
    this->m_element->pushBackAspect(empty.get());
    EXPECT_EQ(1, this->m_element->setSelectedAspectAction(String("Empty")));
    layers = this->m_element->getSelectedElementLayers();
    ASSERT_NE(nullptr, layers);
    EXPECT_EQ(0u, layers->getSize());
}

// A name already held is refused; the last removal gives the shared empty
// map again, which the aspects see emptied.
TYPED_TEST(MultiAspectElementTest, DescriptorsByName)
{
    ElementAspect* aspect = this->pushAspect("Normal", "Normal", 4);
    const VariableDescriptorMap& descriptors = this->m_element->getVariableDescriptors();
    VariableDescriptor* stored = descriptors.find(String("rank"))->m_second;
    Owned<VariableDescriptor> twin(newDescriptor("rank", VEK_VARIABLE_DOUBLE));
    EXPECT_EQ(0, this->m_element->addVariableDescriptor(twin.get()));
    EXPECT_EQ(0u, twin->getReferenceCount());
    EXPECT_EQ(stored, this->m_element->getVariableDescriptors().find(String("rank"))->m_second);
    EXPECT_EQ(0, this->m_element->addVariableDescriptor(nullptr));
    EXPECT_EQ(0, this->m_element->removeVariableDescriptor(String("absent")));
    EXPECT_EQ(1, this->m_element->removeVariableDescriptor(String("rank")));
    Owned<TypeParam> other(new TypeParam());
    EXPECT_EQ(&other->getVariableDescriptors(), &this->m_element->getVariableDescriptors());
    EXPECT_EQ(0u, this->m_element->getVariableDescriptors().getSize());
    EXPECT_EQ(0, aspect->setAspectVariableValue(String("rank"), uint32_t(2)));
    // The aspects pushed before get the map the first descriptor makes.
    Owned<VariableDescriptor> again(newDescriptor("rank", VEK_VARIABLE_UINT32, {"nodes[lamp].index"}));
    EXPECT_EQ(1, this->m_element->addVariableDescriptor(again.get()));
    // The element, and the variable kept from before, bound to it now.
    EXPECT_EQ(2u, again->getReferenceCount());
    EXPECT_EQ(1, aspect->setAspectVariableValue(String("rank"), uint32_t(2)));
    this->m_element->clearAllVariableDescriptors();
    EXPECT_EQ(0u, this->m_element->getVariableDescriptors().getSize());
    EXPECT_EQ(0, aspect->setAspectVariableValue(String("rank"), uint32_t(3)));
}

// The element's walk renames its children and the aspects' layers alike;
// the layers bind to the renamed children.
TYPED_TEST(MultiAspectElementTest, GUIDReplacementReachesTheAspects)
{
    ElementAspect* aspect = this->pushAspect("Normal");
    EXPECT_EQ(1, this->m_element->setSelectedAspectAction(String("Normal")));
    ASSERT_NE(nullptr, this->m_element->getSelectedElementLayers());
    const GUID_t old = this->m_lamp->getGUID();
    GUID_t renamed;
    vek_generateGUID(renamed);
    HashMap<GUID_t, GUID_t> guids;
    guids.insert(old, renamed);
    this->m_element->replaceGUIDsWhereAvailable(1, guids);
    EXPECT_EQ(renamed, this->m_lamp->getGUID());
    EXPECT_EQ(renamed, aspect->getElementLayers().m_data[0].getGUID());
    Array<ObjectGUIDReference>* layers = this->m_element->getSelectedElementLayers();
    ASSERT_NE(nullptr, layers);
    EXPECT_EQ(static_cast<IObject*>(this->m_lamp), layers->m_data[0].getObject());
}

template <class E>
class MultiAspect2DTest : public testing::Test {
protected:
    ElementSetup m_setup;
};

typedef testing::Types<MultiAspectElement2D<float>, MultiAspectElement2D<double>> MultiAspect2DKinds;
TYPED_TEST_SUITE(MultiAspect2DTest, MultiAspect2DKinds);

// Under one parent: the caller takes Pressed, a sibling with Released takes
// it, one without takes Normal, one with neither keeps its action; plain
// elements are left alone.
TYPED_TEST(MultiAspect2DTest, TheActionAmongSiblings)
{
    typedef typename MultiAspectKind<TypeParam>::Child Child;
    Owned<Child> parent(new Child());
    TypeParam* own = addChildOf<TypeParam>(parent.get(), "own");
    TypeParam* released = addChildOf<TypeParam>(parent.get(), "released");
    TypeParam* normal = addChildOf<TypeParam>(parent.get(), "normal");
    TypeParam* neither = addChildOf<TypeParam>(parent.get(), "neither");
    addChildOf<Child>(parent.get(), "plain");
    const struct {
        TypeParam* m_element;
        std::vector<const char*> m_actions;
        const char* m_first;
    } siblings[] = {{own, {"Pressed", "Released", "Other"}, "Other"},
                    {released, {"Released", "Other"}, "Other"},
                    {normal, {"Normal", "Other"}, "Other"},
                    {neither, {"Other"}, "Other"}};
    for (const auto& sibling : siblings) {
        for (const char* action : sibling.m_actions) {
            Owned<ElementAspect> aspect(newAspect(action));
            sibling.m_element->pushBackAspect(aspect.get());
        }
        EXPECT_EQ(1, sibling.m_element->setSelectedAspectAction(String(sibling.m_first)));
    }
    EXPECT_EQ(1, own->setSelectedAspectActionAmongSiblings(String("Pressed"), String("Released")));
    EXPECT_STREQ("Pressed", own->getSelectedAspectAction().getData());
    EXPECT_STREQ("Released", released->getSelectedAspectAction().getData());
    EXPECT_STREQ("Normal", normal->getSelectedAspectAction().getData());
    EXPECT_STREQ("Other", neither->getSelectedAspectAction().getData());

    Owned<TypeParam> alone(new TypeParam());
    EXPECT_EQ(0, alone->setSelectedAspectActionAmongSiblings(String("Pressed"), String("Released")));
    Owned<ITreeNodeListOfObjects> node(vek_createObject<ITreeNodeListOfObjects>());
    ASSERT_NE(nullptr, node.get());
    EXPECT_EQ(1, node->pushBack(alone.get()));
    EXPECT_EQ(0, alone->setSelectedAspectActionAmongSiblings(String("Pressed"), String("Released")));
    node->clearNodes();
}

// A wrapper that counts the calls the element makes of it.
class CountingWrapper : public WMultiAspectElement2D<float> {
public:
    IElementAspect* getSelectedAspect() const override
    {
        ++m_selectedAspectCalls;
        return WMultiAspectElement2D<float>::getSelectedAspect();
    }
    mutable int m_selectedAspectCalls = 0;
};

// Selecting through a wrapper binds the layers and pushes the values by way
// of the wrapper's own operations.
TEST(MultiAspectWrapperTest, TheElementReachesItselfThroughItsWrapper)
{
    ElementSetup setup;
    Owned<CountingWrapper> wrapper(new CountingWrapper());
    wrapper->initObjectInterface();
    Element2D<float>* lamp = addChildOf<Element2D<float>>(wrapper.get(), "lamp", 1);
    Owned<VariableDescriptor> rank(newDescriptor("rank", VEK_VARIABLE_UINT32, {"nodes[lamp].index"}));
    EXPECT_EQ(1, wrapper->addVariableDescriptor(rank.get()));
    Owned<ElementAspect> aspect(newAspect("Normal", "Normal", "Normal", {lamp->getGUID()}));
    EXPECT_EQ(1, wrapper->pushBackAspect(aspect.get()));
    EXPECT_EQ(1, aspect->setAspectVariableValue(String("rank"), uint32_t(6)));
    EXPECT_EQ(1, wrapper->setSelectedAspectAction(String("Normal")));
    EXPECT_EQ(6u, lamp->getIndex());
    EXPECT_LT(0, wrapper->m_selectedAspectCalls);
    Array<ObjectGUIDReference>* layers = wrapper->getSelectedElementLayers();
    ASSERT_NE(nullptr, layers);
    EXPECT_EQ(static_cast<IObject*>(lamp), layers->m_data[0].getObject());
}

}  // namespace test_multi_aspect_element
