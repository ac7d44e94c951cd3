// The keyed object maps side by side, a traits struct per kind, and the
// typed suites the kinds share. The three tree-node kinds (per key type):
// what every operation leaves alive and owned, copies from a descendant,
// links, GUID walks, storage and identity. The three plain kinds: the
// counted-objects fixture, resource walks and broken preconditions. A
// kind's file instantiates the suites and keeps the cases of its own kind.
#ifndef VEK_TEST_MAP_OWNERSHIP_H
#define VEK_TEST_MAP_OWNERSHIP_H

#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <vector>

#include "vek_common/collections/vek_i_array_of_objects.h"
#include "vek_common/collections/vek_i_hash_map_of_objects.h"
#include "vek_common/collections/vek_i_hash_multi_map_of_objects.h"
#include "vek_common/collections/vek_i_sorted_map_of_objects.h"
#include "vek_common/collections/vek_i_tree_node_hash_map_of_objects.h"
#include "vek_common/collections/vek_i_tree_node_hash_multi_map_of_objects.h"
#include "vek_common/collections/vek_i_tree_node_sorted_map_of_objects.h"
#include "vek_common/collections/vek_w_tree_node_hash_map_of_objects.h"
#include "vek_common/collections/vek_w_tree_node_hash_multi_map_of_objects.h"
#include "vek_common/collections/vek_w_tree_node_sorted_map_of_objects.h"
#include "vek_common/containers/vek_hash_multi_set.h"
#include "vek_common/containers/vek_list.h"
#include "vek_common/guids/vek_class_guids_core.h"
#include "vek_common/object/vek_object_creation.h"
#include "vek_common/serialization/vek_object_files.h"
#include "vek_common/text/vek_string.h"
#include "vek_core/collections/vek_hash_map_of_objects.h"
#include "vek_core/collections/vek_hash_multi_map_of_objects.h"
#include "vek_core/collections/vek_sorted_map_of_objects.h"
#include "vek_core/collections/vek_test_counted_object.h"
#include "vek_core/collections/vek_test_object_map_keys.h"
#include "vek_core/collections/vek_test_tree_node_kinds.h"
#include "vek_core/collections/vek_tree_node_hash_map_of_objects.h"
#include "vek_core/collections/vek_tree_node_hash_multi_map_of_objects.h"
#include "vek_core/collections/vek_tree_node_sorted_map_of_objects.h"
#include "vek_core/object/vek_test_wrappers.h"
#include "vek_core/vek_test_core_setup.h"
#include "vek_test_owned.h"

namespace vek_test {

using namespace vek;

// Per kind: Node, Implementation, Wrapper; add (the kind's push or insert,
// true when stored), child (the first child under a key), children (in the
// kind's order), addBehindTheBack (any object among the children, past the
// node's checks); c_childReferences, the references a parent holds on each
// child; c_indexed, whether the node files its children by GUID (findNode);
// c_clearingChecksKinds, whether clearNodes ends the process at a child of
// another kind; c_keysHoldMany, whether a key holds a list of children.
template <typename K>
struct TreeHashMapKind {
    template <typename L>
    using Rekeyed = TreeHashMapKind<L>;
    typedef K Key;
    typedef ITreeNodeHashMapOfObjects<K> Node;
    typedef TreeNodeHashMapOfObjects<K> Implementation;
    typedef WTreeNodeHashMapOfObjects<K> Wrapper;
    static constexpr const char* c_template = "TreeNodeHashMapOfObjects";
    // The children map's and the GUID index's.
    static constexpr uint32_t c_childReferences = 2;
    static constexpr bool c_indexed = true;
    static constexpr bool c_clearingChecksKinds = true;
    static constexpr bool c_keysHoldMany = false;

    static const GUID_t& classGUID() { return VEK_TREE_NODE_HASH_MAP_OF_OBJECTS_CLASS_GUID; }
    // Classes a node of this kind is not.
    static std::vector<GUID_t> otherClassGUIDs()
    {
        return {VEK_HASH_MAP_OF_OBJECTS_CLASS_GUID, VEK_TREE_NODE_LIST_OF_OBJECTS_CLASS_GUID};
    }
    static bool add(Node* p_node, const K& p_key, Node* p_child) { return p_node->pushBack(p_key, p_child) == 1; }
    static Node* child(Node* p_node, const K& p_key) { return p_node->getNode(p_key); }
    static std::vector<IObject*> children(Node* p_node)
    {
        std::vector<IObject*> result;
        if (IHashMapOfObjects<K>* nodes = p_node->getNodes()) {
            for (typename IHashMapOfObjects<K>::iterator it = nodes->begin(); it != nodes->end(); ++it) {
                result.push_back(it->m_second);
            }
        }
        return result;
    }
    static void addBehindTheBack(Node* p_node, const K& p_key, IObject* p_object)
    {
        p_node->getNodes()->pushBack(p_key, p_object, nullptr);
    }
};

template <typename K>
struct TreeHashMultiMapKind {
    template <typename L>
    using Rekeyed = TreeHashMultiMapKind<L>;
    typedef K Key;
    typedef ITreeNodeHashMultiMapOfObjects<K> Node;
    typedef TreeNodeHashMultiMapOfObjects<K> Implementation;
    typedef WTreeNodeHashMultiMapOfObjects<K> Wrapper;
    static constexpr const char* c_template = "TreeNodeHashMultiMapOfObjects";
    static constexpr uint32_t c_childReferences = 2;
    static constexpr bool c_indexed = true;
    static constexpr bool c_clearingChecksKinds = false;
    static constexpr bool c_keysHoldMany = true;

    static const GUID_t& classGUID() { return VEK_TREE_NODE_HASH_MULTI_MAP_OF_OBJECTS_CLASS_GUID; }
    static std::vector<GUID_t> otherClassGUIDs()
    {
        return {VEK_HASH_MULTI_MAP_OF_OBJECTS_CLASS_GUID, VEK_TREE_NODE_HASH_MAP_OF_OBJECTS_CLASS_GUID};
    }
    static bool add(Node* p_node, const K& p_key, Node* p_child) { return p_node->pushBack(p_key, p_child) != nullptr; }
    static Node* child(Node* p_node, const K& p_key) { return p_node->getNode(p_key, 0); }
    // Key by key, each key's children in their order.
    static std::vector<IObject*> children(Node* p_node)
    {
        std::vector<IObject*> result;
        if (IHashMultiMapOfObjects<K>* nodes = p_node->getNodes()) {
            for (typename IHashMultiMapOfObjects<K>::iterator it = nodes->begin(); it != nodes->end(); ++it) {
                result.insert(result.end(), it->m_values.m_data, it->m_values.m_data + it->m_values.m_size);
            }
        }
        return result;
    }
    static void addBehindTheBack(Node* p_node, const K& p_key, IObject* p_object)
    {
        p_node->getNodes()->pushBack(p_key, p_object, nullptr);
    }
};

template <typename K>
struct TreeSortedMapKind {
    template <typename L>
    using Rekeyed = TreeSortedMapKind<L>;
    typedef K Key;
    typedef ITreeNodeSortedMapOfObjects<K> Node;
    typedef TreeNodeSortedMapOfObjects<K> Implementation;
    typedef WTreeNodeSortedMapOfObjects<K> Wrapper;
    static constexpr const char* c_template = "TreeNodeSortedMapOfObjects";
    // The children map's alone.
    static constexpr uint32_t c_childReferences = 1;
    static constexpr bool c_indexed = false;
    static constexpr bool c_clearingChecksKinds = true;
    static constexpr bool c_keysHoldMany = false;

    static const GUID_t& classGUID() { return VEK_TREE_NODE_SORTED_MAP_OF_OBJECTS_CLASS_GUID; }
    static std::vector<GUID_t> otherClassGUIDs()
    {
        return {VEK_SORTED_MAP_OF_OBJECTS_CLASS_GUID, VEK_TREE_NODE_HASH_MAP_OF_OBJECTS_CLASS_GUID};
    }
    static bool add(Node* p_node, const K& p_key, Node* p_child) { return p_node->insert(p_key, p_child) == 1; }
    static Node* child(Node* p_node, const K& p_key) { return p_node->getNode(p_key); }
    // In key order.
    static std::vector<IObject*> children(Node* p_node)
    {
        std::vector<IObject*> result;
        if (ISortedMapOfObjects<K>* nodes = p_node->getNodes()) {
            for (typename ISortedMapOfObjects<K>::iterator it = nodes->begin(); it != nodes->end(); ++it) {
                result.push_back(it->m_value);
            }
        }
        return result;
    }
    static void addBehindTheBack(Node* p_node, const K& p_key, IObject* p_object)
    {
        p_node->getNodes()->insert(p_key, p_object, nullptr);
    }
};

// The kind over the eleven key types of the identity suite.
template <template <typename> class Kind>
using AllKeyKinds = testing::Types<Kind<int>, Kind<long>, Kind<unsigned int>, Kind<unsigned long>, Kind<float>,
                                   Kind<double>, Kind<String>, Kind<WrappedString>, Kind<unsigned char*>,
                                   Kind<String*>, Kind<IObject*>>;

// Counted nodes of the kind, with keys of its key type.
template <class Kind>
class TreeNodeMapFixture : public TreeNodeFixture<Kind> {
protected:
    typedef TreeNodeFixture<Kind> Base;
    typedef typename Kind::Key Key;
    typedef typename Base::Node Node;
    using Base::live;
    using Base::make;
    using Base::parentOf;

    static Key key(int p_index) { return KeyCase<Key>::make(p_index); }

    // One operation on root {k0: a {k1: g}, k2: b}, the test holding root and
    // a (b and g held by the tree alone), and what it leaves.
    struct Row {
        const char* m_name;
        void (*m_run)(Node* p_root, Node* p_a, Owned<IObject>& p_kept);
        int64_t m_live;        // counted nodes alive after the row
        uint32_t m_aOwners;    // owners of a, the test included
        bool m_aLinkedToRoot;  // whether a still names root as its parent
        bool m_destroysRoot;   // whether the row ends root itself
    };
    void expectRows(const std::vector<Row>& p_rows)
    {
        for (const Row& row : p_rows) {
            SCOPED_TRACE(row.m_name);
            {
                Owned<IObject> kept;
                Owned<Node> a(make());
                Node* root = make();
                {
                    Node* g = make();
                    Node* b = make();
                    EXPECT_TRUE(Kind::add(a.get(), key(1), g));
                    EXPECT_TRUE(Kind::add(root, key(0), a.get()));
                    EXPECT_TRUE(Kind::add(root, key(2), b));
                    g->release();
                    b->release();
                }
                row.m_run(root, a.get(), kept);
                EXPECT_EQ(live(), row.m_live);
                EXPECT_EQ(owners(a.get()), row.m_aOwners);
                if (!row.m_destroysRoot) {
                    EXPECT_EQ(parentOf(a.get()) == root, row.m_aLinkedToRoot);
                    root->release();
                }
            }
            EXPECT_EQ(live(), 0);
        }
    }
};

template <class Kind>
class TreeNodeMapTest : public TreeNodeMapFixture<Kind> {};

TYPED_TEST_SUITE_P(TreeNodeMapTest);

// The rows every kind shares; a kind's own rows stay with the kind.
TYPED_TEST_P(TreeNodeMapTest, OperationsKeepExactCounts)
{
    typedef typename TestFixture::Node Node;
    typedef typename TypeParam::template Rekeyed<OtherKey<typename TypeParam::Key>>::Implementation OtherNode;
    typedef typename TypeParam::Wrapper Wrapper;
    const uint32_t held = 1 + TypeParam::c_childReferences;
    const uint32_t heldTwice = 1 + 2 * TypeParam::c_childReferences;
    this->expectRows({
        {"as built", [](Node*, Node*, Owned<IObject>&) {}, 4, held, true, false},
        {"clearNodes", [](Node* p_root, Node*, Owned<IObject>&) { p_root->clearNodes(); }, 3, 1, false, false},
        {"clear", [](Node* p_root, Node*, Owned<IObject>&) { p_root->clear(); }, 3, 1, false, false},
        {"destroy", [](Node* p_root, Node*, Owned<IObject>&) { p_root->release(); }, 2, 1, false, true},
        {"shallow copy",
         [](Node* p_root, Node*, Owned<IObject>& p_kept) {
             Node* copy = TestFixture::make();
             p_kept.reset(copy);
             copy->copy(p_root, 0);
         },
         5, heldTwice, false, false},
        {"deep copy",
         [](Node* p_root, Node*, Owned<IObject>& p_kept) {
             Node* copy = TestFixture::make();
             p_kept.reset(copy);
             copy->copy(p_root, 1);
         },
         8, held, true, false},
        {"clone", [](Node* p_root, Node*, Owned<IObject>& p_kept) { p_kept.reset(p_root->clone()); }, 8, held, true,
         false},
        {"copy from itself", [](Node* p_root, Node*, Owned<IObject>&) { p_root->copy(p_root, 1); }, 4, held, true,
         false},
        // The source a is held by root alone besides the test: root keeps it
        // alive while clearing, then takes g from it.
        {"shallow copy from a child", [](Node* p_root, Node* p_a, Owned<IObject>&) { p_root->copy(p_a, 0); }, 3, 1,
         false, false},
        {"deep copy from a wrapper",
         [](Node* p_root, Node*, Owned<IObject>& p_kept) {
             Node* copy = TestFixture::make();
             p_kept.reset(copy);
             Wrapper* wrapper = makeWrapper<Wrapper>();
             wrapper->copy(p_root, 1);
             copy->copyFromSameClass(wrapper);
             wrapper->release();
         },
         8, held, true, false},
        {"copy from another key type",
         [](Node* p_root, Node*, Owned<IObject>& p_kept) {
             OtherNode* other = new OtherNode();
             p_kept.reset(other);
             p_root->copyFromSameClass(other);
             p_root->copy(static_cast<const IObject*>(other));
         },
         4, held, true, false},
    });
}

// A shallow copy from the node's own child takes the child's GUID and
// children, which then name this node, and releases the child. A source
// that the node alone keeps alive outlives the clearing and goes once the
// copy is made; a deep copy from a grandchild likewise.
TYPED_TEST_P(TreeNodeMapTest, CopyingFromADescendantHoldsItWhileClearing)
{
    typedef typename TestFixture::Node Node;
    typedef TypeParam Kind;
    const uint32_t held = 1 + Kind::c_childReferences;
    Owned<Node> root(this->make()), a(this->make()), g(this->make());
    Kind::add(a.get(), this->key(1), g.get());
    Kind::add(root.get(), this->key(0), a.get());
    // root has no GUID yet: the copy takes the source's.
    const GUID_t source = a->getGUID();
    root->copy(a.get(), 0);
    EXPECT_TRUE(root->getGUID() == source);
    EXPECT_EQ(Kind::child(root.get(), this->key(0)), nullptr);
    EXPECT_EQ(Kind::child(root.get(), this->key(1)), g.get());
    EXPECT_EQ(this->parentOf(g.get()), root.get());
    EXPECT_EQ(owners(g.get()), 1 + 2 * Kind::c_childReferences);
    EXPECT_EQ(owners(a.get()), 1u);

    for (bool deep : {false, true}) {
        SCOPED_TRACE(deep);
        Node* only = this->make();
        Node* grandchild = this->make();
        Owned<Node> leaf(this->make());
        Kind::add(only, this->key(1), grandchild);
        Kind::add(grandchild, this->key(2), leaf.get());
        grandchild->release();
        Kind::add(root.get(), this->key(0), only);
        only->release();
        const int64_t live = this->live();
        root->copy(deep ? grandchild : only, deep);
        EXPECT_EQ(this->live(), live - 1);
        EXPECT_EQ(Kind::child(root.get(), this->key(0)), nullptr);
        if constexpr (Kind::c_keysHoldMany) {
            EXPECT_EQ(root->getNodes(this->key(0)), nullptr);
        }
        if (deep) {
            Node* clone = Kind::child(root.get(), this->key(2));
            ASSERT_NE(clone, nullptr);
            EXPECT_NE(clone, leaf.get());
            EXPECT_EQ(this->parentOf(clone), root.get());
            EXPECT_EQ(owners(leaf.get()), 1u);
        } else {
            EXPECT_EQ(Kind::child(root.get(), this->key(1)), grandchild);
            EXPECT_EQ(this->parentOf(grandchild), root.get());
            EXPECT_EQ(owners(leaf.get()), held);
        }
        root->clearNodes();
    }
}

// getParent climbs one level per step and adds a reference; findNode looks
// in the node's index, then, when recursive, through the children.
TYPED_TEST_P(TreeNodeMapTest, FindsAncestorsAndDescendants)
{
    typedef typename TestFixture::Node Node;
    typedef TypeParam Kind;
    Owned<Node> root(this->make()), a(this->make()), b(this->make()), g(this->make()), gg(this->make());
    Kind::add(root.get(), this->key(0), nullptr);
    Kind::add(root.get(), this->key(1), a.get());
    Kind::add(root.get(), this->key(2), b.get());
    Kind::add(b.get(), this->key(3), g.get());
    Kind::add(g.get(), this->key(4), gg.get());

    struct Step {
        uint32_t m_level;
        Node* m_expected;
    };
    for (const Step& step : {Step{0, nullptr}, Step{1, g.get()}, Step{2, b.get()}, Step{3, root.get()},
                             Step{4, nullptr}, Step{9, nullptr}}) {
        SCOPED_TRACE(step.m_level);
        const uint32_t before = step.m_expected != nullptr ? owners(step.m_expected) : 0;
        Node* parent = gg->getParent(step.m_level);
        EXPECT_EQ(parent, step.m_expected);
        if (parent != nullptr) {
            EXPECT_EQ(owners(parent), before + 1);
            parent->release();
        }
    }
    if constexpr (Kind::c_indexed) {
        EXPECT_EQ(root->findNode(b->getGUID(), 0), b.get());
        EXPECT_EQ(root->findNode(g->getGUID(), 0), nullptr);
        EXPECT_EQ(root->findNode(g->getGUID(), 1), g.get());
        EXPECT_EQ(root->findNode(gg->getGUID(), 1), gg.get());
        EXPECT_EQ(root->findNode(root->getGUID(), 1), nullptr);
        EXPECT_EQ(b->findNode(a->getGUID(), 1), nullptr);
    }
}

// A child added to a second node names that node; the first node's
// clearing leaves the link alone, the second's unlinks it. Through a
// wrapper the link names the wrapper, and its end unlinks.
TYPED_TEST_P(TreeNodeMapTest, ClearingUnlinksOnlyChildrenLinkedHere)
{
    typedef typename TestFixture::Node Node;
    typedef TypeParam Kind;
    Owned<Node> first(this->make()), second(this->make()), a(this->make());
    Kind::add(first.get(), this->key(0), a.get());
    Kind::add(second.get(), this->key(5), a.get());
    EXPECT_EQ(this->parentOf(a.get()), second.get());
    first->clearNodes();
    EXPECT_EQ(first->getNodes(), nullptr);
    EXPECT_EQ(this->parentOf(a.get()), second.get());
    EXPECT_EQ(owners(a.get()), 1 + Kind::c_childReferences);
    second->clear();
    EXPECT_EQ(this->parentOf(a.get()), nullptr);
    EXPECT_EQ(owners(a.get()), 1u);

    typename Kind::Wrapper* wrapper = makeWrapper<typename Kind::Wrapper>();
    EXPECT_TRUE(Kind::add(wrapper, this->key(0), a.get()));
    EXPECT_EQ(this->parentOf(a.get()), static_cast<Node*>(wrapper));
    wrapper->release();
    EXPECT_EQ(this->parentOf(a.get()), nullptr);
    EXPECT_EQ(owners(a.get()), 1u);
}

// clear keeps the node's GUID and drops the children and its own link.
TYPED_TEST_P(TreeNodeMapTest, ClearingKeepsTheGUID)
{
    typedef typename TestFixture::Node Node;
    typedef TypeParam Kind;
    Owned<Node> root(this->make()), a(this->make()), g(this->make());
    Kind::add(root.get(), this->key(0), a.get());
    Kind::add(a.get(), this->key(1), g.get());
    const GUID_t guid = a->getGUID();
    a->clear();
    EXPECT_TRUE(a->getGUID() == guid);
    EXPECT_EQ(a->getNodes(), nullptr);
    EXPECT_EQ(this->parentOf(a.get()), nullptr);
    EXPECT_EQ(this->parentOf(g.get()), nullptr);
    EXPECT_EQ(Kind::child(root.get(), this->key(0)), a.get());
}

// The walks visit the children only when recursive, in the kind's order,
// never the keys; the renewals give every descendant a new GUID, which an
// indexed node files the children under. A cleared GUID is made afresh when
// next asked for.
TYPED_TEST_P(TreeNodeMapTest, GUIDWalksRenewTheDescendants)
{
    typedef typename TestFixture::Node Node;
    typedef TypeParam Kind;
    Owned<Node> root(this->make()), a(this->make()), g(this->make()), b(this->make());
    Kind::add(root.get(), this->key(0), a.get());
    Kind::add(root.get(), this->key(1), nullptr);
    Kind::add(root.get(), this->key(2), b.get());
    Kind::add(a.get(), this->key(3), g.get());
    std::vector<GUID_t> expected = {root->getGUID()};
    for (IObject* child : this->children(root.get())) {
        if (child != nullptr) {
            expected.push_back(child->getGUID());
            if (child == a.get()) {
                expected.push_back(g->getGUID());
            }
        }
    }
    ASSERT_EQ(expected.size(), 4u);

    List<GUID_t> guids;
    root->collectGUIDsWhereAvailable(0, guids);
    EXPECT_EQ(guids.getSize(), 1u);
    guids.clear();
    root->collectGUIDsWhereAvailable(1, guids);
    std::vector<GUID_t> collected;
    for (List<GUID_t>::iterator it = guids.begin(); it != guids.end(); ++it) {
        collected.push_back(*it);
    }
    ASSERT_EQ(collected.size(), expected.size());
    for (size_t index = 0; index < expected.size(); ++index) {
        EXPECT_TRUE(collected[index] == expected[index]) << index;
    }

    const std::vector<Node*> descendants = {a.get(), g.get(), b.get()};
    std::vector<GUID_t> previous = {a->getGUID(), g->getGUID(), b->getGUID()};
    for (int renewal = 0; renewal < 3; ++renewal) {
        SCOPED_TRACE(renewal);
        if (renewal == 0) {
            root->regenerateGUIDs(1);
        } else if (renewal == 1) {
            root->renumberGUIDs(1);
        } else {
            root->clearGUID(1);
        }
        for (size_t index = 0; index < descendants.size(); ++index) {
            const GUID_t fresh = descendants[index]->getGUID();
            EXPECT_FALSE(fresh == previous[index]);
            if constexpr (Kind::c_indexed) {
                EXPECT_EQ(root->findNode(fresh, 1), descendants[index]);
                EXPECT_EQ(root->findNode(previous[index], 1), nullptr);
            }
            previous[index] = fresh;
        }
        if constexpr (Kind::c_indexed) {
            EXPECT_EQ(root->findNode(a->getGUID(), 0), a.get());
            EXPECT_EQ(root->findNode(g->getGUID(), 0), nullptr);
        }
        EXPECT_EQ(Kind::child(root.get(), this->key(0)), a.get());
        EXPECT_EQ(Kind::child(a.get(), this->key(3)), g.get());
    }
    // Without recursion only the node's own GUID goes.
    const GUID_t rootGUID = root->getGUID();
    root->clearGUID(0);
    EXPECT_FALSE(root->getGUID() == rootGUID);
    EXPECT_TRUE(a->getGUID() == previous[0]);
    if constexpr (Kind::c_indexed) {
        EXPECT_EQ(root->findNode(previous[0], 0), a.get());
    }
    EXPECT_EQ(Kind::child(root.get(), this->key(2)), b.get());
    EXPECT_EQ(owners(a.get()), 1 + Kind::c_childReferences);
    EXPECT_EQ(owners(g.get()), 1 + Kind::c_childReferences);
}

// Only "guid" is stored: a node with a parent and children comes back with
// its GUID alone, in every encoding.
TYPED_TEST_P(TreeNodeMapTest, RoundTripsKeepOnlyTheGUID)
{
    typedef typename TestFixture::Node Node;
    typedef TypeParam Kind;
    Owned<Node> root(this->make()), node(new typename Kind::Implementation()), child(this->make());
    Kind::add(root.get(), this->key(0), node.get());
    Kind::add(node.get(), this->key(1), child.get());
    node->getGUID();
    for (const char* format : {"raw", "vbf", "xml", "json"}) {
        SCOPED_TRACE(format);
        Array<unsigned char> data;
        ASSERT_EQ(vek_saveToData(node.get(), data, String(format), 1, String()), 1);
        Owned<IObject> loaded(vek_loadFromData(data, String(format), String()));
        ASSERT_NE(loaded.get(), nullptr);
        Node* copy = dynamic_cast<Node*>(loaded.get());
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(loaded->getClassName().getData(), objectMapClassName<typename Kind::Key>(Kind::c_template));
        EXPECT_TRUE(loaded->getGUID() == node->getGUID());
        EXPECT_EQ(copy->getNodes(), nullptr);
        EXPECT_EQ(copy->getParent(1), nullptr);
    }
    EXPECT_EQ(Kind::child(node.get(), this->key(1)), child.get());
}

REGISTER_TYPED_TEST_SUITE_P(TreeNodeMapTest, OperationsKeepExactCounts, CopyingFromADescendantHoldsItWhileClearing,
                            FindsAncestorsAndDescendants, ClearingUnlinksOnlyChildrenLinkedHere, ClearingKeepsTheGUID,
                            GUIDWalksRenewTheDescendants, RoundTripsKeepOnlyTheGUID);

// Nodes of the kind of several key types as entries of an array come back
// as the same class and key type, with their GUIDs and without children.
template <template <typename> class Kind>
void expectNodesInAnArrayComeBackAsTheirKeyType()
{
    typedef Kind<int> IntKind;
    CoreSetup setup(true);
    Owned<IArrayOfObjects> array(vek_createObject<IArrayOfObjects>());
    ASSERT_NE(array.get(), nullptr);
    typename IntKind::Implementation* parent = new typename IntKind::Implementation();
    Owned<typename IntKind::Node> child(new typename IntKind::Implementation());
    IntKind::add(parent, 7, child.get());
    const std::vector<IObject*> nodes = {parent,
                                         new typename Kind<String>::Implementation(),
                                         new typename Kind<double>::Implementation(),
                                         new typename Kind<WrappedString>::Implementation(),
                                         new typename Kind<unsigned char*>::Implementation(),
                                         new typename Kind<String*>::Implementation(),
                                         new typename Kind<IObject*>::Implementation()};
    for (IObject* node : nodes) {
        node->getGUID();
        array->pushBack(node);
        node->release();
    }
    for (const char* format : {"raw", "vbf", "xml", "json"}) {
        SCOPED_TRACE(format);
        Array<unsigned char> data;
        ASSERT_EQ(vek_saveToData(array.get(), data, String(format), 1, String()), 1);
        Owned<IObject> loaded(vek_loadFromData(data, String(format), String()));
        IArrayOfObjects* copy = dynamic_cast<IArrayOfObjects*>(loaded.get());
        ASSERT_NE(copy, nullptr);
        ASSERT_EQ(copy->getSize(), nodes.size());
        for (uint32_t index = 0; index < nodes.size(); ++index) {
            IObject* entry = copy->get(index);
            ASSERT_NE(entry, nullptr);
            EXPECT_STREQ(entry->getClassName().getData(), nodes[index]->getClassName().getData());
            EXPECT_STREQ(entry->getTypeName().getData(), nodes[index]->getTypeName().getData());
            EXPECT_TRUE(entry->getGUID() == nodes[index]->getGUID());
        }
        typename IntKind::Node* first = dynamic_cast<typename IntKind::Node*>(copy->get(0));
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->getNodes(), nullptr);
    }
    EXPECT_EQ(IntKind::child(parent, 7), child.get());
}

// ---------------------------------------------------------------------------
// Identity, over every key type.

template <class Kind>
class TreeNodeMapIdentityTest : public testing::Test {};

TYPED_TEST_SUITE_P(TreeNodeMapIdentityTest);

TYPED_TEST_P(TreeNodeMapIdentityTest, NamesItsKeyTypeAndIsMadeByEveryFactory)
{
    typedef TypeParam Kind;
    typedef KeyCase<typename Kind::Key> Case;
    typedef typename Kind::Implementation Implementation;
    typedef typename Kind::Node Node;
    typedef typename Kind::template Rekeyed<int>::Node IntNode;
    const std::string className = objectMapClassName<typename Kind::Key>(Kind::c_template);

    // No application data: no object, and the factory names what it was
    // asked for.
    testing::internal::CaptureStdout();
    EXPECT_EQ(vek_createObject<Node>(), nullptr);
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_NE(output.find(std::string("cannot create object from name ") + Kind::c_template + "_" + Case::c_typeName +
                          "_. Return NULL"),
              std::string::npos)
        << output;
    CoreSetup setup(true);
    Owned<IObject> byName(vek_createObjectFromName(String(className.c_str())));
    Owned<IObject> byGUID(vek_createObjectFromGUIDAndTypeName(Kind::classGUID(), String(Case::c_typeName)));
    Owned<Node> bySlot(vek_createObject<Node>());
    Owned<Implementation> direct(new Implementation());
    for (IObject* object : {byName.get(), byGUID.get(), static_cast<IObject*>(bySlot.get()),
                            static_cast<IObject*>(direct.get())}) {
        ASSERT_NE(object, nullptr);
        EXPECT_NE(dynamic_cast<Implementation*>(object), nullptr);
        EXPECT_EQ(object->getClassName().getData(), className);
        EXPECT_STREQ(object->getTypeName().getData(), Case::c_typeName);
        EXPECT_EQ(static_cast<uint32_t>(object->getTypeVariableType()), Case::c_code);
        EXPECT_EQ(object->getTypeSize(), Case::c_size);
        EXPECT_TRUE(object->getClassGUID() == Node::getClassGUIDStatic());
        EXPECT_TRUE(object->getClassGUID() == IntNode::getClassGUIDStatic());
        EXPECT_TRUE(object->findClassGUID(Kind::classGUID()));
        for (const GUID_t& other : Kind::otherClassGUIDs()) {
            EXPECT_FALSE(object->findClassGUID(other));
        }
        EXPECT_EQ(object->queryInterface(Node::getClassGUIDStatic()), dynamic_cast<Node*>(object));
        EXPECT_EQ(object->getReferenceCount(), 0u);
    }
    Implementation* node = dynamic_cast<Implementation*>(bySlot.get());
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getReserved()->m_object, node);
    // A new node: no children, no parent, nothing to find.
    EXPECT_EQ(node->getNodes(), nullptr);
    EXPECT_EQ(Kind::child(node, Case::make(0)), nullptr);
    if constexpr (Kind::c_keysHoldMany) {
        EXPECT_EQ(node->getNodes(Case::make(0)), nullptr);
    }
    if constexpr (Kind::c_indexed) {
        EXPECT_EQ(node->findNode(node->getGUID(), 1), nullptr);
    }
    EXPECT_EQ(node->getParent(1), nullptr);
    node->clearNodes();
    EXPECT_EQ(node->getNodes(), nullptr);
}

// An object of another class put among the children behind the node's
// back: a kind that checks ends the process at clearNodes, with the
// signature of the key type; the other releases it like any child.
TYPED_TEST_P(TreeNodeMapIdentityTest, ClearingMeetsAChildOfAnotherKind)
{
    typedef TypeParam Kind;
    typedef KeyCase<typename Kind::Key> Case;
    if constexpr (Kind::c_clearingChecksKinds) {
        const std::string pattern =
            assertionPattern(std::string("void vek::") + Kind::c_template + "<K>::clearNodes() [with K = " +
                                 Case::c_spelling + "]",
                             std::string("it->m_second->findClassGUID(I") + Kind::c_template +
                                 "<K>::getClassGUIDStatic())");
        EXPECT_EXIT(
            {
                dup2(2, 1);
                CoreSetup setup(true, false);
                typename Kind::Implementation node;
                Kind::add(&node, Case::make(0), nullptr);
                Kind::addBehindTheBack(&node, Case::make(1), new TestCounted(1));
                node.clearNodes();
            },
            testing::ExitedWithCode(1), pattern);
    } else {
        CoreSetup setup(true);
        Owned<typename Kind::Implementation> node(new typename Kind::Implementation());
        Kind::add(node.get(), Case::make(0), nullptr);
        TestCounted* other = new TestCounted(1);
        Kind::addBehindTheBack(node.get(), Case::make(1), other);
        other->release();
        const int64_t live = TestCounted::tally().m_live;
        node->clearNodes();
        EXPECT_EQ(TestCounted::tally().m_live, live - 1);
        EXPECT_EQ(node->getNodes(), nullptr);
    }
}

REGISTER_TYPED_TEST_SUITE_P(TreeNodeMapIdentityTest, NamesItsKeyTypeAndIsMadeByEveryFactory,
                            ClearingMeetsAChildOfAnotherKind);

// ---------------------------------------------------------------------------
// Broken preconditions end the process with exit status 1; with gcc the line
// carries the full signature.

struct PreconditionCase {
    const char* m_name;
    bool m_initializeCore;
    void (*m_scenario)();
    std::string m_signature;
    const char* m_condition;
};

inline void expectPreconditionsEndTheProcess(const std::vector<PreconditionCase>& p_cases)
{
    for (const PreconditionCase& test : p_cases) {
        SCOPED_TRACE(test.m_name);
        const std::string expected = assertionPattern(test.m_signature, test.m_condition);
        EXPECT_EXIT(
            {
                dup2(2, 1);
                CoreSetup setup(test.m_initializeCore, false);
                test.m_scenario();
            },
            testing::ExitedWithCode(1), expected);
    }
}

// ---------------------------------------------------------------------------
// The plain kinds. Per kind: Interface, Map and Reserved (the private part) per key
// type, add (the kind's pushBack or insert, no previous object asked for),
// valuesOf (the values of the TestCounted objects in the map's order, -1
// for any other) and copyFromNull (the kind's copy step from a null
// source).

// The value of a stored TestCounted object, -1 for null or another class.
inline int32_t countedValue(const IObject* p_object)
{
    const TestCounted* object = dynamic_cast<const TestCounted*>(p_object);
    return object != nullptr ? object->m_value : -1;
}

struct HashMapKind {
    template <typename K>
    using Interface = IHashMapOfObjects<K>;
    template <typename K>
    using Map = HashMapOfObjects<K>;
    template <typename K>
    using Reserved = HashMapOfObjectsCoreReserved<K>;
    static constexpr const char* c_template = "HashMapOfObjects";
    template <typename K>
    static void add(Map<K>* p_map, const K& p_key, IObject* p_object)
    {
        p_map->pushBack(p_key, p_object, nullptr);
    }
    template <typename K>
    static std::vector<int32_t> valuesOf(const Map<K>* p_map)
    {
        std::vector<int32_t> values;
        for (typename Map<K>::const_iterator it = p_map->begin(); it != p_map->end(); ++it) {
            values.push_back(countedValue(it->m_second));
        }
        return values;
    }
    template <typename K>
    static void copyFromNull(Map<K>& p_map)
    {
        p_map.copy(static_cast<const IHashMapOfObjects<K>*>(nullptr), 0);
    }
};

struct HashMultiMapKind {
    template <typename K>
    using Interface = IHashMultiMapOfObjects<K>;
    template <typename K>
    using Map = HashMultiMapOfObjects<K>;
    template <typename K>
    using Reserved = HashMultiMapOfObjectsCoreReserved<K>;
    static constexpr const char* c_template = "HashMultiMapOfObjects";
    template <typename K>
    static void add(Map<K>* p_map, const K& p_key, IObject* p_object)
    {
        p_map->pushBack(p_key, p_object, nullptr);
    }
    // Key by key, each key's values in order.
    template <typename K>
    static std::vector<int32_t> valuesOf(const Map<K>* p_map)
    {
        std::vector<int32_t> values;
        for (typename Map<K>::const_iterator it = p_map->begin(); it != p_map->end(); ++it) {
            for (size_t index = 0; index < it->m_values.getSize(); ++index) {
                values.push_back(countedValue(it->m_values.m_data[index]));
            }
        }
        return values;
    }
    template <typename K>
    static void copyFromNull(Map<K>& p_map)
    {
        p_map.copy(static_cast<const IHashMultiMapOfObjects<K>*>(nullptr), 0);
    }
};

struct SortedMapKind {
    template <typename K>
    using Interface = ISortedMapOfObjects<K>;
    template <typename K>
    using Map = SortedMapOfObjects<K>;
    template <typename K>
    using Reserved = SortedMapOfObjectsCoreReserved<K>;
    static constexpr const char* c_template = "SortedMapOfObjects";
    template <typename K>
    static void add(Map<K>* p_map, const K& p_key, IObject* p_object)
    {
        p_map->insert(p_key, p_object, nullptr);
    }
    // Through the private part's copy step.
    template <typename K>
    static std::vector<int32_t> valuesOf(const Map<K>* p_map)
    {
        std::vector<int32_t> values;
        for (typename Map<K>::const_iterator it = p_map->begin(); it != p_map->end(); ++it) {
            values.push_back(countedValue(it->m_value));
        }
        return values;
    }
    template <typename K>
    static void copyFromNull(Map<K>& p_map)
    {
        p_map.getReserved()->copy_This(nullptr, 0);
    }
};

// Notes the flag of every resource walk that reaches it.
class FlagRecorder : public Object {
public:
    void collectResourceGUIDReferences(bool_t p_recursive, HashMultiSet<String, GUID_t>&) const override
    {
        m_flags.push_back(p_recursive);
    }
    mutable std::vector<bool_t> m_flags;
};

// Live TestCounted objects beyond those alive when the fixture started.
class CountedObjectsFixture : public testing::Test {
protected:
    CountedObjectsFixture() : m_setup(false), m_liveBefore(TestCounted::tally().m_live) {}
    ~CountedObjectsFixture() override { EXPECT_EQ(TestCounted::tally().m_live, m_liveBefore); }

    int64_t live() const { return TestCounted::tally().m_live - m_liveBefore; }
    bool logged(const std::string& p_text) const { return m_setup.logText().find(p_text) != std::string::npos; }

    CoreSetup m_setup;
    int64_t m_liveBefore;
};

template <class Kind>
class ObjectMapTest : public CountedObjectsFixture {};

TYPED_TEST_SUITE_P(ObjectMapTest);

// Every stored occurrence gets the walk with the flag it was given.
TYPED_TEST_P(ObjectMapTest, ResourceWalksPassTheFlagOnToEveryEntry)
{
    typedef typename TypeParam::template Map<int> Map;
    Owned<Map> map(new Map());
    FlagRecorder* recorder = new FlagRecorder();
    TypeParam::add(map.get(), 3, recorder);
    TypeParam::add(map.get(), 2, nullptr);
    TypeParam::add(map.get(), 1, recorder);
    recorder->release();
    HashMultiSet<String, GUID_t> references;
    map->collectResourceGUIDReferences(0, references);
    map->collectResourceGUIDReferences(1, references);
    EXPECT_EQ(recorder->m_flags, (std::vector<bool_t>{0, 0, 1, 1}));
}

// What each operation takes and gives back, from a map holding A (1) under
// 1 and B (2) under 2, which the test holds too: the references on A and
// B, the objects created, destroyed and cloned meanwhile, and the values
// left. Destruction then gives back whatever the map still holds.
TYPED_TEST_P(ObjectMapTest, OperationsKeepExactlyTheirReferences)
{
    typedef TypeParam Kind;
    typedef typename Kind::template Map<int> Map;
    struct Row {
        const char* m_name;
        void (*m_operation)(Map* p_map, Owned<IObject>& p_kept);
        uint32_t m_aReferences;
        uint32_t m_bReferences;
        int64_t m_created;
        int64_t m_clones;
        std::vector<int32_t> m_values;
        bool m_destroysMap;
    };
    const std::vector<Row> rows = {
        {"clear", [](Map* p_map, Owned<IObject>&) { p_map->clear(); }, 1, 1, 0, 0, {}, false},
        {"release step",
         [](Map* p_map, Owned<IObject>&) {
             p_map->getReserved()->release_This();
             p_map->getReserved()->init_This();
         },
         1, 1, 0, 0, {}, false},
        {"destroy", [](Map* p_map, Owned<IObject>&) { p_map->release(); }, 1, 1, 0, 0, {}, true},
        {"shallow copy",
         [](Map* p_map, Owned<IObject>& p_kept) {
             Map* copy = new Map();
             p_kept.reset(copy);
             copy->copy(p_map, 0);
             EXPECT_EQ(Kind::valuesOf(copy), (std::vector<int32_t>{1, 2}));
         },
         3, 3, 0, 0, {1, 2}, false},
        {"deep copy",
         [](Map* p_map, Owned<IObject>& p_kept) {
             Map* copy = new Map();
             p_kept.reset(copy);
             copy->copy(p_map, 1);
             EXPECT_EQ(Kind::valuesOf(copy), (std::vector<int32_t>{1, 2}));
         },
         2, 2, 2, 2, {1, 2}, false},
        {"clone",
         [](Map* p_map, Owned<IObject>& p_kept) {
             p_kept.reset(p_map->clone());
             EXPECT_EQ(p_kept->getReferenceCount(), 0u);
             EXPECT_EQ(Kind::valuesOf(dynamic_cast<Map*>(p_kept.get())), (std::vector<int32_t>{1, 2}));
         },
         2, 2, 2, 2, {1, 2}, false},
        {"copy from itself, deep", [](Map* p_map, Owned<IObject>&) { p_map->copy(p_map, 1); }, 2, 2, 0, 0, {1, 2},
         false},
        {"copy from itself, shallow", [](Map* p_map, Owned<IObject>&) { p_map->copy(p_map, 0); }, 2, 2, 0, 0,
         {1, 2}, false},
        // The source lives only in the target: clearing the target must not
        // end it before its entries are copied.
        {"copy from a map only this map holds",
         [](Map* p_map, Owned<IObject>&) {
             Map* held = new Map();
             TestCounted* object = new TestCounted(3);
             Kind::add(held, 5, object);
             object->release();
             Kind::add(p_map, 3, held);
             held->release();
             p_map->copy(held, 0);
         },
         1, 1, 1, 0, {3}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.m_name);
        {
            Owned<TestCounted> a(new TestCounted(1));
            Owned<TestCounted> b(new TestCounted(2));
            Owned<IObject> kept;
            Map* map = new Map();
            Kind::add(map, 1, a.get());
            Kind::add(map, 2, b.get());
            const CountedTally before = TestCounted::tally();
            row.m_operation(map, kept);
            const CountedTally& after = TestCounted::tally();
            EXPECT_EQ(a->references(), row.m_aReferences);
            EXPECT_EQ(b->references(), row.m_bReferences);
            EXPECT_EQ(after.m_created - before.m_created, row.m_created);
            EXPECT_EQ(after.m_destroyed - before.m_destroyed, 0);
            EXPECT_EQ(after.m_clones - before.m_clones, row.m_clones);
            kept.reset(nullptr);
            if (!row.m_destroysMap) {
                EXPECT_EQ(Kind::valuesOf(map), row.m_values);
                EXPECT_EQ(map->getCount(), row.m_values.size());
                map->release();
            }
            EXPECT_EQ(a->references(), 1u);
            EXPECT_EQ(b->references(), 1u);
        }
        EXPECT_EQ(this->live(), 0);
    }
}

REGISTER_TYPED_TEST_SUITE_P(ObjectMapTest, ResourceWalksPassTheFlagOnToEveryEntry,
                            OperationsKeepExactlyTheirReferences);

template <class Kind>
class ObjectMapDeathTest : public testing::Test {};

TYPED_TEST_SUITE_P(ObjectMapDeathTest);

// A copy from null and a private part without owner end the process; with
// gcc the line carries the full signature.
TYPED_TEST_P(ObjectMapDeathTest, AssertionsEndTheProcess)
{
    typedef TypeParam Kind;
    testing::FLAGS_gtest_death_test_style = "threadsafe";
    EXPECT_EXIT(
        {
            dup2(2, 1);
            CoreSetup setup(false, false);
            typename Kind::template Map<int> map;
            Kind::copyFromNull(map);
        },
        testing::ExitedWithCode(1), "assert\\(p_src != NULL\\)");
    EXPECT_EXIT(
        {
            dup2(2, 1);
            CoreSetup setup(false, false);
            typename Kind::template Reserved<String> reserved(nullptr);
        },
        testing::ExitedWithCode(1), "assert\\(m_object != NULL\\)");
#if defined(__GNUC__) && !defined(__clang__)
    const std::string name = Kind::c_template;
    EXPECT_EXIT(
        {
            dup2(2, 1);
            CoreSetup setup(false, false);
            typename Kind::template Map<long> map;
            map.copyFromSameClass(nullptr);
        },
        testing::ExitedWithCode(1),
        escapedPattern("void vek::" + name + "<K>::copy_Backwards(const vek::I" + name +
                       "<K>*, bool_t) [with K = long int; bool_t = unsigned char]"));
    EXPECT_EXIT(
        {
            dup2(2, 1);
            CoreSetup setup(false, false);
            typename Kind::template Reserved<unsigned char*> reserved(nullptr);
        },
        testing::ExitedWithCode(1),
        escapedPattern("vek::" + name + "Reserved<K>::" + name + "Reserved(vek::" + name +
                       "<K>*) [with K = unsigned char*]"));
#endif
}

REGISTER_TYPED_TEST_SUITE_P(ObjectMapDeathTest, AssertionsEndTheProcess);

// A copy from null ends the process after clearing; with gcc the line
// carries copy_Backwards' signature for the key type.
template <class Kind, typename K>
void expectCopyingFromNullEndsTheProcess()
{
#if defined(__GNUC__) && !defined(__clang__)
    const std::string name = Kind::c_template;
    const std::string pattern =
        escapedPattern("void vek::" + name + "<K>::copy_Backwards(const vek::I" + name + "<K>*, bool_t) [with K = " +
                       KeyCase<K>::c_spelling + "; bool_t = unsigned char] - assert(p_src != NULL)");
#else
    const std::string pattern = escapedPattern("assert(p_src != NULL)");
#endif
    EXPECT_EXIT(
        {
            CoreSetup setup(false, false);
            dup2(2, 1);
            typename Kind::template Map<K> map;
            map.copy(static_cast<const typename Kind::template Interface<K>*>(nullptr), 1);
        },
        testing::ExitedWithCode(1), pattern);
}

}  // namespace vek_test

#endif
