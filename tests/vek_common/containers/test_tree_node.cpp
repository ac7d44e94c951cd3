/*
 * Runs the same tests over vek::TreeNodeArray and vek::TreeNodeList, then a few that fit only one
 * of them. Nodes are reference counted: a new node reads 0, which stands for its creator's single
 * reference, pushBack adds one, and release() at 0 destroys the node. buildTree makes a known
 * tree, shapeOf turns a tree into brackets, and g_destroyed counts Probe nodes as they go. The
 * tests that read g_destroyed set it to 0 first.
 */
#include "vek_common/containers/vek_tree_node_array.h"
#include "vek_common/containers/vek_tree_node_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <unistd.h>
#include <vector>

namespace test_tree_node {

namespace {

int g_destroyed = 0;

// Nodes made by the tests count their destruction.
template <typename Node>
struct Probe : Node {
    // Runs when release() ends the node through a pointer to its base type. Nodes that copy
    // creates are not Probes, so they do not count.
    ~Probe() override { ++g_destroyed; }
};

// Together with the overload for lists this gives both node types one form, so the templates below
// work with either. A node without a container gives an empty vector.
std::vector<vek::TreeNodeArray*> childrenOf(vek::TreeNodeArray* p_node)
{
    vek::Array<vek::TreeNodeArray*>* children = p_node->getChildren();
    if (children == nullptr) return {};
    return std::vector<vek::TreeNodeArray*>(children->getData(), children->getData() + children->getSize());
}

std::vector<vek::TreeNodeList*> childrenOf(vek::TreeNodeList* p_node)
{
    vek::List<vek::TreeNodeList*>* children = p_node->getChildren();
    if (children == nullptr) return {};
    std::vector<vek::TreeNodeList*> result;
    for (auto it = children->begin(); it != children->end(); ++it) result.push_back(*it);
    return result;
}

// The shape of a subtree, one pair of brackets per node; checks on the way
// that every child names its node as parent.
template <typename Node>
std::string shapeOf(Node* p_node)
{
    std::string shape = "(";
    for (Node* child : childrenOf(p_node)) {
        EXPECT_EQ(child->getParent(), p_node);
        shape += shapeOf(child);
    }
    return shape + ")";
}

// Builds root -> {a -> {a1, a2}, b, c -> {c1 -> {c11}}}; every node but the
// root is held by its parent only. Returns the nodes in creation order.
template <typename Node>
std::vector<Node*> buildTree(Node* p_root)
{
    std::vector<Node*> nodes;
    // pushBack takes the parent's reference and release() gives up the creator's, so the count is
    // back at 0 with the parent as the only holder. The returned pointers hold nothing and are
    // good only while the tree lives.
    auto add = [&](Node* p_parent) {
        Node* node = new Probe<Node>();
        p_parent->pushBack(node);
        node->release();
        nodes.push_back(node);
        return node;
    };
    // The order of the calls fixes the indexes that tests use: a is 0, a1 1, a2 2, b 3, c 4, c1 5
    // and c11 6.
    Node* a = add(p_root);
    add(a);
    add(a);
    add(p_root);
    Node* c = add(p_root);
    Node* c1 = add(c);
    add(c1);
    return nodes;
}

// Inside the root's brackets stand a as "(()())", b as "()" and c as "((()))".
const char* const kTreeShape = "((()())()((())))";

template <typename Node>
class TreeNode : public testing::Test {};

using NodeTypes = testing::Types<vek::TreeNodeArray, vek::TreeNodeList>;
TYPED_TEST_SUITE(TreeNode, NodeTypes);

TYPED_TEST(TreeNode, NewNodeHasNoParentAndNoChildren)
{
    TypeParam node;
    EXPECT_EQ(node.getParent(), nullptr);
    EXPECT_EQ(node.getChildren(), nullptr);
    EXPECT_EQ(node.getReferenceCount(), 0u);
}

TYPED_TEST(TreeNode, ChildrenAreHeldOnceByTheirParent)
{
    g_destroyed = 0;
    TypeParam* parent = new Probe<TypeParam>();
    TypeParam* child = new Probe<TypeParam>();
    parent->pushBack(child);
    ASSERT_NE(parent->getChildren(), nullptr);
    // The container follows the same counting: 0 means that the node alone holds it.
    EXPECT_EQ(parent->getChildren()->getReferenceCount(), 0u);
    EXPECT_EQ(childrenOf(parent), std::vector<TypeParam*>{child});
    EXPECT_EQ(child->getParent(), parent);
    // 1 means two holders, the creator and the parent.
    EXPECT_EQ(child->getReferenceCount(), 1u);

    // The parent goes; the creator's reference keeps the child.
    parent->release();
    EXPECT_EQ(g_destroyed, 1);
    EXPECT_EQ(child->getReferenceCount(), 0u);
    child->release();
    EXPECT_EQ(g_destroyed, 2);
}

TYPED_TEST(TreeNode, ReleasingARootFreesTheWholeTree)
{
    g_destroyed = 0;
    TypeParam* root = new Probe<TypeParam>();
    std::vector<TypeParam*> nodes = buildTree(root);
    EXPECT_EQ(shapeOf(root), kTreeShape);
    for (TypeParam* node : nodes) EXPECT_EQ(node->getReferenceCount(), 0u);

    // A child somebody else holds survives its parent.
    TypeParam* kept = nodes[4];
    kept->addRef();
    root->release();
    // The root, a, a1, a2 and b are gone. c is still held here and keeps c1 and c11, which makes
    // the last three.
    EXPECT_EQ(g_destroyed, 5);
    EXPECT_EQ(kept->getReferenceCount(), 0u);
    EXPECT_EQ(shapeOf(kept), "((()))");
    kept->release();
    EXPECT_EQ(g_destroyed, 8);
}

TYPED_TEST(TreeNode, CopyIsDeepAndKeepsOrder)
{
    g_destroyed = 0;
    TypeParam* source = new Probe<TypeParam>();
    std::vector<TypeParam*> nodes = buildTree(source);

    TypeParam* target = new Probe<TypeParam>();
    TypeParam* old = new Probe<TypeParam>();
    target->pushBack(old);
    old->release();
    TypeParam parent;
    // Set so that the check below can see copy clear the link.
    target->setParent(&parent);

    target->copy(source);
    EXPECT_EQ(g_destroyed, 1);  // the old child
    EXPECT_EQ(target->getParent(), nullptr);
    EXPECT_EQ(shapeOf(target), kTreeShape);
    EXPECT_EQ(shapeOf(source), kTreeShape);
    for (TypeParam* child : childrenOf(target)) {
        // A copied child must be a new node, not one shared with the source.
        EXPECT_EQ(std::find(nodes.begin(), nodes.end(), child), nodes.end());
        EXPECT_EQ(child->getReferenceCount(), 0u);
    }
    for (TypeParam* node : nodes) EXPECT_EQ(node->getReferenceCount(), 0u);

    // Copy constructor and assignment copy the same way.
    TypeParam constructed(*source);
    EXPECT_EQ(shapeOf(&constructed), kTreeShape);
    TypeParam assigned;
    assigned = *nodes[0];
    EXPECT_EQ(shapeOf(&assigned), "(()())");

    // A source without children empties the target.
    TypeParam empty;
    target->copy(&empty);
    // The container itself is gone, not just emptied.
    EXPECT_EQ(target->getChildren(), nullptr);

    source->release();
    // The old child and the eight nodes of the source tree make 9; the target is the tenth.
    EXPECT_EQ(g_destroyed, 9);
    target->release();
    EXPECT_EQ(g_destroyed, 10);
}

TYPED_TEST(TreeNode, CopyFromItselfOrFromADescendant)
{
    g_destroyed = 0;
    TypeParam* root = new Probe<TypeParam>();
    std::vector<TypeParam*> nodes = buildTree(root);
    TypeParam parent;
    root->setParent(&parent);

    root->copy(root);
    EXPECT_EQ(shapeOf(root), kTreeShape);
    // Copying a node onto itself keeps the very same children and rebuilds nothing.
    EXPECT_EQ(childrenOf(root)[0], nodes[0]);
    EXPECT_EQ(g_destroyed, 0);

    // The descendant is only held by the tree that the copy releases.
    root->copy(nodes[4]);
    EXPECT_EQ(shapeOf(root), "((()))");
    // All seven old descendants are gone, the source of the copy among them, so copy has to finish
    // reading the source before the old tree is let go.
    EXPECT_EQ(g_destroyed, 7);
    root->release();
    EXPECT_EQ(g_destroyed, 8);
}

TYPED_TEST(TreeNode, ClearNodesKeepsTheParentLinkClearDoesNot)
{
    TypeParam parent;
    TypeParam* child = new TypeParam();
    parent.pushBack(child);
    child->release();
    TypeParam* grandchild = new TypeParam();
    child->pushBack(grandchild);

    // A third holder besides the creator and child, so the count reads 2; clearNodes then takes it
    // down to 1.
    grandchild->addRef();
    child->clearNodes();
    EXPECT_EQ(child->getChildren(), nullptr);
    EXPECT_EQ(child->getParent(), &parent);
    EXPECT_EQ(grandchild->getReferenceCount(), 1u);

    child->pushBack(grandchild);
    EXPECT_EQ(grandchild->getReferenceCount(), 2u);
    child->clear();
    EXPECT_EQ(child->getChildren(), nullptr);
    // The link is cleared although the parent's container still holds the child, which keeps the
    // child alive for these checks.
    EXPECT_EQ(child->getParent(), nullptr);
    EXPECT_EQ(grandchild->getReferenceCount(), 1u);
    // Gives back the added reference and then the creator's, which ends the node.
    grandchild->release();
    grandchild->release();
}

TYPED_TEST(TreeNode, SetParentTouchesNoContainer)
{
    TypeParam first;
    TypeParam second;
    TypeParam* child = new TypeParam();
    first.pushBack(child);
    child->release();
    child->setParent(&second);
    // Only the link changes: the child stays in the first node's container and is still held once.
    EXPECT_EQ(child->getParent(), &second);
    EXPECT_EQ(childrenOf(&first), std::vector<TypeParam*>{child});
    EXPECT_EQ(second.getChildren(), nullptr);
    EXPECT_EQ(child->getReferenceCount(), 0u);
}

TYPED_TEST(TreeNode, NullChildIsRefused)
{
    // The block runs in a separate process, which must exit with code 1. The pattern is matched
    // against stderr alone, so dup2 sends stdout there too.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            TypeParam node;
            node.pushBack(nullptr);
        },
        testing::ExitedWithCode(1), "assert\\(p_node != NULL\\)");
}

TEST(TreeNodeList, PushFrontPrepends)
{
    vek::TreeNodeList parent;
    vek::TreeNodeList* a = new vek::TreeNodeList();
    vek::TreeNodeList* b = new vek::TreeNodeList();
    vek::TreeNodeList* c = new vek::TreeNodeList();
    for (vek::TreeNodeList* node : {a, b, c}) {
        parent.pushFront(node);
        EXPECT_EQ(node->getParent(), &parent);
        EXPECT_EQ(node->getReferenceCount(), 1u);
        node->release();
    }
    // Each new node goes before the earlier ones, so the order of the calls is reversed.
    EXPECT_EQ(childrenOf(&parent), (std::vector<vek::TreeNodeList*>{c, b, a}));

    EXPECT_EXIT(
        {
            dup2(2, 1);
            vek::TreeNodeList node;
            node.pushFront(nullptr);
        },
        testing::ExitedWithCode(1), "assert\\(p_node != NULL\\)");
}

TEST(TreeNodeList, NullEntryInChildrenEndsTheProcess)
{
    EXPECT_EXIT(
        {
            dup2(2, 1);
            vek::TreeNodeList node;
            node.pushBack(new vek::TreeNodeList());
            node.getChildren()->pushBack(nullptr);
            node.clear();
        },
        testing::ExitedWithCode(1), "assert\\(\\*it != NULL\\)");
    // The same check for clearNodes, this time with the null entry ahead of the valid child.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            vek::TreeNodeList node;
            node.pushBack(new vek::TreeNodeList());
            node.getChildren()->pushFront(nullptr);
            node.clearNodes();
        },
        testing::ExitedWithCode(1), "assert\\(\\*it != NULL\\)");
}

TEST(TreeNodeArray, NullEntriesArePassedOver)
{
    g_destroyed = 0;
    vek::TreeNodeArray* node = new vek::TreeNodeArray();
    vek::TreeNodeArray* child = new Probe<vek::TreeNodeArray>();
    node->pushBack(child);
    child->release();
    node->getChildren()->pushBack(nullptr);

    vek::TreeNodeArray copy(*node);
    // One child only: the null entry was not copied. shapeOf reads through every child, so it
    // could not be used on the node that still holds the null.
    EXPECT_EQ(shapeOf(&copy), "(())");

    node->clearNodes();
    EXPECT_EQ(g_destroyed, 1);
    node->release();
}

}  // namespace

}  // namespace test_tree_node
