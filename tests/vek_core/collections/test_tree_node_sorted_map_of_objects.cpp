#include <gtest/gtest.h>

#include <limits>
#include <type_traits>
#include <vector>

#include "vek_common/collections/vek_i_tree_node_sorted_map_of_objects.h"
#include "vek_common/collections/vek_w_tree_node_sorted_map_of_objects.h"
#include "vek_common/text/vek_string.h"
#include "vek_core/collections/vek_test_map_ownership.h"
#include "vek_core/collections/vek_tree_node_sorted_map_of_objects.h"
#include "vek_core/vek_test_core_setup.h"
#include "vek_test_owned.h"

namespace test_tree_node_sorted_map_of_objects {

using namespace vek;
using namespace vek_test;

INSTANTIATE_TYPED_TEST_SUITE_P(TreeNodeSortedMapOfObjects, TreeNodeMapIdentityTest, AllKeyKinds<TreeSortedMapKind>);

typedef testing::Types<TreeSortedMapKind<int>, TreeSortedMapKind<double>, TreeSortedMapKind<String>,
                       TreeSortedMapKind<IObject*>>
    SomeKinds;
INSTANTIATE_TYPED_TEST_SUITE_P(TreeNodeSortedMapOfObjects, TreeNodeMapTest, SomeKinds);

// ---------------------------------------------------------------------------
// The kind's own tree behaviour, over a few key types.

template <typename K>
class TreeNodeSortedMapOfObjectsTest : public TreeNodeMapFixture<TreeSortedMapKind<K>> {};

typedef testing::Types<int, double, String, IObject*> SomeKeyTypes;
TYPED_TEST_SUITE(TreeNodeSortedMapOfObjectsTest, SomeKeyTypes);

// The rows of an insert over a present key, from the same start as the
// shared rows: root {k0: a {k1: g}, k2: b}.
TYPED_TEST(TreeNodeSortedMapOfObjectsTest, InsertsOverAKeyKeepExactCounts)
{
    typedef typename TestFixture::Node Node;
    typedef TestFixture F;
    this->expectRows({
        {"insert over a", [](Node* p_root, Node*, Owned<IObject>&) { p_root->insert(F::key(0), nullptr); }, 4, 1,
         false, false},
        {"insert over b, with a kept under another key",
         [](Node* p_root, Node* p_a, Owned<IObject>&) { p_root->insert(F::key(2), p_a); }, 3, 3, true, false},
        {"insert of a over itself", [](Node* p_root, Node* p_a, Owned<IObject>&) { p_root->insert(F::key(0), p_a); },
         4, 2, true, false},
        {"insert over a, with a kept under another key",
         [](Node* p_root, Node* p_a, Owned<IObject>&) {
             p_root->insert(F::key(3), p_a);
             p_root->insert(F::key(0), nullptr);
         },
         4, 2, true, false},
        {"insert over a, a linked elsewhere",
         [](Node* p_root, Node* p_a, Owned<IObject>& p_kept) {
             Node* other = F::make();
             p_kept.reset(other);
             other->insert(F::key(5), p_a);
             p_root->insert(F::key(0), nullptr);
         },
         5, 2, false, false},
    });
}

// Children are held and visited in key order; null entries keep their key;
// a copy keeps keys and order; the displaced child's link is kept when it
// names another node.
TYPED_TEST(TreeNodeSortedMapOfObjectsTest, InsertsInKeyOrderAndReplaces)
{
    typedef typename TestFixture::Node Node;
    Owned<Node> root(this->make()), a(this->make()), b(this->make()), c(this->make());
    EXPECT_EQ(root->insert(this->key(3), c.get()), 1);
    EXPECT_EQ(root->insert(this->key(1), a.get()), 1);
    EXPECT_EQ(root->insert(this->key(4), nullptr), 1);
    EXPECT_EQ(root->insert(this->key(2), b.get()), 1);
    ASSERT_NE(root->getNodes(), nullptr);
    EXPECT_EQ(root->getNodes()->getCount(), 4u);
    if constexpr (std::is_arithmetic<TypeParam>::value) {
        EXPECT_EQ(this->children(root.get()),
                  (std::vector<IObject*>{a.get(), b.get(), c.get(), nullptr}));
    }
    EXPECT_EQ(root->getNode(this->key(2)), b.get());
    EXPECT_EQ(root->getNode(this->key(4)), nullptr);
    EXPECT_EQ(root->getNode(this->key(7)), nullptr);
    for (Node* child : {a.get(), b.get(), c.get()}) {
        EXPECT_EQ(this->parentOf(child), root.get());
    }

    Owned<Node> copy(this->make());
    copy->copy(root.get(), 0);
    EXPECT_EQ(this->children(copy.get()), this->children(root.get()));
    EXPECT_EQ(this->parentOf(a.get()), copy.get());

    // a names the copy: replacing it in root leaves its link alone.
    EXPECT_EQ(root->insert(this->key(1), b.get()), 1);
    EXPECT_EQ(root->getNode(this->key(1)), b.get());
    EXPECT_EQ(this->parentOf(a.get()), copy.get());
    EXPECT_EQ(owners(a.get()), 2u);
    // Replacing b in the copy, while b still stands under key 2 of the copy.
    EXPECT_EQ(copy->insert(this->key(2), c.get()), 1);
    EXPECT_EQ(this->parentOf(b.get()), root.get());

    // Through a wrapper the link names the wrapper, and the wrapper's insert
    // reaches the node.
    WTreeNodeSortedMapOfObjects<TypeParam>* wrapper =
        makeWrapper<WTreeNodeSortedMapOfObjects<TypeParam>>();
    EXPECT_EQ(wrapper->insert(this->key(0), a.get()), 1);
    EXPECT_EQ(this->parentOf(a.get()), static_cast<Node*>(wrapper));
    EXPECT_EQ(wrapper->getReserved()->insert(this->key(0), nullptr), 1);
    EXPECT_EQ(this->parentOf(a.get()), nullptr);
    wrapper->release();
}

// NaN keys are refused without a reference taken or a map made.
template <typename K>
class TreeNodeSortedMapOfObjectsNaNTest : public TreeNodeMapFixture<TreeSortedMapKind<K>> {};

typedef testing::Types<float, double> FloatingKeyTypes;
TYPED_TEST_SUITE(TreeNodeSortedMapOfObjectsNaNTest, FloatingKeyTypes);

TYPED_TEST(TreeNodeSortedMapOfObjectsNaNTest, RefusesNaNKeys)
{
    typedef typename TestFixture::Node Node;
    Owned<Node> root(this->make()), a(this->make());
    const TypeParam nan = std::numeric_limits<TypeParam>::quiet_NaN();
    EXPECT_EQ(root->insert(nan, a.get()), 0);
    EXPECT_EQ(root->getNodes(), nullptr);
    EXPECT_EQ(this->parentOf(a.get()), nullptr);
    EXPECT_EQ(owners(a.get()), 1u);
    root->insert(this->key(0), a.get());
    EXPECT_EQ(root->insert(nan, nullptr), 0);
    EXPECT_EQ(root->getNode(nan), nullptr);
    EXPECT_EQ(root->getNode(this->key(0)), a.get());
    EXPECT_EQ(owners(a.get()), 2u);
}

TEST(TreeNodeSortedMapOfObjectsStorageTest, NodesInAnArrayComeBackAsTheirKeyType)
{
    expectNodesInAnArrayComeBackAsTheirKeyType<TreeSortedMapKind>();
}

// ---------------------------------------------------------------------------
// Broken preconditions end the process with exit status 1; with gcc the line
// carries the full signature.

TEST(TreeNodeSortedMapOfObjectsDeathTest, BrokenPreconditionsEndTheProcess)
{
    typedef TreeNodeSortedMapOfObjects<long> Node;
    expectPreconditionsEndTheProcess({
        {"copy from null", false, [] { Node().copy(nullptr, 0); },
         "void vek::TreeNodeSortedMapOfObjects<K>::copy_Backwards(const vek::ITreeNodeSortedMapOfObjects<K>*, "
         "bool_t) [with K = long int; bool_t = unsigned char]",
         "p_src != NULL"},
        {"private part without owner", false, [] { TreeNodeSortedMapOfObjectsCoreReserved<long> reserved(nullptr); },
         "vek::TreeNodeSortedMapOfObjectsReserved<K>::TreeNodeSortedMapOfObjectsReserved("
         "vek::TreeNodeSortedMapOfObjects<K>*) [with K = long int]",
         "m_object != NULL"},
    });
}

}  // namespace test_tree_node_sorted_map_of_objects
