#include <gtest/gtest.h>

#include <unistd.h>

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "vek_common/collections/vek_i_array_of_objects.h"
#include "vek_common/collections/vek_i_tree_node_hash_multi_map_of_objects.h"
#include "vek_common/collections/vek_w_tree_node_hash_multi_map_of_objects.h"
#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/containers/vek_hash_multi_set.h"
#include "vek_common/containers/vek_list.h"
#include "vek_common/guids/vek_class_guids_core.h"
#include "vek_common/object/vek_object_creation.h"
#include "vek_common/serialization/vek_object_files.h"
#include "vek_common/text/vek_string.h"
#include "vek_core/collections/vek_test_counted_object.h"
#include "vek_core/collections/vek_test_guid_index_factory.h"
#include "vek_core/collections/vek_test_object_map_keys.h"
#include "vek_core/collections/vek_test_tree_node_kinds.h"
#include "vek_core/collections/vek_tree_node_hash_multi_map_of_objects.h"
#include "vek_core/object/vek_test_wrappers.h"
#include "vek_core/vek_test_core_setup.h"
#include "vek_test_owned.h"

namespace test_tree_node_hash_multi_map_of_objects {

using namespace vek;
using namespace vek_test;

// The class name of the node for K.
template <typename K>
std::string treeClassName()
{
    return objectMapClassName<K>("TreeNodeHashMultiMapOfObjects");
}

// ---------------------------------------------------------------------------
// Identity, over the eleven key types.

template <typename K>
class TreeNodeHashMultiMapOfObjectsIdentityTest : public testing::Test {};

typedef testing::Types<int, long, unsigned int, unsigned long, float, double, String, WrappedString, unsigned char*,
                       String*, IObject*>
    AllKeyTypes;
TYPED_TEST_SUITE(TreeNodeHashMultiMapOfObjectsIdentityTest, AllKeyTypes);

TYPED_TEST(TreeNodeHashMultiMapOfObjectsIdentityTest, NamesItsKeyTypeAndIsMadeByEveryFactory)
{
    typedef KeyCase<TypeParam> Case;
    typedef TreeNodeHashMultiMapOfObjects<TypeParam> Implementation;
    typedef ITreeNodeHashMultiMapOfObjects<TypeParam> Node;
    const std::string className = treeClassName<TypeParam>();

    // No application data: no object, and the factory names what it was
    // asked for.
    testing::internal::CaptureStdout();
    EXPECT_EQ(vek_createObject<Node>(), nullptr);
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_NE(output.find(std::string("cannot create object from name TreeNodeHashMultiMapOfObjects_") +
                          Case::c_typeName + "_. Return NULL"),
              std::string::npos)
        << output;
    CoreSetup setup(true);
    Owned<IObject> byName(vek_createObjectFromName(String(className.c_str())));
    Owned<IObject> byGUID(vek_createObjectFromGUIDAndTypeName(VEK_TREE_NODE_HASH_MULTI_MAP_OF_OBJECTS_CLASS_GUID,
                                                              String(Case::c_typeName)));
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
        EXPECT_TRUE(object->getClassGUID() == ITreeNodeHashMultiMapOfObjects<int>::getClassGUIDStatic());
        EXPECT_TRUE(object->findClassGUID(VEK_TREE_NODE_HASH_MULTI_MAP_OF_OBJECTS_CLASS_GUID));
        EXPECT_FALSE(object->findClassGUID(VEK_HASH_MULTI_MAP_OF_OBJECTS_CLASS_GUID));
        EXPECT_FALSE(object->findClassGUID(VEK_TREE_NODE_HASH_MAP_OF_OBJECTS_CLASS_GUID));
        EXPECT_EQ(object->queryInterface(Node::getClassGUIDStatic()), dynamic_cast<Node*>(object));
        EXPECT_EQ(object->getReferenceCount(), 0u);
    }
    Implementation* node = dynamic_cast<Implementation*>(bySlot.get());
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getReserved()->m_object, node);
    // A new node: no children, no parent, nothing to find.
    EXPECT_EQ(node->getNodes(), nullptr);
    EXPECT_EQ(node->getNodes(Case::make(0)), nullptr);
    EXPECT_EQ(node->getNode(Case::make(0), 0), nullptr);
    EXPECT_EQ(node->findNode(node->getGUID(), 1), nullptr);
    EXPECT_EQ(node->getParent(1), nullptr);
    node->clearNodes();
    EXPECT_EQ(node->getNodes(), nullptr);

    // clearNodes does not check the children's kind: an object of another
    // class put in behind the node's back is released like the others.
    node->pushBack(Case::make(0), nullptr);
    TestCounted* other = new TestCounted(1);
    node->getNodes()->pushBack(Case::make(1), other, nullptr);
    other->release();
    const int64_t live = TestCounted::tally().m_live;
    node->clearNodes();
    EXPECT_EQ(TestCounted::tally().m_live, live - 1);
    EXPECT_EQ(node->getNodes(), nullptr);
}

// ---------------------------------------------------------------------------
// Tree behaviour, over a few key types.

template <typename K>
class TreeNodeHashMultiMapOfObjectsTest : public testing::Test {
protected:
    typedef ITreeNodeHashMultiMapOfObjects<K> Node;
    typedef CountedTreeNode<TreeNodeHashMultiMapOfObjects<K>> Counted;
    typedef KeyCase<K> Case;

    TreeNodeHashMultiMapOfObjectsTest() : m_setup(true), m_liveBefore(Counted::live()) {}
    ~TreeNodeHashMultiMapOfObjectsTest() override { EXPECT_EQ(Counted::live(), m_liveBefore); }

    static Node* make() { return new Counted(); }
    static K key(int p_index) { return Case::make(p_index); }
    int64_t live() const { return Counted::live() - m_liveBefore; }

    // The node the child names as its parent; no reference is kept.
    static Node* parentOf(Node* p_child)
    {
        Node* parent = p_child->getParent(1);
        if (parent != nullptr) {
            parent->release();
        }
        return parent;
    }
    // The children key by key, each key's in its order.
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
    static std::vector<IObject*> elements(const Array<IObject*>* p_array)
    {
        return p_array == nullptr ? std::vector<IObject*>()
                                  : std::vector<IObject*>(p_array->m_data, p_array->m_data + p_array->m_size);
    }

    CoreSetup m_setup;
    int64_t m_liveBefore;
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
    EXPECT_EQ(owners(a.get()), 3u);
    EXPECT_EQ(owners(root.get()), 1u);
    EXPECT_EQ(this->parentOf(a.get()), root.get());
    EXPECT_EQ(root->findNode(a->getGUID(), 0), a.get());

    // A present key appends, by either push.
    EXPECT_EQ(root->pushFront(this->key(0), b.get()), under0);
    EXPECT_EQ(this->elements(root->getNodes(this->key(0))), (std::vector<IObject*>{a.get(), b.get()}));
    EXPECT_EQ(root->getNode(this->key(0), 1), b.get());
    EXPECT_EQ(root->getNode(this->key(0), 2), nullptr);
    EXPECT_EQ(root->getNode(this->key(0), 5), nullptr);
    EXPECT_EQ(root->getNode(this->key(1), 0), nullptr);

    // The same node again, under any key: null, and nothing changes.
    for (int index : {0, 1}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(root->pushBack(this->key(index), a.get()), nullptr);
        EXPECT_EQ(root->pushFront(this->key(index), a.get()), nullptr);
    }
    EXPECT_EQ(owners(a.get()), 3u);
    EXPECT_EQ(root->getNodes()->getCount(), 1u);
    EXPECT_EQ(root->getNodes()->countOf(this->key(0)), 2u);

    // A null child is stored without link or GUID; a new key goes first with
    // pushFront.
    EXPECT_EQ(this->elements(root->pushBack(this->key(2), nullptr)), (std::vector<IObject*>{nullptr}));
    EXPECT_EQ(root->getNode(this->key(2), 0), nullptr);
    EXPECT_NE(root->pushFront(this->key(3), c.get()), nullptr);
    EXPECT_EQ(this->children(root.get()), (std::vector<IObject*>{c.get(), a.get(), b.get(), nullptr}));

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
    source->pushBack(this->key(0), b.get());
    source->pushFront(this->key(2), c.get());
    const std::vector<IObject*> order = {c.get(), a.get(), b.get(), nullptr};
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
            EXPECT_EQ(child == order[position], !deep);
            EXPECT_TRUE(child->getGUID() == order[position]->getGUID());
            EXPECT_EQ(this->parentOf(child), copy.get());
            EXPECT_EQ(copy->findNode(order[position]->getGUID(), 0), child);
        }
    }

    // Behind the node's back a holds a second place; the copy takes it once.
    source->getNodes()->pushBack(this->key(5), a.get(), nullptr);
    for (bool deep : {false, true}) {
        SCOPED_TRACE(deep);
        const int64_t live = this->live();
        Owned<Node> copy(this->make());
        copy->copy(source.get(), deep);
        EXPECT_EQ(copy->getNodes(this->key(5)), nullptr);
        EXPECT_EQ(this->children(copy.get()).size(), order.size());
        EXPECT_EQ(this->live(), live + (deep ? 4 : 1));
    }
    source->clearNodes();
}

// What each tree operation leaves alive and how many owners a child keeps.
// Every row starts from root {k0: [a {k1: [g]}], k2: [b]}, the test holding
// root and a; b and g are held by the tree alone.
TYPED_TEST(TreeNodeHashMultiMapOfObjectsTest, OperationsKeepExactCounts)
{
    typedef typename TestFixture::Node Node;
    typedef TreeNodeHashMultiMapOfObjects<OtherKey<TypeParam>> OtherNode;
    struct Row {
        const char* m_name;
        std::function<void(Node* p_root, Node* p_a, Owned<IObject>& p_kept)> m_run;
        int64_t m_live;       // counted nodes alive after the row
        uint32_t m_aOwners;   // owners of a, the test included
        bool m_aLinkedToRoot; // whether a still names root as its parent
    };
    auto key = [this](int p_index) { return this->key(p_index); };
    const std::vector<Row> rows = {
        {"push", [](Node*, Node*, Owned<IObject>&) {}, 4, 3, true},
        {"push again", [key](Node* p_root, Node* p_a, Owned<IObject>&) { p_root->pushBack(key(2), p_a); }, 4, 3,
         true},
        {"push a second child under the key",
         [this, key](Node* p_root, Node*, Owned<IObject>&) {
             Node* second = this->make();
             p_root->pushFront(key(0), second);
             second->release();
         },
         5, 3, true},
        {"clearNodes", [](Node* p_root, Node*, Owned<IObject>&) { p_root->clearNodes(); }, 3, 1, false},
        {"clear", [](Node* p_root, Node*, Owned<IObject>&) { p_root->clear(); }, 3, 1, false},
        {"destroy", [](Node* p_root, Node*, Owned<IObject>&) { p_root->release(); }, 2, 1, false},
        {"shallow copy",
         [this](Node* p_root, Node*, Owned<IObject>& p_kept) {
             Node* copy = this->make();
             p_kept.reset(copy);
             copy->copy(p_root, 0);
         },
         5, 5, false},
        {"deep copy",
         [this](Node* p_root, Node*, Owned<IObject>& p_kept) {
             Node* copy = this->make();
             p_kept.reset(copy);
             copy->copy(p_root, 1);
         },
         8, 3, true},
        {"clone", [](Node* p_root, Node*, Owned<IObject>& p_kept) { p_kept.reset(p_root->clone()); }, 8, 3, true},
        {"copy from itself", [](Node* p_root, Node*, Owned<IObject>&) { p_root->copy(p_root, 1); }, 4, 3, true},
        {"shallow copy from a child", [](Node* p_root, Node* p_a, Owned<IObject>&) { p_root->copy(p_a, 0); }, 3, 1,
         false},
        {"deep copy from a wrapper",
         [this](Node* p_root, Node*, Owned<IObject>& p_kept) {
             Node* copy = this->make();
             p_kept.reset(copy);
             WTreeNodeHashMultiMapOfObjects<TypeParam>* wrapper =
                 makeWrapper<WTreeNodeHashMultiMapOfObjects<TypeParam>>();
             wrapper->copy(p_root, 1);
             copy->copyFromSameClass(wrapper);
             wrapper->release();
         },
         8, 3, true},
        {"copy from another key type",
         [](Node* p_root, Node*, Owned<IObject>& p_kept) {
             OtherNode* other = new OtherNode();
             p_kept.reset(other);
             p_root->copyFromSameClass(other);
             p_root->copy(static_cast<const IObject*>(other));
         },
         4, 3, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.m_name);
        {
            Owned<IObject> kept;
            Owned<Node> a(this->make());
            Node* root = this->make();
            {
                Node* g = this->make();
                Node* b = this->make();
                a->pushBack(key(1), g);
                root->pushBack(key(0), a.get());
                root->pushBack(key(2), b);
                g->release();
                b->release();
            }
            const bool destroys = std::string(row.m_name) == "destroy";
            row.m_run(root, a.get(), kept);
            EXPECT_EQ(this->live(), row.m_live);
            EXPECT_EQ(owners(a.get()), row.m_aOwners);
            if (!destroys) {
                EXPECT_EQ(this->parentOf(a.get()) == root, row.m_aLinkedToRoot);
                root->release();
            }
        }
        EXPECT_EQ(this->live(), 0);
    }
}

// A copy from a descendant that the node alone keeps alive: the source
// outlives the clearing and goes once the copy is made.
TYPED_TEST(TreeNodeHashMultiMapOfObjectsTest, CopyingFromADescendantHoldsItWhileClearing)
{
    typedef typename TestFixture::Node Node;
    Owned<Node> root(this->make());
    for (bool deep : {false, true}) {
        SCOPED_TRACE(deep);
        Node* only = this->make();
        Node* grandchild = this->make();
        Owned<Node> leaf(this->make());
        only->pushBack(this->key(1), grandchild);
        grandchild->pushBack(this->key(2), leaf.get());
        grandchild->release();
        root->pushBack(this->key(0), only);
        only->release();
        const int64_t live = this->live();
        root->copy(deep ? grandchild : only, deep);
        EXPECT_EQ(this->live(), live - 1);
        EXPECT_EQ(root->getNodes(this->key(0)), nullptr);
        if (deep) {
            Node* clone = root->getNode(this->key(2), 0);
            ASSERT_NE(clone, nullptr);
            EXPECT_NE(clone, leaf.get());
            EXPECT_EQ(this->parentOf(clone), root.get());
            EXPECT_EQ(owners(leaf.get()), 1u);
        } else {
            EXPECT_EQ(root->getNode(this->key(1), 0), grandchild);
            EXPECT_EQ(this->parentOf(grandchild), root.get());
            EXPECT_EQ(owners(leaf.get()), 3u);
        }
        root->clearNodes();
    }
}

// findNode looks in the node's index, then, when recursive, through every
// child of every key; getParent climbs one level per step.
TYPED_TEST(TreeNodeHashMultiMapOfObjectsTest, FindsDescendantsAndAncestors)
{
    typedef typename TestFixture::Node Node;
    Owned<Node> root(this->make()), a(this->make()), b(this->make()), g(this->make()), gg(this->make());
    root->pushBack(this->key(0), nullptr);
    root->pushBack(this->key(0), a.get());
    root->pushBack(this->key(0), b.get());
    b->pushBack(this->key(3), nullptr);
    b->pushBack(this->key(3), g.get());
    g->pushBack(this->key(4), gg.get());

    EXPECT_EQ(root->findNode(b->getGUID(), 0), b.get());
    EXPECT_EQ(root->findNode(g->getGUID(), 0), nullptr);
    EXPECT_EQ(root->findNode(g->getGUID(), 1), g.get());
    EXPECT_EQ(root->findNode(gg->getGUID(), 1), gg.get());
    EXPECT_EQ(root->findNode(root->getGUID(), 1), nullptr);
    EXPECT_EQ(b->findNode(a->getGUID(), 1), nullptr);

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
}

// A child pushed into a second node names that node; the first node's
// clearing leaves the link alone, the second's unlinks it, also through a
// wrapper.
TYPED_TEST(TreeNodeHashMultiMapOfObjectsTest, ClearingUnlinksOnlyChildrenLinkedHere)
{
    typedef typename TestFixture::Node Node;
    Owned<Node> first(this->make()), second(this->make()), a(this->make());
    first->pushBack(this->key(0), a.get());
    second->pushBack(this->key(5), a.get());
    EXPECT_EQ(this->parentOf(a.get()), second.get());
    first->clearNodes();
    EXPECT_EQ(this->parentOf(a.get()), second.get());
    EXPECT_EQ(owners(a.get()), 3u);
    second->clear();
    EXPECT_EQ(this->parentOf(a.get()), nullptr);
    EXPECT_EQ(owners(a.get()), 1u);

    WTreeNodeHashMultiMapOfObjects<TypeParam>* wrapper =
        makeWrapper<WTreeNodeHashMultiMapOfObjects<TypeParam>>();
    wrapper->pushBack(this->key(0), a.get());
    EXPECT_EQ(this->parentOf(a.get()), static_cast<Node*>(wrapper));
    wrapper->release();
    EXPECT_EQ(this->parentOf(a.get()), nullptr);
}

// The walks visit the children only when recursive, key by key; the object
// model's renewals and clearGUID refile the children under their new GUIDs.
// clear keeps the node's own GUID.
TYPED_TEST(TreeNodeHashMultiMapOfObjectsTest, GUIDWalksRefileTheChildren)
{
    typedef typename TestFixture::Node Node;
    Owned<Node> root(this->make()), a(this->make()), g(this->make()), b(this->make());
    root->pushBack(this->key(0), a.get());
    root->pushBack(this->key(0), nullptr);
    root->pushBack(this->key(0), b.get());
    a->pushBack(this->key(3), g.get());
    const std::vector<GUID_t> before = {root->getGUID(), a->getGUID(), g->getGUID(), b->getGUID()};

    List<GUID_t> guids;
    root->collectGUIDsWhereAvailable(0, guids);
    EXPECT_EQ(guids.getSize(), 1u);
    guids.clear();
    root->collectGUIDsWhereAvailable(1, guids);
    std::vector<GUID_t> collected;
    for (List<GUID_t>::iterator it = guids.begin(); it != guids.end(); ++it) {
        collected.push_back(*it);
    }
    ASSERT_EQ(collected.size(), 4u);
    for (size_t index = 0; index < 4; ++index) {
        EXPECT_TRUE(collected[index] == before[index]) << index;
    }

    const std::vector<Node*> descendants = {a.get(), g.get(), b.get()};
    std::vector<GUID_t> previous = {before[1], before[2], before[3]};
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
            EXPECT_EQ(root->findNode(fresh, 1), descendants[index]);
            EXPECT_EQ(root->findNode(previous[index], 1), nullptr);
            previous[index] = fresh;
        }
        EXPECT_EQ(root->findNode(a->getGUID(), 0), a.get());
        EXPECT_EQ(root->findNode(g->getGUID(), 0), nullptr);
    }
    const GUID_t kept = a->getGUID();
    root->clearGUID(0);
    EXPECT_EQ(root->findNode(kept, 0), a.get());
    EXPECT_EQ(owners(a.get()), 3u);
    EXPECT_EQ(owners(g.get()), 3u);

    a->clear();
    EXPECT_TRUE(a->getGUID() == kept);
    EXPECT_EQ(a->getNodes(), nullptr);
    EXPECT_EQ(this->parentOf(a.get()), nullptr);
    EXPECT_EQ(this->parentOf(g.get()), nullptr);
}

// Only "guid" is stored: a node with a parent and children comes back with
// its GUID alone, in every encoding.
TYPED_TEST(TreeNodeHashMultiMapOfObjectsTest, RoundTripsKeepOnlyTheGUID)
{
    typedef typename TestFixture::Node Node;
    Owned<Node> root(this->make()), node(new TreeNodeHashMultiMapOfObjects<TypeParam>()), child(this->make());
    root->pushBack(this->key(0), node.get());
    node->pushBack(this->key(1), child.get());
    for (const char* format : {"raw", "vbf", "xml", "json"}) {
        SCOPED_TRACE(format);
        Array<unsigned char> data;
        ASSERT_EQ(vek_saveToData(node.get(), data, String(format), 1, String()), 1);
        Owned<IObject> loaded(vek_loadFromData(data, String(format), String()));
        ASSERT_NE(loaded.get(), nullptr);
        Node* copy = dynamic_cast<Node*>(loaded.get());
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(loaded->getClassName().getData(), treeClassName<TypeParam>());
        EXPECT_TRUE(loaded->getGUID() == node->getGUID());
        EXPECT_EQ(copy->getNodes(), nullptr);
        EXPECT_EQ(copy->getParent(1), nullptr);
    }
    EXPECT_EQ(node->getNode(this->key(1), 0), child.get());
}

// Nodes of several key types as entries of an array come back as the same
// class and key type, with their GUIDs and without children.
TEST(TreeNodeHashMultiMapOfObjectsStorageTest, NodesInAnArrayComeBackAsTheirKeyType)
{
    CoreSetup setup(true);
    Owned<IArrayOfObjects> array(vek_createObject<IArrayOfObjects>());
    ASSERT_NE(array.get(), nullptr);
    TreeNodeHashMultiMapOfObjects<int>* parent = new TreeNodeHashMultiMapOfObjects<int>();
    Owned<TreeNodeHashMultiMapOfObjects<int>> child(new TreeNodeHashMultiMapOfObjects<int>());
    parent->pushBack(7, child.get());
    const std::vector<IObject*> nodes = {parent, new TreeNodeHashMultiMapOfObjects<double>(),
                                         new TreeNodeHashMultiMapOfObjects<WrappedString>(),
                                         new TreeNodeHashMultiMapOfObjects<String*>()};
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
        ITreeNodeHashMultiMapOfObjects<int>* first = dynamic_cast<ITreeNodeHashMultiMapOfObjects<int>*>(copy->get(0));
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->getNodes(), nullptr);
    }
    EXPECT_EQ(parent->getNode(7, 0), child.get());
}

// ---------------------------------------------------------------------------
// Broken preconditions end the process with exit status 1; with gcc the line
// carries the full signature.

TEST(TreeNodeHashMultiMapOfObjectsDeathTest, BrokenPreconditionsEndTheProcess)
{
    typedef TreeNodeHashMultiMapOfObjects<long> Node;
    struct Case {
        const char* m_name;
        bool m_initializeCore;
        std::function<void()> m_scenario;
        std::string m_signature;
        const char* m_condition;
    };
    const std::vector<Case> cases = {
        // The index is made on the first push, also of a null child.
        {"pushBack of a null child without an index", true,
         [] {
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
             setIndexFactory(&createNoIndex);
             node.clearGUID(1);
         },
         "void vek::TreeNodeHashMultiMapOfObjects<K>::clearGUID(bool_t) [with K = long int; bool_t = unsigned char]",
         "m_guidNodes != NULL"},
        {"GUIDs replaced without an index", true,
         [] {
             Node node;
             node.pushBack(1, nullptr);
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
    };
    for (const Case& test : cases) {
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

}  // namespace test_tree_node_hash_multi_map_of_objects
