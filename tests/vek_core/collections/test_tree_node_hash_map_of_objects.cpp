/*
 * Checks a tree node whose children sit in an ordered hash map, one child to a key, for several
 * key types. Shared typed suites run first, then tests of what is particular to this map: refused
 * pushes, order, copies and resource walks. A stored child is tied to its node in three ways, by
 * the map entry, by an entry in a GUID index and by a parent link, and the tests follow these
 * through reference counts, findNode and parentOf. The death test at the end swaps the factory
 * that supplies the index, or passes null, and expects the process to stop with a given message.
 */
#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "vek_common/collections/vek_i_tree_node_hash_map_of_objects.h"
#include "vek_common/collections/vek_w_tree_node_hash_map_of_objects.h"
#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/containers/vek_hash_multi_set.h"
#include "vek_common/text/vek_string.h"
#include "vek_core/collections/vek_test_guid_index_factory.h"
#include "vek_core/collections/vek_test_map_ownership.h"
#include "vek_core/collections/vek_tree_node_hash_map_of_objects.h"
#include "vek_core/vek_test_core_setup.h"
#include "vek_test_owned.h"

namespace test_tree_node_hash_map_of_objects {

using namespace vek;
using namespace vek_test;

// The identity tests run over the whole AllKeyKinds list, while the longer behaviour tests below
// are limited to three key types.
INSTANTIATE_TYPED_TEST_SUITE_P(TreeNodeHashMapOfObjects, TreeNodeMapIdentityTest, AllKeyKinds<TreeHashMapKind>);

// An int, a String and an object pointer cover a plain value, a class type and a key that is
// itself an object.
typedef testing::Types<TreeHashMapKind<int>, TreeHashMapKind<String>, TreeHashMapKind<IObject*>> SomeKinds;
INSTANTIATE_TYPED_TEST_SUITE_P(TreeNodeHashMapOfObjects, TreeNodeMapTest, SomeKinds);

// ---------------------------------------------------------------------------
// The kind's own tree behaviour, over a few key types.

template <typename K>
class TreeNodeHashMapOfObjectsTest : public TreeNodeMapFixture<TreeHashMapKind<K>> {};

typedef testing::Types<int, String, IObject*> SomeKeyTypes;
TYPED_TEST_SUITE(TreeNodeHashMapOfObjectsTest, SomeKeyTypes);

// A push stores, links and files; a present key refuses the push entirely;
// one node may stand under several keys with one index entry.
TYPED_TEST(TreeNodeHashMapOfObjectsTest, PushingLinksFilesAndRefusesAPresentKey)
{
    typedef typename TestFixture::Node Node;
    Owned<Node> root(this->make()), a(this->make()), b(this->make()), c(this->make());
    EXPECT_EQ(root->pushBack(this->key(0), a.get()), 1);
    EXPECT_NE(root->getNodes(), nullptr);
    // The three owners are the local handle, the map entry and the index entry. The parent link
    // holds no reference, which is why root stays at 1 on the next line.
    EXPECT_EQ(owners(a.get()), 3u);
    EXPECT_EQ(owners(root.get()), 1u);
    EXPECT_EQ(this->parentOf(a.get()), root.get());
    EXPECT_EQ(a->getParent(0), nullptr);
    EXPECT_EQ(root->getNode(this->key(0)), a.get());
    EXPECT_EQ(root->findNode(a->getGUID(), 0), a.get());

    // The key decides the refusal, not the child: b is new to root but key 0 is taken. It must
    // come out with only its handle's reference, no link and no index entry, or a failed push
    // would leak or misfile it.
    EXPECT_EQ(root->pushFront(this->key(0), b.get()), 0);
    EXPECT_EQ(owners(b.get()), 1u);
    EXPECT_EQ(this->parentOf(b.get()), nullptr);
    EXPECT_EQ(root->findNode(b->getGUID(), 1), nullptr);

    // The same node under a second key: one more reference from the map.
    EXPECT_EQ(root->pushBack(this->key(1), a.get()), 1);
    EXPECT_EQ(owners(a.get()), 4u);
    EXPECT_EQ(root->getNode(this->key(1)), a.get());

    // A null child stores its key alone.
    EXPECT_EQ(root->pushBack(this->key(2), nullptr), 1);
    EXPECT_EQ(root->getNode(this->key(2)), nullptr);
    // A key stored with a null child still counts as present, so b is refused. getNode cannot tell
    // such a key from an absent one, since keys 2 and 3 both give null at this point.
    EXPECT_EQ(root->pushBack(this->key(2), b.get()), 0);
    EXPECT_EQ(root->getNode(this->key(3)), nullptr);

    // Key 3 is free until here, so this push succeeds and c goes ahead of the earlier entries. The
    // node a shows up twice because it stands under keys 0 and 1.
    EXPECT_EQ(root->pushFront(this->key(3), c.get()), 1);
    EXPECT_EQ(this->children(root.get()),
              (std::vector<IObject*>{c.get(), a.get(), a.get(), nullptr}));

    // Clearing has to undo both of a's map entries and its single index entry, taking it from 4
    // owners back to 1. The loop leaves b out because root never stored it.
    root->clearNodes();
    EXPECT_EQ(root->getNodes(), nullptr);
    EXPECT_EQ(root->findNode(a->getGUID(), 1), nullptr);
    for (Node* node : {a.get(), c.get()}) {
        EXPECT_EQ(owners(node), 1u);
        EXPECT_EQ(this->parentOf(node), nullptr);
    }
}

// pushBack keeps the order of the pushes, pushFront reverses it; copies keep
// the source's order and keys, a deep one with clones linked to the copy.
TYPED_TEST(TreeNodeHashMapOfObjectsTest, CopiesKeepTheOrderAndKeys)
{
    typedef typename TestFixture::Node Node;
    Owned<Node> a(this->make()), b(this->make()), c(this->make());
    // Both passes use the same three children, and each pass builds its own source, so the second
    // starts with no keys present.
    for (bool front : {false, true}) {
        SCOPED_TRACE(front);
        Owned<Node> source(this->make());
        int index = 0;
        for (Node* child : {a.get(), b.get(), c.get()}) {
            // The keys follow the children, not the positions: a gets key 0, b key 1 and c key 2
            // in either direction.
            EXPECT_EQ(front ? source->pushFront(this->key(index), child) : source->pushBack(this->key(index), child),
                      1);
            ++index;
        }
        const std::vector<IObject*> order =
            front ? std::vector<IObject*>{c.get(), b.get(), a.get()} : std::vector<IObject*>{a.get(), b.get(), c.get()};
        EXPECT_EQ(this->children(source.get()), order);

        Owned<Node> shallow(this->make()), deep(this->make());
        // The shallow copy holds the source's own children and takes over their parent links; the
        // deep one makes new nodes.
        shallow->copy(source.get(), 0);
        deep->copy(source.get(), 1);
        EXPECT_EQ(this->children(shallow.get()), order);
        const std::vector<IObject*> clones = this->children(deep.get());
        ASSERT_EQ(clones.size(), 3u);
        for (size_t position = 0; position < clones.size(); ++position) {
            Node* clone = dynamic_cast<Node*>(clones[position]);
            ASSERT_NE(clone, nullptr);
            // A clone is a different object with an equal GUID, so the pointer and the GUID are
            // compared separately.
            EXPECT_NE(clones[position], order[position]);
            EXPECT_TRUE(clone->getGUID() == order[position]->getGUID());
            EXPECT_EQ(this->parentOf(clone), deep.get());
            // After front pushes the order is c, b, a, so position 0 belongs to key 2 - 0 = 2 and
            // position 2 to key 0. After back pushes position and key are equal.
            EXPECT_EQ(deep->getNode(this->key(static_cast<int>(front ? 2 - position : position))), clone);
            // Clones are filed under the GUIDs they took over.
            EXPECT_EQ(deep->findNode(order[position]->getGUID(), 0), clone);
        }
        // The deep copy ran after the shallow one, so this also shows that cloning leaves the
        // originals' links alone.
        EXPECT_EQ(this->parentOf(a.get()), shallow.get());
    }
}

// A node that notes the flag of every resource walk that reaches it.
template <typename K>
class RecordingNode : public CountedTreeNode<TreeNodeHashMapOfObjects<K>> {
public:
    void collectResourceGUIDReferences(bool_t p_recursive, HashMultiSet<String, GUID_t>& p_references) const override
    {
        // The flag is noted before the base class goes on to the children, so a node's record does
        // not depend on what lies below it.
        m_flags.push_back(p_recursive);
        CountedTreeNode<TreeNodeHashMapOfObjects<K>>::collectResourceGUIDReferences(p_recursive, p_references);
    }
    // Mutable because the walk is a const method and still has to append here.
    mutable std::vector<bool_t> m_flags;
};

// Resource walks reach the children only with the flag, which every child
// passes on; keys are never visited, also when they are objects.
TYPED_TEST(TreeNodeHashMapOfObjectsTest, ResourceWalksVisitChildrenOnlyWhenRecursive)
{
    typedef RecordingNode<TypeParam> Recorder;
    Owned<Recorder> root(new Recorder()), child(new Recorder()), grandchild(new Recorder()), key(new Recorder());
    TypeParam childKey = this->key(0);
    // The branch must be resolved at compile time: for an int key the assignment from a node
    // pointer would not compile. With object keys a recorder becomes the key, so a walk that
    // strayed into keys would leave a flag in it.
    if constexpr (std::is_same<TypeParam, IObject*>::value) {
        childKey = key.get();
    }
    root->pushBack(childKey, child.get());
    // The null child makes the recursive walk step over an entry that has no node to visit.
    root->pushBack(this->key(1), nullptr);
    child->pushBack(this->key(2), grandchild.get());
    HashMultiSet<String, GUID_t> references;
    // The walk with 0 stops at root, the walk with 1 goes down to the grandchild. Root therefore
    // notes 0 and 1, while the two nodes below note a single 1.
    root->collectResourceGUIDReferences(0, references);
    root->collectResourceGUIDReferences(1, references);
    EXPECT_EQ(root->m_flags, (std::vector<bool_t>{0, 1}));
    EXPECT_EQ(child->m_flags, (std::vector<bool_t>{1}));
    EXPECT_EQ(grandchild->m_flags, (std::vector<bool_t>{1}));
    EXPECT_TRUE(key->m_flags.empty());
}

TEST(TreeNodeHashMapOfObjectsStorageTest, NodesInAnArrayComeBackAsTheirKeyType)
{
    expectNodesInAnArrayComeBackAsTheirKeyType<TreeHashMapKind>();
}

// ---------------------------------------------------------------------------
// Broken preconditions end the process with exit status 1; with gcc the line
// carries the full signature.

TEST(TreeNodeHashMapOfObjectsDeathTest, BrokenPreconditionsEndTheProcess)
{
    // The key type is part of the expected text: long appears in the signatures as "K = long int".
    typedef TreeNodeHashMapOfObjects<long> Node;
    // Each row gives a name, a flag, the action, the expected signature and the failed condition.
    // The flag is true in just the rows that swap the index factory. Copying from null is reported
    // by copy_Backwards, to which copy hands its source, and the private part's check is reported
    // by its base class constructor.
    expectPreconditionsEndTheProcess({
        {"pushBack without an index", true,
         [] {
             // The factory is swapped before the push, because a fresh node has no index yet and
             // has to ask for one.
             setIndexFactory(&createNoIndex);
             Owned<Node> child(new Node());
             Node().pushBack(1, child.get());
         },
         "bool_t vek::TreeNodeHashMapOfObjects<K>::pushBack(const K&, vek::ITreeNodeHashMapOfObjects<K>*) "
         "[with K = long int; bool_t = unsigned char]",
         "m_guidNodes != NULL"},
        {"pushFront without an index", true,
         [] {
             setIndexFactory(&createNoIndex);
             Owned<Node> child(new Node());
             Node().pushFront(1, child.get());
         },
         "bool_t vek::TreeNodeHashMapOfObjects<K>::pushFront(const K&, vek::ITreeNodeHashMapOfObjects<K>*) "
         "[with K = long int; bool_t = unsigned char]",
         "m_guidNodes != NULL"},
        {"GUIDs cleared without an index", true,
         [] {
             Node node;
             node.pushBack(1, nullptr);
             // The order matters: the push runs while the factory still works, so the failure
             // comes from clearGUID, which asks for an index of its own.
             setIndexFactory(&createNoIndex);
             node.clearGUID(1);
         },
         "void vek::TreeNodeHashMapOfObjects<K>::clearGUID(bool_t) [with K = long int; bool_t = unsigned char]",
         "m_guidNodes != NULL"},
        {"GUIDs replaced without an index", true,
         [] {
             Node node;
             node.pushBack(1, nullptr);
             setIndexFactory(&createNoIndex);
             // The map is empty, so no GUID has a replacement, yet the call still reaches the
             // index check.
             HashMap<GUID_t, GUID_t> map;
             node.replaceGUIDsWhereAvailable(1, map);
         },
         "void vek::TreeNodeHashMapOfObjects<K>::replaceGUIDsWhereAvailable(bool_t, "
         "vek::HashMap<GUID_t, GUID_t>&) [with K = long int; bool_t = unsigned char]",
         "m_guidNodes != NULL"},
        {"copy from null", false, [] { Node().copy(nullptr, 0); },
         "void vek::TreeNodeHashMapOfObjects<K>::copy_Backwards(const vek::ITreeNodeHashMapOfObjects<K>*, bool_t) "
         "[with K = long int; bool_t = unsigned char]",
         "p_src != NULL"},
        {"private part without owner", false, [] { TreeNodeHashMapOfObjectsCoreReserved<long> reserved(nullptr); },
         "vek::TreeNodeHashMapOfObjectsReserved<K>::TreeNodeHashMapOfObjectsReserved("
         "vek::TreeNodeHashMapOfObjects<K>*) [with K = long int]",
         "m_object != NULL"},
    });
}

}  // namespace test_tree_node_hash_map_of_objects
