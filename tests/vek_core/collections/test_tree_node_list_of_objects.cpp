#include <gtest/gtest.h>

#include <vector>

#include "vek_common/collections/vek_i_tree_node_list_of_objects.h"
#include "vek_common/containers/vek_hash_map.h"
#include "vek_core/collections/vek_test_element.h"
#include "vek_core/collections/vek_test_tree_node_kinds.h"
#include "vek_core/vek_test_core_setup.h"
#include "vek_test_owned.h"

namespace test_tree_node_list_of_objects {

using namespace vek;
using namespace vek_test;

typedef CountedTreeNode<TreeNodeListOfObjects> Counted;

class TreeNodeListTest : public TreeNodeFixture<TreeListKind> {};

TEST_F(TreeNodeListTest, PushFrontPutsTheChildFirst)
{
    Owned<ITreeNodeListOfObjects> root(make()), a(make()), b(make());
    EXPECT_EQ(root->pushFront(a.get()), 1);
    EXPECT_EQ(root->pushFront(nullptr), 1);
    EXPECT_EQ(root->pushFront(b.get()), 1);
    EXPECT_EQ(children(root.get()), (std::vector<IObject*>{b.get(), nullptr, a.get()}));
    EXPECT_EQ(owners(b.get()), 3u);
    EXPECT_EQ(parentOf(b.get()), root.get());
    EXPECT_EQ(root->findNode(a->getGUID(), 0), a.get());
}

// remove drops the entry and, once the child stands in the node no more,
// its index entry (found by the child, whatever its GUID has become) and
// its link when the link names this node.
TEST_F(TreeNodeListTest, RemoveDropsTheChildsTwoReferences)
{
    Owned<ITreeNodeListOfObjects> root(make()), a(make()), b(make()), c(make()), d(make()), other(make());
    Owned<ITreeNodeListOfObjects> stranger(make());
    EXPECT_EQ(root->remove(a.get()), 0);
    for (ITreeNodeListOfObjects* child : {a.get(), b.get(), c.get(), c.get(), d.get()}) {
        root->pushBack(child);
    }

    EXPECT_EQ(root->remove(a.get()), 1);
    EXPECT_EQ(owners(a.get()), 1u);
    EXPECT_EQ(root->findNode(a->getGUID(), 0), nullptr);
    EXPECT_EQ(parentOf(a.get()), nullptr);
    EXPECT_EQ(root->remove(a.get()), 0);
    EXPECT_EQ(root->remove(stranger.get()), 0);
    EXPECT_EQ(root->remove(nullptr), 0);

    const GUID_t filed = b->getGUID();
    b->clearGUID(0);
    EXPECT_FALSE(b->getGUID() == filed);
    EXPECT_EQ(root->remove(b.get()), 1);
    EXPECT_EQ(owners(b.get()), 1u);
    EXPECT_EQ(root->findNode(filed, 0), nullptr);

    // Twice a child: the first removal leaves it filed and linked.
    EXPECT_EQ(owners(c.get()), 4u);
    EXPECT_EQ(root->remove(c.get()), 1);
    EXPECT_EQ(owners(c.get()), 3u);
    EXPECT_EQ(root->findNode(c->getGUID(), 0), c.get());
    EXPECT_EQ(parentOf(c.get()), root.get());
    EXPECT_EQ(root->remove(c.get()), 1);
    EXPECT_EQ(owners(c.get()), 1u);
    EXPECT_EQ(parentOf(c.get()), nullptr);

    other->pushBack(d.get());
    EXPECT_EQ(root->remove(d.get()), 1);
    EXPECT_EQ(parentOf(d.get()), other.get());
    EXPECT_EQ(owners(d.get()), 3u);

    root->pushBack(nullptr);
    EXPECT_EQ(root->remove(nullptr), 1);
    EXPECT_TRUE(children(root.get()).empty());

    // A child under a GUID another child filed first has no index entry:
    // its removal leaves the other's, and destroys it once the list held it
    // alone.
    Owned<ITreeNodeListOfObjects> first(make());
    root->pushBack(first.get());
    ITreeNodeListOfObjects* twin = make();
    HashMap<GUID_t, GUID_t> sameGUID;
    sameGUID.insert(twin->getGUID(), first->getGUID());
    twin->replaceGUIDsWhereAvailable(0, sameGUID);
    root->pushBack(twin);
    twin->release();
    const int64_t live = Counted::live();
    EXPECT_EQ(root->remove(twin), 0);
    EXPECT_EQ(Counted::live(), live - 1);
    EXPECT_EQ(root->findNode(first->getGUID(), 0), first.get());
    EXPECT_EQ(owners(first.get()), 3u);
}

TEST_F(TreeNodeListTest, FindParentAndGetRootClimbTheTree)
{
    Owned<ITreeNodeListOfObjects> root(make()), middle(make()), leaf(make());
    root->pushBack(middle.get());
    middle->pushBack(leaf.get());

    ITreeNodeListOfObjects* found = leaf->findParent(root->getGUID());
    EXPECT_EQ(found, root.get());
    EXPECT_EQ(owners(root.get()), 2u);
    found->release();
    found = leaf->findParent(middle->getGUID());
    EXPECT_EQ(found, middle.get());
    found->release();
    EXPECT_EQ(leaf->findParent(leaf->getGUID()), nullptr);
    EXPECT_EQ(root->findParent(root->getGUID()), nullptr);

    for (ITreeNodeListOfObjects* node : {leaf.get(), root.get()}) {
        ITreeNodeListOfObjects* top = node->getRoot();
        EXPECT_EQ(top, root.get());
        EXPECT_EQ(owners(root.get()), 2u);
        top->release();
    }

    // The root of a tree under an element (a wrapped node) is the element.
    Owned<TestElement> wrapper(new TestElement());
    wrapper->pushBack(root.get());
    ITreeNodeListOfObjects* top = leaf->getRoot();
    EXPECT_EQ(top, static_cast<ITreeNodeListOfObjects*>(wrapper.get()));
    top->release();
    top = wrapper->getRoot();
    EXPECT_EQ(top, static_cast<ITreeNodeListOfObjects*>(wrapper.get()));
    top->release();
    EXPECT_EQ(wrapper->getReferenceCount(), 0u);
}

}  // namespace test_tree_node_list_of_objects
