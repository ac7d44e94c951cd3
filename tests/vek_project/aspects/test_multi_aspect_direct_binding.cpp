// The selected layers of a plain multi-aspect element (checked by its stamp
// alone) against an element of a derived class (checked by asking again on
// each call): the same steps give the same answers.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "vek_common/base/vek_sequential_blocks.h"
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
    // A null m_aspect means that nothing is selected. The pointer is borrowed: whoever sets it
    // keeps the aspect alive.
    IElementAspect* getSelectedAspect() const override { return m_aspect; }
    IElementAspect* m_aspect = nullptr;
};

// One element of either kind: children "lamp", "bulb" (with the grandchild
// "deep"), aspects "Normal" (lamp, bulb) and "Other" (bulb).
template <class E>
struct Subject {
    typedef typename MultiAspectKind<E>::Child Child;

    // Takes over p_element. The children come first, because the aspects name them by the GUIDs
    // read here.
    explicit Subject(E* p_element) : m_element(p_element)
    {
        m_lamp = addChildOf<Child>(m_element.get(), "lamp", 1);
        m_bulb = addChildOf<Child>(m_element.get(), "bulb", 2);
        m_deep = addChildOf<Child>(m_bulb, "deep", 3);
        // Copies of the GUIDs, as entriesText() is still asked after the element and its children
        // have been released.
        m_lampGUID = m_lamp->getGUID();
        m_bulbGUID = m_bulb->getGUID();
        m_deepGUID = m_deep->getGUID();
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
        // Compares addresses and reads nothing through them, so it works for objects that are
        // already gone. Null gives "-", and an unknown object, such as a clone, gives "?".
        const IObject* known[] = {m_lamp, m_bulb, m_deep};
        const char* names[] = {"lamp", "bulb", "deep"};
        for (int index = 0; index < 3; ++index) {
            if (p_object == known[index]) {
                return names[index];
            }
        }
        return p_object == nullptr ? "-" : "?";
    }
    // The entries of an array, as text.
    std::string entriesText(const Array<ObjectGUIDReference>& p_entries) const
    {
        std::string text;
        for (size_t index = 0; index < p_entries.getSize(); ++index) {
            const ObjectGUIDReference& entry = p_entries.m_data[index];
            // Object, then GUID, since the steps change them separately. A bound lamp entry reads
            // "lamp:lamp", an unbound one "-:lamp", and one whose object was replaced under the
            // old GUID "bulb:lamp".
            text += " " + nameOf(entry.getObject());
            text += entry.getGUID() == m_lampGUID   ? ":lamp"
                    : entry.getGUID() == m_bulbGUID ? ":bulb"
                    : entry.getGUID() == m_deepGUID ? ":deep"
                                                    : ":?";
        }
        return text;
    }
    // The answer, every entry of the aspects and the entries the caller took
    // out of the answer, as text.
    std::string observe()
    {
        // Asked before the entries are turned to text, so the text shows whatever the call did to
        // them.
        Array<ObjectGUIDReference>* layers = m_element->getSelectedElementLayers();
        std::vector<std::pair<const char*, ElementAspect*>> aspects = {
            {"normal", m_normal}, {"other", m_other}, {"foreign", m_foreign.get()}, {"extra", m_extra}};
        // The two subjects have different addresses, so the answer is given by the aspect whose
        // array it is: "null" for no array, "?" for an array that belongs to none of the four.
        std::string text = layers == nullptr ? "null" : "?";
        for (const auto& aspect : aspects) {
            if (aspect.second != nullptr && layers == &aspect.second->getMutableElementLayers()) {
                text = aspect.first;
            }
        }
        for (const auto& aspect : aspects) {
            if (aspect.second != nullptr) {
                // Unselected aspects are listed as well, so an entry changed in the wrong aspect
                // shows up.
                text += " |" + entriesText(aspect.second->getElementLayers());
            }
        }
        return text + " | taken" + takenText();
    }
    std::string takenText() const { return entriesText(m_taken) + " | attached" + entriesText(m_attached); }

    std::vector<std::unique_ptr<Owned<ElementAspect>>> m_held;
    Owned<E> m_element;
    // Borrowed from the element's tree. A step that takes a child out holds a reference until it
    // is back.
    Child* m_lamp;
    Child* m_bulb;
    Child* m_deep;
    ElementAspect* m_normal;
    ElementAspect* m_other;
    ElementAspect* m_extra = nullptr;
    GUID_t m_lampGUID;
    GUID_t m_bulbGUID;
    GUID_t m_deepGUID;
    Owned<ElementAspect> m_foreign{newAspect("Foreign")};
    // Entries the caller took out of the answer: by swap, and by detach
    // into an array of its own. They outlive the element.
    Array<ObjectGUIDReference> m_taken;
    Array<ObjectGUIDReference> m_attached;
    // Note, at the time of the step, where the buffer given away lay; read after the last step.
    bool m_takenCarved = false;
    bool m_detachedCarved = false;
    Owned<OtherTop> m_otherTop{new OtherTop()};
};

template <class E>
class MultiAspectDirectBindingTest : public testing::Test {
protected:
    ElementSetup m_setup;
};

// The whole sequence of steps runs once for each element type in MultiAspectKinds.
TYPED_TEST_SUITE(MultiAspectDirectBindingTest, MultiAspectKinds);

TYPED_TEST(MultiAspectDirectBindingTest, TheStampAnswersAsTheGeneralCheck)
{
    typedef Subject<TypeParam> S;
    typedef std::function<void(S&)> Step;
    Owned<ITreeNodeListOfObjects> unrelated(vek_createObject<ITreeNodeListOfObjects>());
    ASSERT_NE(nullptr, unrelated.get());
    // The steps build on each other: each starts from the state that the one before left, so
    // moving or dropping one changes what later ones test. Both subjects go through all of them in
    // the same order.
    const std::vector<std::pair<const char*, Step>> steps = {
        {"bound", [](S&) {}},
        {"asked again", [](S&) {}},
        {"child removed",
         [](S& p_s) {
             // The additional reference spans two steps: it keeps the bulb, and "deep" below it,
             // alive until the next step puts it back and releases it.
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
        {"a third entry", [](S& p_s) { p_s.m_normal->addElementLayer(p_s.m_lampGUID); }},
        {"the third entry's object replaced through the answer, its GUID kept",
         [](S& p_s) { p_s.m_element->getSelectedElementLayers()->m_data[2].setObject(p_s.m_bulb, p_s.m_lampGUID); }},
        {"the third entry renamed through the answer",
         [](S& p_s) { p_s.m_element->getSelectedElementLayers()->m_data[2].setGUID(p_s.m_deepGUID); }},
        {"the third entry gone", [](S& p_s) { EXPECT_EQ(1, p_s.m_normal->removeElementLayer(2)); }},
        {"one entry's GUID rewritten in place, its object kept",
         [](S& p_s) { p_s.m_element->getSelectedElementLayers()->m_data[1].m_guid = p_s.m_lampGUID; }},
        {"named back in place",
         [](S& p_s) { p_s.m_element->getSelectedElementLayers()->m_data[1].m_guid = p_s.m_bulbGUID; }},
        {"answer swapped with a copy of its entries, its buffer freed",
         [](S& p_s) {
             // The copy ends up with the old buffer and frees it when the lambda returns. Size and
             // entries look as before while the data pointer is another one, so an answer resting
             // on the old address would read freed memory.
             Array<ObjectGUIDReference> copy(*p_s.m_element->getSelectedElementLayers());
             p_s.m_element->getSelectedElementLayers()->swap(copy);
         }},
        {"entry removed", [](S& p_s) { EXPECT_EQ(1, p_s.m_normal->removeElementLayer(1)); }},
        {"entry added", [](S& p_s) { p_s.m_normal->addElementLayer(p_s.m_bulb->getGUID()); }},
        {"a twin of the lamp first in the list itself",
         [](S& p_s) {
             IObject* twin = p_s.m_lamp->clone();
             // Goes into the node list directly, past the element's own pushBack, and to the
             // front, where a search from the start meets the twin before the lamp.
             EXPECT_EQ(1, p_s.m_element->getNodes()->pushFront(twin));
             twin->release();
         }},
        {"the twin taken off",
         [](S& p_s) {
             // The reference from front() is released last, so the twin stays valid while popFront
             // takes it off.
             IObject* twin = p_s.m_element->getNodes()->front();
             p_s.m_element->getNodes()->popFront();
             twin->release();
         }},
        {"other and normal selected, not asked between",
         [](S& p_s) {
             // The selection ends where it began, without the answer being asked for "Other" in
             // between.
             EXPECT_EQ(1, p_s.m_element->setSelectedAspectAction(String("Other")));
             EXPECT_EQ(1, p_s.m_element->setSelectedAspectAction(String("Normal")));
         }},
        {"other selected", [](S& p_s) { EXPECT_EQ(1, p_s.m_element->setSelectedAspectAction(String("Other"))); }},
        {"normal selected", [](S& p_s) { EXPECT_EQ(1, p_s.m_element->setSelectedAspectAction(String("Normal"))); }},
        {"entry rebound through the answer",
         [](S& p_s) { p_s.m_element->getSelectedElementLayers()->m_data[0].setObject(p_s.m_bulb, p_s.m_bulbGUID); }},
        {"entry bound back through the answer",
         [](S& p_s) { p_s.m_element->getSelectedElementLayers()->m_data[0].setObject(p_s.m_lamp, p_s.m_lampGUID); }},
        {"entry's object replaced, its GUID kept",
         [](S& p_s) { p_s.m_element->getSelectedElementLayers()->m_data[1].setObject(p_s.m_deep, p_s.m_bulbGUID); }},
        {"answer grown, the new slot unwritten",
         [](S& p_s) { EXPECT_EQ(1, p_s.m_element->getSelectedElementLayers()->resize(3)); }},
        {"answer shrunk back", [](S& p_s) { EXPECT_EQ(1, p_s.m_normal->getMutableElementLayers().resize(2)); }},
        {"answer shrunk to one",
         [](S& p_s) { EXPECT_EQ(1, p_s.m_element->getSelectedElementLayers()->resize(1)); }},
        {"two pushed and one taken off, its slot kept",
         [](S& p_s) {
             // The answer has one entry at this point: two pushes make three, and resize(2) takes
             // off the one named after the lamp. The next step grows to three again, over the slot
             // that entry used.
             Array<ObjectGUIDReference>* layers = p_s.m_element->getSelectedElementLayers();
             layers->pushBack(ObjectGUIDReference(nullptr, p_s.m_bulbGUID));
             layers->pushBack(ObjectGUIDReference(nullptr, p_s.m_lampGUID));
             EXPECT_EQ(1, layers->resize(2));
         }},
        {"answer regrown over the kept slot",
         [](S& p_s) { EXPECT_EQ(1, p_s.m_element->getSelectedElementLayers()->resize(3)); }},
        {"answer shrunk back again",
         [](S& p_s) { EXPECT_EQ(1, p_s.m_element->getSelectedElementLayers()->resize(2)); }},
        {"answer swapped with the caller's entries",
         [](S& p_s) {
             Array<ObjectGUIDReference>* layers = p_s.m_element->getSelectedElementLayers();
             p_s.m_takenCarved = vek_isSequentialBlock(layers->m_data);
             // The caller's side holds one unbound bulb entry. After the swap the aspect has that
             // one, and m_taken has the former two, lamp and bulb.
             p_s.m_taken.pushBack(ObjectGUIDReference(nullptr, p_s.m_bulbGUID));
             layers->swap(p_s.m_taken);
         }},
        {"answer detached into the caller's array",
         [](S& p_s) {
             Array<ObjectGUIDReference>* layers = p_s.m_element->getSelectedElementLayers();
             p_s.m_detachedCarved = vek_isSequentialBlock(layers->m_data);
             // A buffer of the framework allocator, which attach takes.
             EXPECT_EQ(layers->m_allocator, vek_getDefaultAllocator());
             ObjectGUIDReference* data = nullptr;
             size_t size = 0;
             // Hands out the buffer with the one entry left from the swap, bulb; attach then makes
             // the caller's array its owner, so nothing here frees it by hand.
             layers->detach(data, size);
             p_s.m_attached.attach(data, size);
         }},
        {"entries added again",
         [](S& p_s) {
             // The array has just given its buffer away, so these two entries need a new one.
             p_s.m_normal->addElementLayer(p_s.m_lampGUID);
             p_s.m_normal->addElementLayer(p_s.m_bulbGUID);
         }},
        {"answer cleared", [](S& p_s) { p_s.m_element->getSelectedElementLayers()->clear(); }},
        {"an entry added to the cleared answer",
         [](S& p_s) {
             p_s.m_element->getSelectedElementLayers()->pushBack(ObjectGUIDReference(nullptr, p_s.m_bulbGUID));
         }},
        {"answer assigned the caller's entries",
         [](S& p_s) { *p_s.m_element->getSelectedElementLayers() = p_s.m_taken; }},
        {"extra aspect added", [](S& p_s) { p_s.m_extra = p_s.push("Extra", {p_s.m_bulbGUID}); }},
        {"extra selected", [](S& p_s) { EXPECT_EQ(1, p_s.m_element->setSelectedAspectAction(String("Extra"))); }},
        {"extra removed while selected", [](S& p_s) { EXPECT_EQ(1, p_s.m_element->removeAspect(p_s.m_extra)); }},
        {"normal selected after the removal",
         [](S& p_s) { EXPECT_EQ(1, p_s.m_element->setSelectedAspectAction(String("Normal"))); }},
        {"child list given up",
         [](S& p_s) {
             // clearNodes drops the list's hold on the children; these references carry them over
             // to the next step, which puts them back in the same order.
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
             // A list that neither subject uses: giving it up must not change an answer. The child
             // goes at the end of the lambda, after the list has let go of it.
             Owned<TypeParam> child(new TypeParam());
             EXPECT_EQ(1, unrelated->pushBack(child.get()));
             unrelated->clearNodes();
         }},
        {"another top level",
         [](S& p_s) {
             // The aspect is set before the top level is handed over. It is not one of the
             // element's own, so the selection now comes from outside it.
             p_s.m_otherTop->initObjectInterface();
             p_s.m_otherTop->m_aspect = p_s.m_foreign.get();
             p_s.m_element->setTopLevelInterface(p_s.m_otherTop.get());
         }},
        {"own top level again", [](S& p_s) { p_s.m_element->setTopLevelInterface(p_s.m_element.get()); }},
        {"selected aspect removed", [](S& p_s) { EXPECT_EQ(1, p_s.m_element->removeAspect(p_s.m_normal)); }},
    };
    // The derived class adds nothing but its type, which is what sends it through the general
    // check.
    S plain(new TypeParam());
    S derived(new Derived<TypeParam>());
    for (const auto& step : steps) {
        // Both are changed before either is asked. The derived one's text is what the plain one is
        // measured against, and both are asked a second time with no step between, which must give
        // the same text again.
        step.second(plain);
        step.second(derived);
        const std::string expected = derived.observe();
        EXPECT_EQ(expected, plain.observe()) << step.first;
        EXPECT_EQ(expected, derived.observe()) << step.first;
        EXPECT_EQ(expected, plain.observe()) << step.first << ", asked twice";
    }
    // The plain element's answer lay in a carved block when it was swapped
    // out and when it was detached.
    EXPECT_TRUE(plain.m_takenCarved);
    EXPECT_TRUE(plain.m_detachedCarved);
    // The entries taken out outlive the elements and their aspects.
    for (S* subject : {&plain, &derived}) {
        // Elements first, then the held aspects and the foreign one: after that only m_taken and
        // m_attached still hold entries.
        subject->m_element.reset(nullptr);
        subject->m_held.clear();
        subject->m_foreign.reset(nullptr);
    }
    // The swap left lamp and bulb in m_taken, and the detach moved the single bulb entry to
    // m_attached. The assignment later on copied from m_taken and left it as it was.
    EXPECT_EQ(" lamp:lamp bulb:bulb | attached bulb:bulb", plain.takenText());
    EXPECT_EQ(derived.takenText(), plain.takenText());
}

}  // namespace test_multi_aspect_direct_binding
