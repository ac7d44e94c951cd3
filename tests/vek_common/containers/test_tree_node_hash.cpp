/*
 * Checks the reference-counted tree nodes that keep their children in an insertion-ordered hash
 * map or multimap. Children derived from the node types count their own constructions and
 * destructions, so a test compares a live count before and after a push, clear or copy to see
 * which references the tree took or gave up. Counts start at 0 for a single holder, and the
 * release of that last holder destroys the node. Nodes therefore live on the heap, and a raw
 * pointer stays usable only while the tree or the test still holds a reference. The death tests
 * run separately and match the text of the assertions.
 */
#include "vek_common/containers/vek_tree_node_hash_map.h"
#include "vek_common/containers/vek_tree_node_hash_multi_map.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <vector>

namespace test_tree_node_hash {

namespace {

using MapNode = vek::TreeNodeHashMap<int>;

// Counts live nodes, so tests see exactly when the tree destroys one.
struct CountingMapNode : MapNode {
    // Shared by the whole process, so each test that reads it first sets it back to 0.
    static int s_alive;
    CountingMapNode() { ++s_alive; }
    ~CountingMapNode() override { --s_alive; }
};
int CountingMapNode::s_alive = 0;

// A heap node handed to the tree: the test's creation reference is given up
// right away, so the tree's reference is the only one.
CountingMapNode* pushNew(MapNode& p_parent, int p_key, bool p_front = false)
{
    // The returned pointer is borrowed from the tree. The key must be new to p_parent: a refused
    // node would be destroyed by the release below, and the caller would get a dangling pointer.
    CountingMapNode* node = new CountingMapNode();
    if (p_front) {
        p_parent.pushFront(p_key, node);
    } else {
        p_parent.pushBack(p_key, node);
    }
    node->release();
    return node;
}

std::vector<int> keysOf(const MapNode& p_node)
{
    std::vector<int> keys;
    // A node without children has no map at all, so null here means an empty key list.
    if (p_node.getNodes() != nullptr) {
        const MapNode::NodeMap& nodes = *p_node.getNodes();
        for (MapNode::NodeMap::const_iterator it = nodes.begin(); it != nodes.end(); ++it) {
            keys.push_back(it->m_first);
        }
    }
    return keys;
}

TEST(TreeNodeHashMap, PushKeepsTheFirstChildPerKeyAndCountsReferences)
{
    CountingMapNode::s_alive = 0;
    {
        // The root lives in an inner scope, so that its destructor runs before the final check of
        // the live count.
        MapNode root;
        EXPECT_EQ(root.getNodes(), nullptr);
        EXPECT_EQ(root.findNode(1), nullptr);

        CountingMapNode* first = new CountingMapNode();
        root.pushBack(1, first);
        // The count is one less than the number of holders: two holders give 1, and after the
        // creator's release the map alone gives 0.
        EXPECT_EQ(first->getReferenceCount(), 1u);  // creator and children map
        EXPECT_EQ(first->getParent(), &root);
        first->release();
        EXPECT_EQ(first->getReferenceCount(), 0u);

        // A second node under the same key is not taken: no reference, no parent.
        CountingMapNode* second = new CountingMapNode();
        root.pushFront(1, second);
        root.pushBack(1, second);
        EXPECT_EQ(second->getReferenceCount(), 0u);
        EXPECT_EQ(second->getParent(), nullptr);
        EXPECT_EQ(root.findNode(1), first);
        // The tree took no reference to this node, so the creator's release is the last one and
        // the live count falls from 2 to 1.
        second->release();
        EXPECT_EQ(CountingMapNode::s_alive, 1);

        pushNew(root, 2);
        pushNew(root, 0, true);
        // Keys 1 and 2 went to the back and 0 to the front, which gives 0, 1, 2.
        EXPECT_EQ(keysOf(root), (std::vector<int>{0, 1, 2}));
        EXPECT_EQ(root.findNode(7), nullptr);
        EXPECT_EQ(CountingMapNode::s_alive, 3);
    }
    // The root's destruction released its children.
    EXPECT_EQ(CountingMapNode::s_alive, 0);
}

TEST(TreeNodeHashMap, ClearReleasesChildrenOthersStillHold)
{
    CountingMapNode::s_alive = 0;
    MapNode parent;
    // The node under test is itself a child, so that its own parent link can be observed. After
    // the release it is kept alive by parent's map under key 9.
    MapNode* root = new MapNode();
    parent.pushBack(9, root);
    root->release();
    CountingMapNode* kept = pushNew(*root, 1);
    CountingMapNode* dropped = pushNew(*root, 2);
    pushNew(*dropped, 5);
    kept->addRef();  // a holder outside the tree
    EXPECT_EQ(CountingMapNode::s_alive, 3);

    root->clearNodes();
    EXPECT_EQ(root->getNodes(), nullptr);
    EXPECT_EQ(root->getParent(), &parent);  // clearNodes leaves the parent link
    // Three nodes were alive. Dropping key 2 destroys that node and its child 5, while the extra
    // reference saves the node of key 1: 3 - 2 = 1.
    EXPECT_EQ(CountingMapNode::s_alive, 1);
    EXPECT_EQ(kept->getReferenceCount(), 0u);
    EXPECT_EQ(kept->getParent(), root);  // children's parent links are left as they are

    // A cleared node can take children again. This push raises kept's count from 0 to 1, and the
    // clear below brings it back to 0.
    root->pushBack(3, kept);
    root->clear();
    // Unlike clearNodes, clear also resets the node's own parent link. The parent's map still
    // holds the node, so root stays valid.
    EXPECT_EQ(root->getParent(), nullptr);
    EXPECT_EQ(root->getNodes(), nullptr);
    EXPECT_EQ(CountingMapNode::s_alive, 1);
    kept->release();
    EXPECT_EQ(CountingMapNode::s_alive, 0);

    root->setParent(&parent);
    EXPECT_EQ(root->getParent(), &parent);
}

TEST(TreeNodeHashMap, CopyMakesPlainDeepCopiesInOrder)
{
    CountingMapNode::s_alive = 0;
    MapNode source;
    // Pushing 30 and 10 to the back and 20 to the front gives 20, 30, 10, an order that is neither
    // ascending nor descending, so a copy that sorted its keys would be noticed.
    CountingMapNode* a = pushNew(source, 30);
    pushNew(source, 10);
    pushNew(source, 20, true);
    pushNew(*a, 1);
    pushNew(*a, 2);

    MapNode parent;
    MapNode* target = new MapNode();
    parent.pushBack(0, target);
    target->release();
    pushNew(*target, 99);  // replaced by the copy
    // Three children and two grandchildren in the source, plus the target's old child: 3 + 2 + 1 =
    // 6.
    EXPECT_EQ(CountingMapNode::s_alive, 6);

    target->copy(source);
    EXPECT_EQ(CountingMapNode::s_alive, 5);  // only the old child went; copies are plain nodes
    EXPECT_EQ(target->getParent(), nullptr);
    EXPECT_EQ(keysOf(*target), (std::vector<int>{20, 30, 10}));

    MapNode* copiedA = target->findNode(30);
    ASSERT_NE(copiedA, nullptr);
    EXPECT_NE(copiedA, a);
    EXPECT_EQ(dynamic_cast<CountingMapNode*>(copiedA), nullptr);
    EXPECT_EQ(copiedA->getReferenceCount(), 0u);  // held by the children map alone
    EXPECT_EQ(copiedA->getParent(), target);
    EXPECT_EQ(keysOf(*copiedA), (std::vector<int>{1, 2}));
    EXPECT_EQ(copiedA->findNode(2)->getParent(), copiedA);
    EXPECT_EQ(a->getReferenceCount(), 0u);  // the source is untouched
    EXPECT_EQ(keysOf(source), (std::vector<int>{20, 30, 10}));

    // Copying a node from itself keeps it.
    target->copy(*target);
    EXPECT_EQ(keysOf(*target), (std::vector<int>{20, 30, 10}));
    // The same pointer as before shows that the child was kept, not destroyed and rebuilt with
    // equal keys.
    EXPECT_EQ(target->findNode(30), copiedA);

    // All five counted source nodes go, yet the copied subtree keeps its keys, so the copy shares
    // no node with the source.
    source.clear();
    EXPECT_EQ(CountingMapNode::s_alive, 0);
    EXPECT_EQ(keysOf(*copiedA), (std::vector<int>{1, 2}));
}

TEST(TreeNodeHashMapDeathTest, NullChildrenAreAssertions)
{
    // EXPECT_EXIT matches only what the child process writes to stderr, so dup2(2, 1) sends stdout
    // there as well. The parentheses are escaped because the expected text is a regular
    // expression.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            MapNode root;
            root.pushBack(1, nullptr);
        },
        testing::ExitedWithCode(1), "assert\\(p_node != NULL\\)");
    EXPECT_EXIT(
        {
            dup2(2, 1);
            MapNode root;
            root.pushFront(1, nullptr);
        },
        testing::ExitedWithCode(1), "assert\\(p_node != NULL\\)");
    // The null goes straight into the map, past the check in pushBack. The valid push must come
    // first, because getNodes returns null until the node has a child.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            MapNode root;
            pushNew(root, 1);
            root.getNodes()->insert(2, nullptr);
            root.clearNodes();
        },
        testing::ExitedWithCode(1), "assert\\(it->m_second != NULL\\)");
    EXPECT_EXIT(
        {
            dup2(2, 1);
            MapNode source;
            pushNew(source, 1);
            source.getNodes()->insert(2, nullptr);
            MapNode target;
            target.copy(source);
        },
        testing::ExitedWithCode(1), "assert\\(it->m_second != NULL\\)");
}

using MultiNode = vek::TreeNodeHashMultiMap<int>;

struct CountingMultiNode : MultiNode {
    static int s_alive;
    CountingMultiNode() { ++s_alive; }
    ~CountingMultiNode() override { --s_alive; }
};
int CountingMultiNode::s_alive = 0;

// Unlike the map's overload, this one may be given a key that is already present: the node then
// joins that key's children.
CountingMultiNode* pushNew(MultiNode& p_parent, int p_key, bool p_front = false)
{
    CountingMultiNode* node = new CountingMultiNode();
    if (p_front) {
        p_parent.pushFront(p_key, node);
    } else {
        p_parent.pushBack(p_key, node);
    }
    node->release();
    return node;
}

// "key:child,child key:child" with children named by their own first key (or "-").
std::string layoutOf(const MultiNode& p_node)
{
    std::string text;
    if (p_node.getNodes() == nullptr) {
        return text;
    }
    MultiNode::NodeMap& nodes = *p_node.getNodes();
    for (MultiNode::NodeMap::iterator it = nodes.begin(); it != nodes.end(); ++it) {
        // A space precedes every entry but the first. Keys 3 and 5, where 3 has one childless
        // child and 5 has children whose first keys are 7 and 8, give "3:- 5:7,8".
        text.append(text.empty() ? "" : " ").append(std::to_string(it->m_key)).append(":");
        for (size_t i = 0; i < it->m_values.getSize(); ++i) {
            const MultiNode* child = it->m_values.getData()[i];
            text += i == 0 ? "" : ",";
            text += child->getNodes() != nullptr ? std::to_string(child->getNodes()->begin()->m_key) : "-";
        }
    }
    return text;
}

TEST(TreeNodeHashMultiMap, PushOrdersKeysAndChildrenAndCountsReferences)
{
    CountingMultiNode::s_alive = 0;
    {
        MultiNode root;
        EXPECT_EQ(root.findNodes(1), nullptr);
        EXPECT_EQ(root.findNode(1, 0), nullptr);

        CountingMultiNode* a = new CountingMultiNode();
        // The push returns the array of the key's children. The later findNodes check expects this
        // same address after more nodes and another key were added.
        MultiNode::NodeArray* ones = root.pushBack(1, a);
        EXPECT_EQ(a->getReferenceCount(), 1u);  // creator and children multimap
        EXPECT_EQ(a->getParent(), &root);
        a->release();
        CountingMultiNode* b = pushNew(root, 1);
        CountingMultiNode* c = pushNew(root, 2, true);
        CountingMultiNode* d = pushNew(root, 1, true);  // a present key keeps its place
        ASSERT_EQ(root.findNodes(1), ones);
        ASSERT_EQ(ones->getSize(), 3u);
        EXPECT_EQ(ones->getData()[0], a);
        EXPECT_EQ(ones->getData()[1], b);
        EXPECT_EQ(ones->getData()[2], d);
        EXPECT_EQ(root.findNode(1, 2), d);
        // Key 1 has children at 0, 1 and 2; an index past the end gives null instead of an
        // assertion.
        EXPECT_EQ(root.findNode(1, 3), nullptr);
        EXPECT_EQ(root.findNode(2, 0), c);
        EXPECT_EQ(root.findNodes(3), nullptr);
        EXPECT_EQ(root.getNodes()->begin()->m_key, 2);
        EXPECT_EQ(d->getParent(), &root);

        // The same node twice holds two references.
        MultiNode::NodeArray* twos = root.pushBack(2, c);
        EXPECT_EQ(twos->getSize(), 2u);
        EXPECT_EQ(c->getReferenceCount(), 1u);
        EXPECT_EQ(CountingMultiNode::s_alive, 4);

        b->addRef();  // a holder outside the tree
        root.clearNodes();
        EXPECT_EQ(root.getNodes(), nullptr);
        // Both references to c are given up, and a and d go with their only one. Just b remains,
        // held from outside.
        EXPECT_EQ(CountingMultiNode::s_alive, 1);
        EXPECT_EQ(b->getReferenceCount(), 0u);
        EXPECT_EQ(b->getParent(), &root);  // parent links are left as they are

        root.pushBack(4, b);
        // Now the root alone holds b again, so the end of the scope must destroy it.
        b->release();
    }
    // The root's destruction released its children.
    EXPECT_EQ(CountingMultiNode::s_alive, 0);
}

TEST(TreeNodeHashMultiMap, CopyMakesPlainDeepCopiesInOrder)
{
    CountingMultiNode::s_alive = 0;
    MultiNode source;
    CountingMultiNode* first = pushNew(source, 5);
    CountingMultiNode* second = pushNew(source, 5);
    pushNew(source, 3, true);
    pushNew(*first, 7);
    pushNew(*second, 8);
    pushNew(*second, 9);

    MultiNode parent;
    MultiNode* target = new MultiNode();
    parent.pushBack(0, target);
    target->release();
    pushNew(*target, 99);
    // Three children and three grandchildren in the source, plus the target's old child 99, make
    // 7.
    EXPECT_EQ(CountingMultiNode::s_alive, 7);

    target->copy(source);
    EXPECT_EQ(CountingMultiNode::s_alive, 6);  // copies are plain nodes
    EXPECT_EQ(target->getParent(), nullptr);
    EXPECT_EQ(layoutOf(*target), "3:- 5:7,8");
    // Index 1 under key 5 is the copy of second, whose two children are childless and so print as
    // "-".
    EXPECT_EQ(layoutOf(*target->findNode(5, 1)), "8:- 9:-");
    MultiNode* copied = target->findNode(5, 1);
    EXPECT_NE(copied, second);
    EXPECT_EQ(dynamic_cast<CountingMultiNode*>(copied), nullptr);
    EXPECT_EQ(copied->getReferenceCount(), 0u);
    EXPECT_EQ(copied->getParent(), target);
    EXPECT_EQ(second->getReferenceCount(), 0u);
    EXPECT_EQ(layoutOf(source), "3:- 5:7,8");

    target->copy(*target);
    EXPECT_EQ(target->findNode(5, 1), copied);

    source.clear();
    EXPECT_EQ(CountingMultiNode::s_alive, 0);
    EXPECT_EQ(layoutOf(*copied), "8:- 9:-");
}

TEST(TreeNodeHashMultiMapDeathTest, NullChildrenAreAssertions)
{
    EXPECT_EXIT(
        {
            dup2(2, 1);
            MultiNode root;
            root.pushBack(1, nullptr);
        },
        testing::ExitedWithCode(1), "assert\\(p_node != NULL\\)");
    EXPECT_EXIT(
        {
            dup2(2, 1);
            MultiNode root;
            root.pushFront(1, nullptr);
        },
        testing::ExitedWithCode(1), "assert\\(p_node != NULL\\)");
    // The null child is inserted directly into the multimap, past the check in pushBack, so that
    // clear is the one to meet it.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            MultiNode root;
            pushNew(root, 1);
            root.getNodes()->insert(1, nullptr, nullptr);
            root.clear();
        },
        testing::ExitedWithCode(1), "assert\\(curNode != NULL\\)");
    EXPECT_EXIT(
        {
            dup2(2, 1);
            MultiNode source;
            pushNew(source, 1);
            source.getNodes()->insert(2, nullptr, nullptr);
            MultiNode target;
            target.copy(source);
        },
        testing::ExitedWithCode(1), "assert\\(srcNode != NULL\\)");
}

}  // namespace

}  // namespace test_tree_node_hash
