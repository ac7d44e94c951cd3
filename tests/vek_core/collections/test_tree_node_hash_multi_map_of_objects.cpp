/*
 * Checks a tree node whose ordered hash map can hold several children under one key. Shared typed
 * suites run first, then tests of pushes, copies, lookups and GUID walks on keys with more than
 * one child. Here the GUID index decides whether a push is accepted: a node already filed is
 * refused under whatever key, while a present key simply gains another child. A push returns the
 * array of the key's children, or null when refused, and the tests compare that array, the
 * reference counts and the parent links. The death test at the end makes the index factory fail,
 * or passes null, and expects the process to stop with a given message.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vek_common/collections/vek_i_tree_node_hash_multi_map_of_objects.h"
#include "vek_common/collections/vek_w_tree_node_hash_multi_map_of_objects.h"
#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/containers/vek_list.h"
#include "vek_common/text/vek_string.h"
#include "vek_core/collections/vek_test_guid_index_factory.h"
#include "vek_core/collections/vek_test_map_ownership.h"
#include "vek_core/collections/vek_tree_node_hash_multi_map_of_objects.h"
#include "vek_core/vek_test_core_setup.h"
#include "vek_test_owned.h"

namespace test_tree_node_hash_multi_map_of_objects {

using namespace vek;
using namespace vek_test;

// As the shared identity suite is a template over kinds, the same checks run here for the whole
// AllKeyKinds list.
INSTANTIATE_TYPED_TEST_SUITE_P(TreeNodeHashMultiMapOfObjects, TreeNodeMapIdentityTest,
                               AllKeyKinds<TreeHashMultiMapKind>);

// The fuller shared suite runs for three key types, with object pointers among them because such
// keys are objects themselves.
typedef testing::Types<TreeHashMultiMapKind<int>, TreeHashMultiMapKind<String>, TreeHashMultiMapKind<IObject*>>
    SomeKinds;
INSTANTIATE_TYPED_TEST_SUITE_P(TreeNodeHashMultiMapOfObjects, TreeNodeMapTest, SomeKinds);

// ---------------------------------------------------------------------------
// The kind's own tree behaviour, over a few key types.

template <typename K>
class TreeNodeHashMultiMapOfObjectsTest : public TreeNodeMapFixture<TreeHashMultiMapKind<K>> {
protected:
    // Turns a push result into a vector that can be compared. Null gives an empty vector, so a
    // refused push shows up as a failed comparison and not as a read through null.
    static std::vector<IObject*> elements(const Array<IObject*>* p_array)
    {
        return p_array == nullptr ? std::vector<IObject*>()
                                  : std::vector<IObject*>(p_array->m_data, p_array->m_data + p_array->m_size);
    }
};

typedef testing::Types<int, String, IObject*> SomeKeyTypes;
TYPED_TEST_SUITE(TreeNodeHashMultiMapOfObjectsTest, SomeKeyTypes);

// A push files, links and appends, returning the key's children; a GUID
// filed already refuses the push entirely, a present key does not.
TYPED_TEST(TreeNodeHashMultiMapOfObjectsTest, PushingFilesLinksAndRefusesAFiledGUID)
{
    typedef typename TestFixture::Node Node;
    Owned<Node> root(this->make()), a(this->make()), b(this->make()), c(this->make());
    Array<IObject*>* under0 = root->pushBack(this->key(0), a.get());
    ASSERT_NE(under0, nullptr);
    EXPECT_EQ(this->elements(under0), (std::vector<IObject*>{a.get()}));
    // One reference each from the local handle, the key's array and the index. Root stays at 1
    // because a child's link to its parent is not counted.
    EXPECT_EQ(owners(a.get()), 3u);
    EXPECT_EQ(owners(root.get()), 1u);
    EXPECT_EQ(this->parentOf(a.get()), root.get());
    EXPECT_EQ(root->findNode(a->getGUID(), 0), a.get());

    // A present key appends, by either push.
    EXPECT_EQ(root->pushFront(this->key(0), b.get()), under0);
    EXPECT_EQ(this->elements(root->getNodes(this->key(0))), (std::vector<IObject*>{a.get(), b.get()}));
    EXPECT_EQ(root->getNode(this->key(0), 1), b.get());
    // Key 0 holds two children, so 0 and 1 are the valid positions. One past the end, far past it
    // and an absent key all give null.
    EXPECT_EQ(root->getNode(this->key(0), 2), nullptr);
    EXPECT_EQ(root->getNode(this->key(0), 5), nullptr);
    EXPECT_EQ(root->getNode(this->key(1), 0), nullptr);

    // The same node again, under any key: null, and nothing changes.
    for (int index : {0, 1}) {
        // Key 0 is present and key 1 is not, which shows that the refusal comes from a's GUID and
        // not from the key.
        SCOPED_TRACE(index);
        EXPECT_EQ(root->pushBack(this->key(index), a.get()), nullptr);
        EXPECT_EQ(root->pushFront(this->key(index), a.get()), nullptr);
    }
    EXPECT_EQ(owners(a.get()), 3u);
    // getCount counts keys and countOf counts the children under one key. A count of 1 also proves
    // that the refused pushes left no empty key 1 behind.
    EXPECT_EQ(root->getNodes()->getCount(), 1u);
    EXPECT_EQ(root->getNodes()->countOf(this->key(0)), 2u);

    // A null child is stored without link or GUID; a new key goes first with
    // pushFront.
    EXPECT_EQ(this->elements(root->pushBack(this->key(2), nullptr)), (std::vector<IObject*>{nullptr}));
    EXPECT_EQ(root->getNode(this->key(2), 0), nullptr);
    EXPECT_NE(root->pushFront(this->key(3), c.get()), nullptr);
    // The order goes by key first, 3, 0, 2, and then by place within the key, which gives c, then
    // a and b, then the null.
    EXPECT_EQ(this->children(root.get()), (std::vector<IObject*>{c.get(), a.get(), b.get(), nullptr}));

    // Each child stood in the node once, so clearing takes away one array reference and one index
    // reference and leaves the handle's.
    root->clearNodes();
    EXPECT_EQ(root->getNodes(), nullptr);
    EXPECT_EQ(root->findNode(a->getGUID(), 1), nullptr);
    for (Node* node : {a.get(), b.get(), c.get()}) {
        EXPECT_EQ(owners(node), 1u);
        EXPECT_EQ(this->parentOf(node), nullptr);
    }
}

// Copies keep the source's keys and orders; a deep one with clones linked
// to the copy. A child held twice by the source is copied once.
TYPED_TEST(TreeNodeHashMultiMapOfObjectsTest, CopiesKeepKeysAndOrders)
{
    typedef typename TestFixture::Node Node;
    Owned<Node> source(this->make()), a(this->make()), b(this->make()), c(this->make());
    source->pushBack(this->key(0), a.get());
    source->pushBack(this->key(1), nullptr);
    // Key 0 already exists, so b joins a there although the null under key 1 was pushed in
    // between. The push order a, null, b, c thus becomes c, a, b, null.
    source->pushBack(this->key(0), b.get());
    source->pushFront(this->key(2), c.get());
    const std::vector<IObject*> order = {c.get(), a.get(), b.get(), nullptr};
    // These two lists run parallel to the order above: position 2, for example, is key 0 at index
    // 1, which is b.
    const std::vector<int> keys = {2, 0, 0, 1};
    const std::vector<uint64_t> indexes = {0, 0, 1, 0};
    ASSERT_EQ(this->children(source.get()), order);

    for (bool deep : {false, true}) {
        SCOPED_TRACE(deep);
        Owned<Node> copy(this->make());
        copy->copy(source.get(), deep);
        const std::vector<IObject*> copied = this->children(copy.get());
        ASSERT_EQ(copied.size(), order.size());
        for (size_t position = 0; position < order.size(); ++position) {
            EXPECT_EQ(copy->getNode(this->key(keys[position]), indexes[position]), copied[position]);
            if (order[position] == nullptr) {
                EXPECT_EQ(copied[position], nullptr);
                continue;
            }
            Node* child = dynamic_cast<Node*>(copied[position]);
            ASSERT_NE(child, nullptr);
            // A shallow copy must hold the very same node and a deep one must not, so one
            // comparison serves both passes.
            EXPECT_EQ(child == order[position], !deep);
            EXPECT_TRUE(child->getGUID() == order[position]->getGUID());
            // In the shallow pass this means the source's own children now name the copy as their
            // parent, although the source still holds them.
            EXPECT_EQ(this->parentOf(child), copy.get());
            EXPECT_EQ(copy->findNode(order[position]->getGUID(), 0), child);
        }
    }

    // Behind the node's back a holds a second place; the copy takes it once.
    source->getNodes()->pushBack(this->key(5), a.get(), nullptr);
    for (bool deep : {false, true}) {
        SCOPED_TRACE(deep);
        // Counted before the copy is made, so the copy itself is part of the difference checked
        // below.
        const int64_t live = this->live();
        Owned<Node> copy(this->make());
        copy->copy(source.get(), deep);
        // The second place of a was the only one under key 5, so the copy does not get that key at
        // all, not even with an empty array.
        EXPECT_EQ(copy->getNodes(this->key(5)), nullptr);
        EXPECT_EQ(this->children(copy.get()).size(), order.size());
        // A shallow copy adds one live node, itself. A deep one adds four: itself and one clone
        // each of a, b and c. A second clone of a would make it five.
        EXPECT_EQ(this->live(), live + (deep ? 4 : 1));
    }
    source->clearNodes();
}

// The rows of a key that holds several children, from the same start as
// the shared rows: root {k0: [a {k1: [g]}], k2: [b]}.
TYPED_TEST(TreeNodeHashMultiMapOfObjectsTest, OperationsOnAKeyKeepExactCounts)
{
    typedef typename TestFixture::Node Node;
    // The start tree has four nodes: root, a, g and b. The refused push leaves four alive and the
    // accepted one makes five; a has three owners in both rows, since neither changes its place.
    this->expectRows({
        {"push again",
         [](Node* p_root, Node* p_a, Owned<IObject>&) { p_root->pushBack(TestFixture::key(2), p_a); }, 4, 3, true,
         false},
        {"push a second child under the key",
         [](Node* p_root, Node*, Owned<IObject>&) {
             Node* second = TestFixture::make();
             p_root->pushFront(TestFixture::key(0), second);
             // The row gives up its own reference after the push, so second lives on through root
             // alone.
             second->release();
         },
         5, 3, true, false},
    });
}

// Children under one key: findNode looks through every one of them when
// recursive, the GUID walks visit them in their order, and the renewals
// refile them.
TYPED_TEST(TreeNodeHashMultiMapOfObjectsTest, ChildrenUnderOneKeyAreFoundAndWalkedInOrder)
{
    typedef typename TestFixture::Node Node;
    Owned<Node> root(this->make()), a(this->make()), b(this->make()), g(this->make()), gg(this->make());
    // Nulls stand first under this key and under key 3 of b, so a search or walk that stopped at
    // an empty entry would miss the children behind it.
    root->pushBack(this->key(0), nullptr);
    root->pushBack(this->key(0), a.get());
    root->pushBack(this->key(0), b.get());
    b->pushBack(this->key(3), nullptr);
    b->pushBack(this->key(3), g.get());
    g->pushBack(this->key(4), gg.get());

    EXPECT_EQ(root->findNode(b->getGUID(), 0), b.get());
    // g is a child of b, so root finds it only with the flag set; gg lies one level deeper still.
    EXPECT_EQ(root->findNode(g->getGUID(), 0), nullptr);
    EXPECT_EQ(root->findNode(g->getGUID(), 1), g.get());
    EXPECT_EQ(root->findNode(gg->getGUID(), 1), gg.get());
    // A search covers what is below a node. Root does not find itself, and b does not find its
    // sibling a.
    EXPECT_EQ(root->findNode(root->getGUID(), 1), nullptr);
    EXPECT_EQ(b->findNode(a->getGUID(), 1), nullptr);

    List<GUID_t> guids;
    root->collectGUIDsWhereAvailable(1, guids);
    std::vector<GUID_t> collected;
    for (List<GUID_t>::iterator it = guids.begin(); it != guids.end(); ++it) {
        collected.push_back(*it);
    }
    // Each node comes before its children, and children under one key come in their order. The two
    // null entries add nothing, so five GUIDs are expected.
    const std::vector<Node*> walk = {root.get(), a.get(), b.get(), g.get(), gg.get()};
    ASSERT_EQ(collected.size(), walk.size());
    for (size_t index = 0; index < walk.size(); ++index) {
        EXPECT_TRUE(collected[index] == walk[index]->getGUID()) << index;
    }

    // Taken as a value, so it keeps the old GUID after the renewal.
    const GUID_t before = b->getGUID();
    root->regenerateGUIDs(1);
    EXPECT_FALSE(b->getGUID() == before);
    // The old GUID must be gone from the index and the new one must lead to b. Finding gg by its
    // new GUID shows that the lower levels were refiled too.
    EXPECT_EQ(root->findNode(before, 0), nullptr);
    EXPECT_EQ(root->findNode(b->getGUID(), 0), b.get());
    EXPECT_EQ(root->findNode(gg->getGUID(), 1), gg.get());
}

TEST(TreeNodeHashMultiMapOfObjectsStorageTest, NodesInAnArrayComeBackAsTheirKeyType)
{
    expectNodesInAnArrayComeBackAsTheirKeyType<TreeHashMultiMapKind>();
}

// ---------------------------------------------------------------------------
// Broken preconditions end the process with exit status 1; with gcc the line
// carries the full signature.

TEST(TreeNodeHashMultiMapOfObjectsDeathTest, BrokenPreconditionsEndTheProcess)
{
    // The long key shows up in the expected signatures as "K = long int".
    typedef TreeNodeHashMultiMapOfObjects<long> Node;
    expectPreconditionsEndTheProcess({
        // The index is made on the first push, also of a null child.
        {"pushBack of a null child without an index", true,
         [] {
             // The swap has to come before the push, which needs an index even though there is no
             // child to file.
             setIndexFactory(&createNoIndex);
             Node().pushBack(1, nullptr);
         },
         "vek::Array<vek::IObject*>* vek::TreeNodeHashMultiMapOfObjects<K>::pushBack(const K&, "
         "vek::ITreeNodeHashMultiMapOfObjects<K>*) [with K = long int]",
         "m_guidNodes != NULL"},
        {"pushFront without an index", true,
         [] {
             setIndexFactory(&createNoIndex);
             Owned<Node> child(new Node());
             Node().pushFront(1, child.get());
         },
         "vek::Array<vek::IObject*>* vek::TreeNodeHashMultiMapOfObjects<K>::pushFront(const K&, "
         "vek::ITreeNodeHashMultiMapOfObjects<K>*) [with K = long int]",
         "m_guidNodes != NULL"},
        {"GUIDs cleared without an index", true,
         [] {
             Node node;
             node.pushBack(1, nullptr);
             // The push above already made an index with the working factory. The check still
             // fails in clearGUID because it asks the factory for another.
             setIndexFactory(&createNoIndex);
             node.clearGUID(1);
         },
         "void vek::TreeNodeHashMultiMapOfObjects<K>::clearGUID(bool_t) [with K = long int; bool_t = unsigned char]",
         "m_guidNodes != NULL"},
        {"GUIDs replaced without an index", true,
         [] {
             Node node;
             node.pushBack(1, nullptr);
             // Swapped only after the push for the same reason: an earlier swap would end the
             // process in pushBack, with the wrong signature.
             setIndexFactory(&createNoIndex);
             HashMap<GUID_t, GUID_t> map;
             node.replaceGUIDsWhereAvailable(1, map);
         },
         "void vek::TreeNodeHashMultiMapOfObjects<K>::replaceGUIDsWhereAvailable(bool_t, "
         "vek::HashMap<GUID_t, GUID_t>&) [with K = long int; bool_t = unsigned char]",
         "m_guidNodes != NULL"},
        {"copy from null", false, [] { Node().copy(nullptr, 0); },
         "void vek::TreeNodeHashMultiMapOfObjects<K>::copy_Backwards(const vek::ITreeNodeHashMultiMapOfObjects<K>*, "
         "bool_t) [with K = long int; bool_t = unsigned char]",
         "p_src != NULL"},
        {"private part without owner", false, [] { TreeNodeHashMultiMapOfObjectsCoreReserved<long> reserved(nullptr); },
         "vek::TreeNodeHashMultiMapOfObjectsReserved<K>::TreeNodeHashMultiMapOfObjectsReserved("
         "vek::TreeNodeHashMultiMapOfObjects<K>*) [with K = long int]",
         "m_object != NULL"},
    });
}

}  // namespace test_tree_node_hash_multi_map_of_objects
