// A new element's state, the hiding rule, the run-time members the element
// only holds, and clearing.
#include <gtest/gtest.h>

#include "vek_common/elements/vek_i_element.h"
#include "vek_project/elements/vek_test_element_setup.h"

namespace test_element {

using namespace vek;
using namespace vek_test;

// Checks the base element through its factory, its getters and its reserved part. Each test starts
// its own ElementSetup before it makes an element, so the elements held by Owned are gone before
// the setup is. The tests take one group of run-time members at a time: the hiding flags, the
// layout flag, the attached object, the embedded pack and the attribute slots. Ownership is read
// from reference counts, where 0 stands for one holder and one release then deletes the object.
// The last test changes these groups together and shows that clear() resets them.
TEST(Element, MadeThroughTheFactoryIsAPlainElementWithItsDefaults)
{
    ElementSetup setup;
    Owned<IElement> element(vek_createObject<IElement>());
    ASSERT_NE(nullptr, element.get());
    EXPECT_EQ(0u, element->getReferenceCount());

    EXPECT_EQ(defaultFields(), ownFields(element.get()));
    EXPECT_EQ(nullptr, element->getNodes());
    EXPECT_EQ(nullptr, element->getDrawOrder());
    EXPECT_EQ(nullptr, element->getGraphicsAttributes());
    EXPECT_EQ(nullptr, element->getPhysicsAttributes());
    EXPECT_EQ(nullptr, element->getAudioAttributes());
    EXPECT_EQ(nullptr, element->getEmbeddedResourcesPack());
    EXPECT_EQ(nullptr, element->getUserObject(0));
    EXPECT_EQ(0, element->isLayoutChanged());
    EXPECT_EQ(0, element->isUnfoldedAspect());
    EXPECT_EQ(0, element->isTemplateSource());
    ElementReserved* part = element->getElementReserved();
    ASSERT_NE(nullptr, part);
    EXPECT_EQ(0, part->isHiddenApplied());
    EXPECT_EQ(nullptr, part->getMinimizedChain());
}

// Under an applied hiding switch a hidden element reports itself invisible
// and not hidden; an unfolded aspect and the raw answers keep the flags.
TEST(Element, HidingRuleTurnsHiddenIntoInvisible)
{
    ElementSetup setup;
    // The first two flags choose the rule, the next two are the stored flags, and the last two are
    // what the getters called with 0 should answer.
    struct Case {
        bool_t m_unfoldedAspect;
        bool_t m_effectiveHiddenApplied;
        bool_t m_hidden;
        bool_t m_visible;
        bool_t m_expectVisible;
        bool_t m_expectHidden;
    };
    // The second row traced: applied 1, aspect 0, hidden 1 and visible 1 give isVisible(0) = 0 and
    // isHidden(0) = 0, while isVisible(1) and isHidden(1) both still answer 1.
    const Case cases[] = {
        {0, 0, 1, 1, 1, 1},  // switch not applied: the plain flags
        {0, 1, 1, 1, 0, 0},  // applied and hidden: invisible, not hidden
        {0, 1, 0, 1, 1, 0},  // applied, not hidden: visible
        {0, 1, 0, 0, 0, 0},  // applied, invisible anyway
        {1, 1, 1, 1, 1, 1},  // unfolded aspect: never affected
        {1, 1, 1, 0, 0, 1},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << "aspect " << int(test.m_unfoldedAspect) << " applied "
                                        << int(test.m_effectiveHiddenApplied) << " hidden " << int(test.m_hidden)
                                        << " visible " << int(test.m_visible));
        // A new element for each row, so that no flag carries over from the row before.
        Owned<Element> element(new Element());
        element->setAsUnfoldedAspect(test.m_unfoldedAspect);
        element->getElementReserved()->setEffectiveHiddenApplied(test.m_effectiveHiddenApplied);
        element->setHidden(test.m_hidden);
        element->setVisible(test.m_visible);
        EXPECT_EQ(test.m_expectVisible, element->isVisible(0));
        EXPECT_EQ(test.m_expectHidden, element->isHidden(0));
        // With 1 the getters answer the stored flags, which the rule leaves alone.
        EXPECT_EQ(test.m_visible, element->isVisible(1));
        EXPECT_EQ(test.m_hidden, element->isHidden(1));
    }
}

TEST(Element, FetchLayoutChangedAnswersOnceThenResets)
{
    ElementSetup setup;
    Owned<Element> element(new Element());
    EXPECT_EQ(0, element->fetchLayoutChanged());
    element->setLayoutChanged(1);
    // Fetching reads and resets in one call, so a caller that needs the answer twice has to keep
    // it.
    EXPECT_EQ(1, element->fetchLayoutChanged());
    EXPECT_EQ(0, element->fetchLayoutChanged());
    EXPECT_EQ(0, element->isLayoutChanged());
}

// The element holds one reference on its attached object: setting the same
// one again keeps it, another one or clearing gives it up.
TEST(Element, AttachedObjectIsHeldOnce)
{
    ElementSetup setup;
    Owned<Element> element(new Element());
    Owned<LiveElement> attached(new LiveElement());
    element->setUserObject(attached.get());
    // The count goes from 0 to 1: the Owned pointer and the element.
    EXPECT_EQ(1u, attached->getReferenceCount());
    element->setUserObject(attached.get());
    EXPECT_EQ(1u, attached->getReferenceCount());
    EXPECT_EQ(attached.get(), element->getUserObject(0));
    // With 0 the object is only lent; with 1 the call adds a reference for the caller, which the
    // release below gives back.
    EXPECT_EQ(attached.get(), element->getUserObject(1));
    EXPECT_EQ(2u, attached->getReferenceCount());
    attached->release();

    // Read after attached was made and before other is, so the last check shows that other is gone
    // while attached still lives.
    const int alive = LiveElement::s_alive;
    Owned<LiveElement> other(new LiveElement());
    element->setUserObject(other.get());
    EXPECT_EQ(0u, attached->getReferenceCount());
    element->clear();
    EXPECT_EQ(nullptr, element->getUserObject(0));
    EXPECT_EQ(0u, other->getReferenceCount());
    other.reset(nullptr);
    EXPECT_EQ(alive, LiveElement::s_alive);
}

TEST(Element, EmbeddedPackIsMadeOnceAndCleared)
{
    ElementSetup setup;
    Owned<Element> element(new Element());
    // With 0 the pack is made on the first call and lent: the count of 0 below is the element's
    // own hold.
    IResourcesPack* pack = element->getMutableEmbeddedResourcesPack(0);
    ASSERT_NE(nullptr, pack);
    EXPECT_EQ(pack, element->getMutableEmbeddedResourcesPack(0));
    EXPECT_EQ(pack, element->getEmbeddedResourcesPack());
    EXPECT_EQ(0u, pack->getReferenceCount());
    // The reference taken here belongs to the test. Without it the pack would be freed by the
    // clearing, and its count could not be read afterwards.
    EXPECT_EQ(pack, element->getMutableEmbeddedResourcesPack(1));
    EXPECT_EQ(1u, pack->getReferenceCount());
    element->clearEmbeddedResourcesPack();
    EXPECT_EQ(nullptr, element->getEmbeddedResourcesPack());
    // The element gave up its hold, so the test is the last holder and the release deletes the
    // pack.
    EXPECT_EQ(0u, pack->getReferenceCount());
    pack->release();

    // The chain follows the same rule: made once, then the same object. It was asked for with 0,
    // so the test has nothing to release.
    IListOfObjects* chain = element->getElementReserved()->getMutableMinimizedChain(0);
    ASSERT_NE(nullptr, chain);
    EXPECT_EQ(chain, element->getElementReserved()->getMutableMinimizedChain(0));
    EXPECT_EQ(chain, element->getElementReserved()->getMinimizedChain());
}

// A plain element takes no attributes in any slot.
TEST(Element, PlainElementTakesNoAttributes)
{
    ElementSetup setup;
    Owned<Element> element(new Element());
    // Setting null must not make a collection either: the collection getters after the loop still
    // answer null.
    for (uint32_t slot : {0u, 1u, 5u}) {
        element->setGraphicsAttribute(slot, nullptr);
        element->setPhysicsAttribute(slot, nullptr);
        element->setAudioAttribute(slot, nullptr);
        EXPECT_EQ(nullptr, element->getGraphicsAttribute(slot));
        EXPECT_EQ(nullptr, element->getPhysicsAttribute(slot));
        EXPECT_EQ(nullptr, element->getAudioAttribute(slot));
    }
    EXPECT_EQ(nullptr, element->getGraphicsAttributes());
    EXPECT_EQ(nullptr, element->getPhysicsAttributes());
    EXPECT_EQ(nullptr, element->getAudioAttributes());
}

// Clearing frees the children (one kept elsewhere reports no parent), keeps
// the GUID and resets every member, the run-time ones included.
TEST(Element, ClearKeepsTheGUIDAndResetsEverythingElse)
{
    ElementSetup setup;
    // The baseline is read before the first live element of this test is made.
    const int alive = LiveElement::s_alive;
    Owned<ElementWithCollections> element(new ElementWithCollections());
    const GUID_t guid = element->getGUID();
    // Held by this test and by the element.
    LiveElement* kept = new LiveElement();
    element->pushBack(kept);
    LiveElement* child = new LiveElement();
    element->pushBack(child);
    // From here on child lives only through the element, so clear() has to destroy it.
    child->release();
    changeOwnFields(element.get());
    // No pointer to these two elements is kept here; that clear() frees them shows only in the
    // count of living elements below.
    element->setCollections(newCollectionOf(new LiveElement()), newCollectionOf(new LiveElement()), nullptr);
    element->getMutableEmbeddedResourcesPack(0);
    Owned<LiveElement> attached(new LiveElement());
    element->setUserObject(attached.get());
    element->setAsTemplateSource(1);
    element->setLayoutChanged(1);
    // Fetched once and read again after clear(), which resets the reserved part in place.
    ElementReserved* part = element->getElementReserved();
    part->setHiddenApplied(1);
    part->setEffectivelyVisible(1);
    part->setEffectiveHiddenApplied(1);
    part->getMutableMinimizedChain(0);

    element->clear();
    EXPECT_TRUE(element->getGUID() == guid);
    EXPECT_EQ(defaultFields(), ownFields(element.get()));
    // A children list that is missing and one that is empty both count as cleared.
    EXPECT_TRUE(element->getNodes() == nullptr || element->getNodes()->isEmpty());
    // The test's reference keeps kept alive beyond the clearing, so its way back to the parent has
    // to be cut.
    EXPECT_EQ(nullptr, kept->getParent(1));
    EXPECT_EQ(nullptr, element->getGraphicsAttributes());
    EXPECT_EQ(nullptr, element->getPhysicsAttributes());
    EXPECT_EQ(nullptr, element->getEmbeddedResourcesPack());
    EXPECT_EQ(nullptr, element->getUserObject(0));
    EXPECT_EQ(0, element->isTemplateSource());
    EXPECT_EQ(0, element->isLayoutChanged());
    EXPECT_EQ(0, part->isHiddenApplied());
    EXPECT_EQ(0, part->isEffectivelyVisible());
    EXPECT_EQ(0, part->isEffectiveHiddenApplied());
    EXPECT_EQ(nullptr, part->getMinimizedChain());
    // Five live elements were made since the baseline: kept, child, one in each of the two
    // collections, and attached. Clearing frees child and the two in the collections, which leaves
    // 2.
    EXPECT_EQ(alive + 2, LiveElement::s_alive);
    EXPECT_EQ(0u, attached->getReferenceCount());
    // The element's reference is gone, so this one release deletes kept; with attached reset too,
    // the number is back at the baseline.
    kept->release();
    attached.reset(nullptr);
    EXPECT_EQ(alive, LiveElement::s_alive);
}

}  // namespace test_element
