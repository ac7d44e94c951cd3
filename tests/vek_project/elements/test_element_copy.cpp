// The element's deep copy and clone, copies within one tree, and the walks
// over the GUIDs it and its parts carry.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "vek_common/collections/vek_i_hash_map_of_objects.h"
#include "vek_common/collections/vek_i_sorted_map_of_objects.h"
#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/containers/vek_hash_multi_set.h"
#include "vek_common/containers/vek_list.h"
#include "vek_common/serialization/vek_object_files.h"
#include "vek_project/elements/vek_test_element_setup.h"

namespace test_element_copy {

using namespace vek;
using namespace vek_test;

std::vector<IObject*> childObjects(IElement* p_element)
{
    std::vector<IObject*> objects;
    if (p_element->getNodes() != nullptr) {
        for (IListOfObjects::iterator it = p_element->getNodes()->begin(); it != p_element->getNodes()->end(); ++it) {
            objects.push_back(*it);
        }
    }
    return objects;
}

// A clone is a deep copy with the same GUIDs and the same draw order; it
// shares no child, collection or pack with its source, so clearing the
// source's leaves the clone's as they were.
TEST(ElementCopy, CloneIsDeepAndKeepsGUIDsAndOrder)
{
    ElementSetup setup;
    StoredTree source;
    source.m_root->getElementReserved()->setHiddenApplied(1);
    Owned<IElement> clone(dynamic_cast<IElement*>(source.m_root->clone()));
    ASSERT_NE(nullptr, clone.get());
    EXPECT_EQ(0u, clone->getReferenceCount());
    EXPECT_STREQ("Element", clone->getClassName().getData());
    expectSameTree(source.m_root.get(), clone.get());
    EXPECT_EQ(1, clone->getElementReserved()->isHiddenApplied());

    const std::vector<IObject*> sourceChildren = childObjects(source.m_root.get());
    for (IObject* child : childObjects(clone.get())) {
        EXPECT_EQ(sourceChildren.end(), std::find(sourceChildren.begin(), sourceChildren.end(), child));
    }
    EXPECT_NE(source.m_root->getGraphicsAttributes(), clone->getGraphicsAttributes());
    EXPECT_NE(source.m_root->getGraphicsAttributes()->get(0), clone->getGraphicsAttributes()->get(0));
    EXPECT_NE(source.m_root->getEmbeddedResourcesPack(), clone->getEmbeddedResourcesPack());
    source.m_root->clearGraphicsAttributes();
    source.m_root->clearPhysicsAttributes();
    source.m_root->clearEmbeddedResourcesPack();
    EXPECT_EQ("graphicsEntry", entryName(clone->getGraphicsAttributes()));
    EXPECT_EQ("physicsEntry", entryName(clone->getPhysicsAttributes()));
    ASSERT_NE(nullptr, clone->getEmbeddedResourcesPack());
    EXPECT_NE(nullptr, clone->getEmbeddedResourcesPack()->findCategory(0, String("Textures")));
}

// The run-time state of the source stays behind.
TEST(ElementCopy, RunTimeStateIsNotCopied)
{
    ElementSetup setup;
    ElementTree source;
    Owned<Element> attached(new Element());
    source.m_root->setUserObject(attached.get());
    source.m_root->setAsTemplateSource(1);
    source.m_root->setAsUnfoldedAspect(1);
    source.m_root->setLayoutChanged(1);
    ElementReserved* part = source.m_root->getElementReserved();
    part->getMutableMinimizedChain(0);
    part->setEffectivelyEnabled(1);
    part->setEffectivelyVisible(1);
    part->setEffectiveCollision(1);
    part->setEffectiveHiddenApplied(1);

    Owned<Element> copy(new Element());
    copy->copyFromSameClass(source.m_root.get());
    EXPECT_EQ(childNames(source.m_root.get()), childNames(copy.get()));
    EXPECT_EQ(nullptr, copy->getUserObject(0));
    EXPECT_EQ(1u, attached->getReferenceCount());
    EXPECT_EQ(0, copy->isTemplateSource());
    EXPECT_EQ(0, copy->isUnfoldedAspect());
    EXPECT_EQ(0, copy->isLayoutChanged());
    ElementReserved* copyPart = copy->getElementReserved();
    EXPECT_EQ(nullptr, copyPart->getMinimizedChain());
    EXPECT_EQ(0, copyPart->isEffectivelyEnabled());
    EXPECT_EQ(0, copyPart->isEffectivelyVisible());
    EXPECT_EQ(0, copyPart->hasEffectiveCollision());
    EXPECT_EQ(0, copyPart->isEffectiveHiddenApplied());
}

// An element copied into keeps the GUID it has; a fresh one takes the
// source's. Its own children and members are replaced.
TEST(ElementCopy, CopyIntoAnElementKeepsItsGUID)
{
    ElementSetup setup;
    StoredTree source;
    ElementTree target;
    const GUID_t own = target.m_root->getGUID();
    target.m_root->copyFromSameClass(source.m_root.get());
    EXPECT_TRUE(target.m_root->getGUID() == own);
    EXPECT_EQ(ownFields(source.m_root.get()), ownFields(target.m_root.get()));
    EXPECT_EQ(childNames(source.m_root.get()), childNames(target.m_root.get()));
    EXPECT_EQ(drawOrderNames(source.m_root.get()), drawOrderNames(target.m_root.get()));

    Owned<Element> fresh(new Element());
    fresh->copyFromSameClass(source.m_root.get());
    EXPECT_TRUE(fresh->getGUID() == source.m_root->getGUID());
}

// Without a draw order in the source the copy's order is the one adding its
// children gave: by their own ranks, in list order.
TEST(ElementCopy, SourceWithoutOrderLeavesTheOrderOfAdding)
{
    ElementSetup setup;
    ElementTree source;
    source.m_c->setDrawOrderBack(1);
    source.m_root->clearDrawOrder();
    ASSERT_EQ(nullptr, source.m_root->getDrawOrder());
    Owned<Element> copy(new Element());
    copy->copyFromSameClass(source.m_root.get());
    const std::vector<std::string> expected = {"b", "a", "c"};
    EXPECT_EQ(expected, drawOrderNames(copy.get()));
}

// Copies within one tree: from the element itself nothing changes; from a
// descendant or an ancestor the copy is taken from a clone made before the
// element is cleared, so nothing it reads has been freed or half-copied.
TEST(ElementCopy, CopyWithinOneTree)
{
    ElementSetup setup;
    {
        ElementTree tree;
        changeOwnFields(tree.m_a);
        const ElementFields before = ownFields(tree.m_a);
        const std::vector<IObject*> children = childObjects(tree.m_a);
        tree.m_a->copyFromSameClass(tree.m_a);
        EXPECT_EQ(before, ownFields(tree.m_a));
        EXPECT_EQ(children, childObjects(tree.m_a));
    }
    {
        // Root from its child a: a's own child a1 is copied, a itself goes.
        ElementTree tree;
        const GUID_t rootGUID = tree.m_root->getGUID();
        tree.m_root->copyFromSameClass(tree.m_a);
        EXPECT_TRUE(tree.m_root->getGUID() == rootGUID);
        EXPECT_STREQ("a", tree.m_root->getName().getData());
        EXPECT_EQ(std::vector<std::string>{"a1"}, childNames(tree.m_root.get()));
        EXPECT_EQ(1, tree.m_root->getDrawOrderRank());
    }
    {
        // a1 from the root: a1 holds the whole tree as it was before.
        ElementTree tree;
        tree.m_a1->copyFromSameClass(tree.m_root.get());
        EXPECT_STREQ("root", tree.m_a1->getName().getData());
        const std::vector<std::string> names = {"a", "b", "c"};
        EXPECT_EQ(names, childNames(tree.m_a1));
        IElement* copiedA = dynamic_cast<IElement*>(tree.m_a1->getNodes()->front());
        ASSERT_NE(nullptr, copiedA);
        EXPECT_EQ(std::vector<std::string>{"a1"}, childNames(copiedA));
        IElement* copiedA1 = dynamic_cast<IElement*>(copiedA->getNodes()->front());
        ASSERT_NE(nullptr, copiedA1);
        EXPECT_TRUE(copiedA1->getNodes() == nullptr || copiedA1->getNodes()->isEmpty());
        EXPECT_EQ(std::vector<IObject*>{tree.m_a1}, childObjects(tree.m_a));
    }
}

// A tree of counted elements is freed whole after copies and clones.
TEST(ElementCopy, CopiesFreeEverythingTheyMade)
{
    ElementSetup setup;
    const int alive = LiveElement::s_alive;
    {
        Owned<LiveElement> root(new LiveElement());
        LiveElement* child = new LiveElement();
        root->pushBack(child);
        child->release();
        LiveElement* grandchild = new LiveElement();
        child->pushBack(grandchild);
        grandchild->release();
        EXPECT_EQ(alive + 3, LiveElement::s_alive);
        Owned<IObject> clone(root->clone());
        Owned<Element> copy(new Element());
        copy->copyFromSameClass(root.get());
        // The child and grandchild go; the root holds copies of the grandchild.
        root->copyFromSameClass(child);
        IElement* copiedGrandchild = dynamic_cast<IElement*>(root->getNodes()->front());
        ASSERT_NE(nullptr, copiedGrandchild);
        copiedGrandchild->copyFromSameClass(root.get());
    }
    EXPECT_EQ(alive, LiveElement::s_alive);
}

// The child of p_parent named p_name.
IElement* childNamed(IElement* p_parent, const char* p_name)
{
    for (IObject* child : childObjects(p_parent)) {
        if (elementName(child) == p_name) {
            return dynamic_cast<IElement*>(child);
        }
    }
    return nullptr;
}

// Recursive replacement renames the children and keeps the draw order's
// ranks and order under the new GUIDs; without recursion only the
// element's own GUID changes.
TEST(ElementCopy, ReplacingGUIDsKeepsTheDrawOrder)
{
    ElementSetup setup;
    for (bool_t recursive : {bool_t(1), bool_t(0)}) {
        SCOPED_TRACE(recursive ? "recursive" : "alone");
        StoredTree tree;
        IResourcesPack* pack = tree.m_root->getEmbeddedResourcesPack();
        const GUID_t packGUID = pack->getGUID();
        const std::vector<std::string> order = drawOrderNames(tree.m_root.get());
        HashMap<GUID_t, GUID_t> renames;
        std::vector<GUID_t> newGUIDs;
        for (IObject* object : {static_cast<IObject*>(tree.m_root.get()), static_cast<IObject*>(pack)}) {
            GUID_t renamed;
            vek_generateGUID(renamed);
            renames.insert(object->getGUID(), renamed);
            newGUIDs.push_back(renamed);
        }
        std::vector<GUID_t> oldChildren;
        for (IObject* child : childObjects(tree.m_root.get())) {
            GUID_t renamed;
            vek_generateGUID(renamed);
            oldChildren.push_back(child->getGUID());
            renames.insert(child->getGUID(), renamed);
            newGUIDs.push_back(renamed);
        }

        tree.m_root->replaceGUIDsWhereAvailable(recursive, renames);
        EXPECT_TRUE(tree.m_root->getGUID() == newGUIDs[0]);
        EXPECT_EQ(recursive ? 1 : 0, pack->getGUID() == newGUIDs[1]);
        EXPECT_EQ(recursive ? 0 : 1, pack->getGUID() == packGUID);
        size_t index = 0;
        for (IObject* child : childObjects(tree.m_root.get())) {
            EXPECT_TRUE(child->getGUID() == (recursive ? newGUIDs[2 + index] : oldChildren[index]));
            EXPECT_EQ(child, tree.m_root->findNode(child->getGUID(), 0));
            ++index;
        }
        EXPECT_EQ(order, drawOrderNames(tree.m_root.get()));
        // The order holds the children under their present GUIDs: moving one
        // by its GUID still works.
        IElement* second = childNamed(tree.m_root.get(), "second");
        tree.m_root->setChildDrawOrderFront(2, second->getGUID(), nullptr);
        const std::vector<std::string> moved = {"third", "first", "second"};
        EXPECT_EQ(moved, drawOrderNames(tree.m_root.get()));
    }
}

std::vector<GUID_t> listed(const List<GUID_t>& p_guids)
{
    std::vector<GUID_t> guids;
    for (List<GUID_t>::const_iterator it = p_guids.begin(); it != p_guids.end(); ++it) {
        guids.push_back(*it);
    }
    return guids;
}

// The element's GUID, with recursion its children's and what its pack
// adds; never what its attribute collections hold.
TEST(ElementCopy, CollectedGUIDsLeaveOutTheAttributes)
{
    ElementSetup setup;
    StoredTree tree;
    Element* attributeEntry = dynamic_cast<Element*>(tree.m_root->getGraphicsAttributes()->get(0));
    ASSERT_NE(nullptr, attributeEntry);
    attributeEntry->getGUID();

    List<GUID_t> alone;
    tree.m_root->collectGUIDsWhereAvailable(0, alone);
    EXPECT_EQ(std::vector<GUID_t>{tree.m_root->getGUID()}, listed(alone));

    std::vector<GUID_t> expected;
    List<GUID_t> treeGUIDs;
    tree.m_root->WTreeNodeListOfObjects::collectGUIDsWhereAvailable(1, treeGUIDs);
    List<GUID_t> packGUIDs;
    tree.m_root->getEmbeddedResourcesPack()->collectGUIDsWhereAvailable(1, packGUIDs);
    expected = listed(treeGUIDs);
    const std::vector<GUID_t> fromPack = listed(packGUIDs);
    expected.insert(expected.end(), fromPack.begin(), fromPack.end());
    ASSERT_EQ(5u + fromPack.size(), expected.size());

    List<GUID_t> all;
    tree.m_root->collectGUIDsWhereAvailable(1, all);
    EXPECT_EQ(expected, listed(all));
    const std::vector<GUID_t> got = listed(all);
    EXPECT_EQ(got.end(), std::find(got.begin(), got.end(), attributeEntry->getGUID()));
}

bool refersTo(const HashMultiSet<String, GUID_t>& p_references, const GUID_t& p_guid)
{
    HashMultiSet<String, GUID_t>::const_iterator it = p_references.find(String("Textures"));
    return it != p_references.end() && it->m_values.contains(p_guid);
}

// The collections are always asked, the pack and the children only with
// recursion.
TEST(ElementCopy, ResourceReferencesComeFromCollectionsAndPack)
{
    ElementSetup setup;
    GUID_t inCollection;
    GUID_t inPack;
    GUID_t inChild;
    vek_generateGUID(inCollection);
    vek_generateGUID(inPack);
    vek_generateGUID(inChild);
    Owned<ElementWithCollections> root(new ElementWithCollections());
    root->setCollections(nullptr, nullptr, newCollectionOf(newResourceReferring("audio", inCollection)));
    addToEmbeddedPack(root.get(), "Sounds", newResourceReferring("packed", inPack));
    ElementWithCollections* child = new ElementWithCollections();
    child->setCollections(newCollectionOf(newResourceReferring("graphics", inChild)), nullptr, nullptr);
    root->pushBack(child);
    child->release();

    struct Case {
        bool_t m_recursive;
        bool m_collection;
        bool m_pack;
        bool m_child;
    };
    for (const Case& test : {Case{0, true, false, false}, Case{1, true, true, true}}) {
        SCOPED_TRACE(int(test.m_recursive));
        HashMultiSet<String, GUID_t> references;
        root->collectResourceGUIDReferences(test.m_recursive, references);
        EXPECT_EQ(test.m_collection, refersTo(references, inCollection));
        EXPECT_EQ(test.m_pack, refersTo(references, inPack));
        EXPECT_EQ(test.m_child, refersTo(references, inChild));
    }

    // Nothing of its own without collections and pack.
    Owned<Element> plain(new Element());
    HashMultiSet<String, GUID_t> none;
    plain->collectResourceGUIDReferences(1, none);
    EXPECT_EQ(0u, none.getSize());
}

// A draw-order layer that is null or not keyed by GUID ends the process,
// logged under the writer, the copy or the replacement.
TEST(ElementCopyDeathTest, BrokenLayersEndTheProcessUnderTheCallersName)
{
    struct DeathCase {
        const char* m_function;
        std::function<void(Element*)> m_action;
    };
    const DeathCase cases[] = {
        {"writeSerialized_Backwards",
         [](Element* p_parent) {
             Array<unsigned char> bytes;
             vek_saveToData(p_parent, bytes, String("raw"), 0, String("/tmp/"));
         }},
        {"copy_Backwards", [](Element* p_parent) { p_parent->clone(); }},
        {"replaceGUIDsWhereAvailable",
         [](Element* p_parent) {
             HashMap<GUID_t, GUID_t> none;
             p_parent->replaceGUIDsWhereAvailable(1, none);
         }},
    };
    for (const DeathCase& deathCase : cases) {
        for (bool nullLayer : {true, false}) {
            SCOPED_TRACE(testing::Message() << deathCase.m_function << (nullLayer ? " null" : " list"));
            EXPECT_EXIT(
                {
                    dup2(2, 1);
                    ElementSetup setup(false);
                    Element* parent = new Element();
                    addChild(parent, "child");
                    IObject* layer = nullLayer ? nullptr : vek_createObject<IListOfObjects>();
                    parent->getMutableDrawOrder(0)->insert(7, layer, nullptr);
                    deathCase.m_action(parent);
                },
                testing::ExitedWithCode(1),
                std::string("vek::Element::") + deathCase.m_function + ".*assert\\(it1->m_second" +
                    (nullLayer ? " != NULL\\)" : "->getClassGUID\\(\\) == "));
        }
    }
}

}  // namespace test_element_copy
