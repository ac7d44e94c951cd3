// The selected layers of a plain multi-aspect element (checked by its stamp
// alone) against an element of a derived class (checked by asking again on
// each call): the same steps give the same answers.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "vek_common/collections/vek_i_tree_node_list_of_objects.h"
#include "vek_common/elements/vek_w_multi_aspect_element_2d.h"
#include "vek_common/guids/vek_guid.h"
#include "vek_project/aspects/vek_test_aspect_setup.h"

namespace test_multi_aspect_direct_binding {

using namespace vek;
using namespace vek_test;

// A derived class: its layers are bound by the general check.
template <class E>
class Derived : public E {
};

// A stand-in top level that selects an aspect of its own.
class OtherTop : public WMultiAspectElement2D<float> {
public:
    IElementAspect* getSelectedAspect() const override { return m_aspect; }
    IElementAspect* m_aspect = nullptr;
};

// One element of either kind: children "lamp", "bulb" (with the grandchild
// "deep"), aspects "Normal" (lamp, bulb) and "Other" (bulb).
template <class E>
struct Subject {
    typedef typename MultiAspectKind<E>::Child Child;

    explicit Subject(E* p_element) : m_element(p_element)
    {
        m_lamp = addChildOf<Child>(m_element.get(), "lamp", 1);
        m_bulb = addChildOf<Child>(m_element.get(), "bulb", 2);
        m_deep = addChildOf<Child>(m_bulb, "deep", 3);
        m_normal = push("Normal", {m_lamp->getGUID(), m_bulb->getGUID()});
        m_other = push("Other", {m_bulb->getGUID()});
        EXPECT_EQ(1, m_element->setSelectedAspectAction(String("Normal")));
    }
    ElementAspect* push(const char* p_action, std::initializer_list<GUID_t> p_layers)
    {
        ElementAspect* aspect = newAspect(p_action, "Normal", "Normal", p_layers);
        EXPECT_EQ(1, m_element->pushBackAspect(aspect));
        // Kept past its removal from the element.
        m_held.emplace_back(new Owned<ElementAspect>(aspect));
        return aspect;
    }
    std::string nameOf(const IObject* p_object) const
    {
        const IObject* known[] = {m_lamp, m_bulb, m_deep};
        const char* names[] = {"lamp", "bulb", "deep"};
        for (int index = 0; index < 3; ++index) {
            if (p_object == known[index]) {
                return names[index];
            }
        }
        return p_object == nullptr ? "-" : "?";
    }
    // The answer and every entry of the aspects, as text.
    std::string observe()
    {
        Array<ObjectGUIDReference>* layers = m_element->getSelectedElementLayers();
        std::string text = layers == nullptr                                 ? "null"
                           : layers == &m_normal->getMutableElementLayers() ? "normal"
                           : layers == &m_other->getMutableElementLayers()  ? "other"
                           : layers == &m_foreign->getMutableElementLayers() ? "foreign"
                                                                             : "?";
        for (ElementAspect* aspect : {m_normal, m_other, m_foreign.get()}) {
            const Array<ObjectGUIDReference>& entries = aspect->getElementLayers();
            text += " |";
            for (size_t index = 0; index < entries.getSize(); ++index) {
                text += " " + nameOf(entries.m_data[index].getObject());
                text += entries.m_data[index].getGUID() == m_lamp->getGUID()   ? ":lamp"
                        : entries.m_data[index].getGUID() == m_bulb->getGUID() ? ":bulb"
                        : entries.m_data[index].getGUID() == m_deep->getGUID() ? ":deep"
                                                                               : ":?";
            }
        }
        return text;
    }

    std::vector<std::unique_ptr<Owned<ElementAspect>>> m_held;
    Owned<E> m_element;
    Child* m_lamp;
    Child* m_bulb;
    Child* m_deep;
    ElementAspect* m_normal;
    ElementAspect* m_other;
    Owned<ElementAspect> m_foreign{newAspect("Foreign")};
    Owned<OtherTop> m_otherTop{new OtherTop()};
};

template <class E>
class MultiAspectDirectBindingTest : public testing::Test {
protected:
    ElementSetup m_setup;
};

TYPED_TEST_SUITE(MultiAspectDirectBindingTest, MultiAspectKinds);

TYPED_TEST(MultiAspectDirectBindingTest, TheStampAnswersAsTheGeneralCheck)
{
    typedef Subject<TypeParam> S;
    typedef std::function<void(S&)> Step;
    Owned<ITreeNodeListOfObjects> unrelated(vek_createObject<ITreeNodeListOfObjects>());
    ASSERT_NE(nullptr, unrelated.get());
    const std::vector<std::pair<const char*, Step>> steps = {
        {"bound", [](S&) {}},
        {"asked again", [](S&) {}},
        {"child removed",
         [](S& p_s) {
             p_s.m_bulb->addRef();
             EXPECT_EQ(1, p_s.m_element->remove(p_s.m_bulb));
         }},
        {"child back",
         [](S& p_s) {
             EXPECT_EQ(1, p_s.m_element->pushBack(p_s.m_bulb));
             p_s.m_bulb->release();
         }},
        {"entry renamed in place",
         [](S& p_s) { p_s.m_normal->getMutableElementLayers().m_data[0].setGUID(p_s.m_bulb->getGUID()); }},
        {"entry named back",
         [](S& p_s) { p_s.m_normal->getMutableElementLayers().m_data[0].setGUID(p_s.m_lamp->getGUID()); }},
        {"entry unbound in place",
         [](S& p_s) {
             ObjectGUIDReference& entry = p_s.m_normal->getMutableElementLayers().m_data[1];
             entry.setObject(nullptr, entry.getGUID());
         }},
        {"grandchild entry", [](S& p_s) { p_s.m_normal->addElementLayer(p_s.m_deep->getGUID()); }},
        {"grandchild entry gone", [](S& p_s) { EXPECT_EQ(1, p_s.m_normal->removeElementLayer(2)); }},
        {"entry removed", [](S& p_s) { EXPECT_EQ(1, p_s.m_normal->removeElementLayer(1)); }},
        {"entry added", [](S& p_s) { p_s.m_normal->addElementLayer(p_s.m_bulb->getGUID()); }},
        {"a twin of the lamp first in the list itself",
         [](S& p_s) {
             IObject* twin = p_s.m_lamp->clone();
             EXPECT_EQ(1, p_s.m_element->getNodes()->pushFront(twin));
             twin->release();
         }},
        {"the twin taken off",
         [](S& p_s) {
             IObject* twin = p_s.m_element->getNodes()->front();
             p_s.m_element->getNodes()->popFront();
             twin->release();
         }},
        {"other and normal selected, not asked between",
         [](S& p_s) {
             EXPECT_EQ(1, p_s.m_element->setSelectedAspectAction(String("Other")));
             EXPECT_EQ(1, p_s.m_element->setSelectedAspectAction(String("Normal")));
         }},
        {"other selected", [](S& p_s) { EXPECT_EQ(1, p_s.m_element->setSelectedAspectAction(String("Other"))); }},
        {"normal selected", [](S& p_s) { EXPECT_EQ(1, p_s.m_element->setSelectedAspectAction(String("Normal"))); }},
        {"child list given up",
         [](S& p_s) {
             p_s.m_lamp->addRef();
             p_s.m_bulb->addRef();
             p_s.m_element->clearNodes();
         }},
        {"child list made again",
         [](S& p_s) {
             EXPECT_EQ(1, p_s.m_element->pushBack(p_s.m_lamp));
             EXPECT_EQ(1, p_s.m_element->pushBack(p_s.m_bulb));
             p_s.m_lamp->release();
             p_s.m_bulb->release();
         }},
        {"another node's list given up",
         [&unrelated](S&) {
             Owned<TypeParam> child(new TypeParam());
             EXPECT_EQ(1, unrelated->pushBack(child.get()));
             unrelated->clearNodes();
         }},
        {"another top level",
         [](S& p_s) {
             p_s.m_otherTop->initObjectInterface();
             p_s.m_otherTop->m_aspect = p_s.m_foreign.get();
             p_s.m_element->setTopLevelInterface(p_s.m_otherTop.get());
         }},
        {"own top level again", [](S& p_s) { p_s.m_element->setTopLevelInterface(p_s.m_element.get()); }},
        {"selected aspect removed", [](S& p_s) { EXPECT_EQ(1, p_s.m_element->removeAspect(p_s.m_normal)); }},
    };
    S plain(new TypeParam());
    S derived(new Derived<TypeParam>());
    for (const auto& step : steps) {
        step.second(plain);
        step.second(derived);
        const std::string expected = derived.observe();
        EXPECT_EQ(expected, plain.observe()) << step.first;
        EXPECT_EQ(expected, derived.observe()) << step.first;
        EXPECT_EQ(expected, plain.observe()) << step.first << ", asked twice";
    }
}

}  // namespace test_multi_aspect_direct_binding
