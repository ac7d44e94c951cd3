#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "vek_common/collections/vek_i_array_of_objects.h"
#include "vek_common/collections/vek_i_tree_node_sorted_map_of_objects.h"
#include "vek_common/collections/vek_w_tree_node_sorted_map_of_objects.h"
#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/containers/vek_hash_multi_set.h"
#include "vek_common/containers/vek_list.h"
#include "vek_common/guids/vek_class_guids_core.h"
#include "vek_common/object/vek_object_creation.h"
#include "vek_common/serialization/vek_object_files.h"
#include "vek_common/text/vek_string.h"
#include "vek_core/collections/vek_test_counted_object.h"
#include "vek_core/collections/vek_test_object_map_keys.h"
#include "vek_core/collections/vek_test_tree_node_kinds.h"
#include "vek_core/collections/vek_tree_node_sorted_map_of_objects.h"
#include "vek_core/object/vek_test_wrappers.h"
#include "vek_core/vek_test_core_setup.h"
#include "vek_test_owned.h"

namespace test_tree_node_sorted_map_of_objects {

using namespace vek;
using namespace vek_test;

template <typename K>
std::string treeClassName()
{
    return objectMapClassName<K>("TreeNodeSortedMapOfObjects");
}

// ---------------------------------------------------------------------------
// Identity, over the eleven key types.

template <typename K>
class TreeNodeSortedMapOfObjectsIdentityTest : public testing::Test {};

typedef testing::Types<int, long, unsigned int, unsigned long, float, double, String, WrappedString, unsigned char*,
                       String*, IObject*>
    AllKeyTypes;
TYPED_TEST_SUITE(TreeNodeSortedMapOfObjectsIdentityTest, AllKeyTypes);

TYPED_TEST(TreeNodeSortedMapOfObjectsIdentityTest, NamesItsKeyTypeAndIsMadeByEveryFactory)
{
    typedef KeyCase<TypeParam> Case;
    typedef TreeNodeSortedMapOfObjects<TypeParam> Implementation;
    typedef ITreeNodeSortedMapOfObjects<TypeParam> Node;
    const std::string className = treeClassName<TypeParam>();

    testing::internal::CaptureStdout();
    EXPECT_EQ(vek_createObject<Node>(), nullptr);
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_NE(output.find(std::string("cannot create object from name TreeNodeSortedMapOfObjects_") + Case::c_typeName +
                          "_. Return NULL"),
              std::string::npos)
        << output;
    CoreSetup setup(true);
    Owned<IObject> byName(vek_createObjectFromName(String(className.c_str())));
    Owned<IObject> byGUID(
        vek_createObjectFromGUIDAndTypeName(VEK_TREE_NODE_SORTED_MAP_OF_OBJECTS_CLASS_GUID, String(Case::c_typeName)));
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
        EXPECT_TRUE(object->getClassGUID() == ITreeNodeSortedMapOfObjects<int>::getClassGUIDStatic());
        EXPECT_TRUE(object->findClassGUID(VEK_TREE_NODE_SORTED_MAP_OF_OBJECTS_CLASS_GUID));
        EXPECT_FALSE(object->findClassGUID(VEK_SORTED_MAP_OF_OBJECTS_CLASS_GUID));
        EXPECT_FALSE(object->findClassGUID(VEK_TREE_NODE_HASH_MAP_OF_OBJECTS_CLASS_GUID));
        EXPECT_EQ(object->queryInterface(Node::getClassGUIDStatic()), dynamic_cast<Node*>(object));
        EXPECT_EQ(object->getReferenceCount(), 0u);
    }
    Implementation* node = dynamic_cast<Implementation*>(bySlot.get());
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getReserved()->m_object, node);
    EXPECT_EQ(node->getNodes(), nullptr);
    EXPECT_EQ(node->getNode(Case::make(0)), nullptr);
    EXPECT_EQ(node->getParent(1), nullptr);
    node->clearNodes();
    EXPECT_EQ(node->getNodes(), nullptr);
}

// A child of another kind among the children stops clearNodes, with the
// signature of the key type.
TYPED_TEST(TreeNodeSortedMapOfObjectsIdentityTest, AChildOfAnotherKindEndsTheProcessAtClearing)
{
    typedef KeyCase<TypeParam> Case;
    const std::string pattern = assertionPattern(
        std::string("void vek::TreeNodeSortedMapOfObjects<K>::clearNodes() [with K = ") + Case::c_spelling + "]",
        "it->m_second->findClassGUID(ITreeNodeSortedMapOfObjects<K>::getClassGUIDStatic())");
    EXPECT_EXIT(
        {
            dup2(2, 1);
            CoreSetup setup(true, false);
            TreeNodeSortedMapOfObjects<TypeParam> node;
            node.insert(Case::make(0), nullptr);
            node.getNodes()->insert(Case::make(1), new TestCounted(1), nullptr);
            node.clearNodes();
        },
        testing::ExitedWithCode(1), pattern);
}

// ---------------------------------------------------------------------------
// Tree behaviour, over a few key types.

template <typename K>
class TreeNodeSortedMapOfObjectsTest : public testing::Test {
protected:
    typedef ITreeNodeSortedMapOfObjects<K> Node;
    typedef CountedTreeNode<TreeNodeSortedMapOfObjects<K>> Counted;
    typedef KeyCase<K> Case;

    TreeNodeSortedMapOfObjectsTest() : m_setup(true), m_liveBefore(Counted::live()) {}
    ~TreeNodeSortedMapOfObjectsTest() override { EXPECT_EQ(Counted::live(), m_liveBefore); }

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
    // The children in key order.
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

    CoreSetup m_setup;
    int64_t m_liveBefore;
};

typedef testing::Types<int, double, String, IObject*> SomeKeyTypes;
TYPED_TEST_SUITE(TreeNodeSortedMapOfObjectsTest, SomeKeyTypes);

// What each tree operation leaves alive and how many owners a child keeps.
// Every row starts from root {k0: a {k1: g}, k2: b}, the test holding root
// and a; b and g are held by the tree alone.
TYPED_TEST(TreeNodeSortedMapOfObjectsTest, OperationsKeepExactCounts)
{
    typedef typename TestFixture::Node Node;
    typedef TreeNodeSortedMapOfObjects<OtherKey<TypeParam>> OtherNode;
    struct Row {
        const char* m_name;
        std::function<void(Node* p_root, Node* p_a, Owned<IObject>& p_kept)> m_run;
        int64_t m_live;       // counted nodes alive after the row
        uint32_t m_aOwners;   // owners of a, the test included
        bool m_aLinkedToRoot; // whether a still names root as its parent
    };
    auto key = [this](int p_index) { return this->key(p_index); };
    const std::vector<Row> rows = {
        {"insert", [](Node*, Node*, Owned<IObject>&) {}, 4, 2, true},
        {"insert over a", [&](Node* p_root, Node*, Owned<IObject>&) { p_root->insert(key(0), nullptr); }, 4, 1, false},
        {"insert over b, with a kept under another key",
         [&](Node* p_root, Node* p_a, Owned<IObject>&) { p_root->insert(key(2), p_a); }, 3, 3, true},
        {"insert of a over itself", [&](Node* p_root, Node* p_a, Owned<IObject>&) { p_root->insert(key(0), p_a); },
         4, 2, true},
        {"insert over a, with a kept under another key",
         [&](Node* p_root, Node* p_a, Owned<IObject>&) {
             p_root->insert(key(3), p_a);
             p_root->insert(key(0), nullptr);
         },
         4, 2, true},
        {"insert over a, a linked elsewhere",
         [&](Node* p_root, Node* p_a, Owned<IObject>& p_kept) {
             Node* other = this->make();
             p_kept.reset(other);
             other->insert(key(5), p_a);
             p_root->insert(key(0), nullptr);
         },
         5, 2, false},
        {"clearNodes", [](Node* p_root, Node*, Owned<IObject>&) { p_root->clearNodes(); }, 3, 1, false},
        {"clear", [](Node* p_root, Node*, Owned<IObject>&) { p_root->clear(); }, 3, 1, false},
        {"destroy", [](Node* p_root, Node*, Owned<IObject>&) { p_root->release(); }, 2, 1, false},
        {"shallow copy",
         [this](Node* p_root, Node*, Owned<IObject>& p_kept) {
             Node* copy = this->make();
             p_kept.reset(copy);
             copy->copy(p_root, 0);
         },
         5, 3, false},
        {"deep copy",
         [this](Node* p_root, Node*, Owned<IObject>& p_kept) {
             Node* copy = this->make();
             p_kept.reset(copy);
             copy->copy(p_root, 1);
         },
         8, 2, true},
        {"clone", [](Node* p_root, Node*, Owned<IObject>& p_kept) { p_kept.reset(p_root->clone()); }, 8, 2, true},
        {"copy from itself", [](Node* p_root, Node*, Owned<IObject>&) { p_root->copy(p_root, 1); }, 4, 2, true},
        {"shallow copy from a child", [](Node* p_root, Node* p_a, Owned<IObject>&) { p_root->copy(p_a, 0); }, 3, 1,
         false},
        {"deep copy from a wrapper",
         [this](Node* p_root, Node*, Owned<IObject>& p_kept) {
             Node* copy = this->make();
             p_kept.reset(copy);
             WTreeNodeSortedMapOfObjects<TypeParam>* wrapper =
                 makeWrapper<WTreeNodeSortedMapOfObjects<TypeParam>>();
             wrapper->copy(p_root, 1);
             copy->copyFromSameClass(wrapper);
             wrapper->release();
         },
         8, 2, true},
        {"copy from another key type",
         [](Node* p_root, Node*, Owned<IObject>& p_kept) {
             OtherNode* other = new OtherNode();
             p_kept.reset(other);
             p_root->copyFromSameClass(other);
             p_root->copy(static_cast<const IObject*>(other));
         },
         4, 2, true},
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
                EXPECT_EQ(a->insert(key(1), g), 1);
                EXPECT_EQ(root->insert(key(0), a.get()), 1);
                EXPECT_EQ(root->insert(key(2), b), 1);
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
TYPED_TEST(TreeNodeSortedMapOfObjectsTest, RefusesNaNKeys)
{
    if constexpr (std::is_floating_point<TypeParam>::value) {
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
    } else {
        GTEST_SKIP() << "no NaN for this key type";
    }
}

// getParent climbs one level per step and adds a reference; clearing a
// first parent leaves the link naming a second one.
TYPED_TEST(TreeNodeSortedMapOfObjectsTest, FindsAncestorsAndUnlinksOnlyChildrenLinkedHere)
{
    typedef typename TestFixture::Node Node;
    Owned<Node> root(this->make()), b(this->make()), g(this->make()), gg(this->make());
    root->insert(this->key(2), b.get());
    b->insert(this->key(3), g.get());
    g->insert(this->key(4), gg.get());
    struct Step {
        uint32_t m_level;
        Node* m_expected;
    };
    for (const Step& step : {Step{0, nullptr}, Step{1, g.get()}, Step{2, b.get()}, Step{3, root.get()},
                             Step{4, nullptr}}) {
        SCOPED_TRACE(step.m_level);
        const uint32_t before = step.m_expected != nullptr ? owners(step.m_expected) : 0;
        Node* parent = gg->getParent(step.m_level);
        EXPECT_EQ(parent, step.m_expected);
        if (parent != nullptr) {
            EXPECT_EQ(owners(parent), before + 1);
            parent->release();
        }
    }

    Owned<Node> first(this->make()), second(this->make()), a(this->make());
    first->insert(this->key(0), a.get());
    second->insert(this->key(5), a.get());
    first->clearNodes();
    EXPECT_EQ(first->getNodes(), nullptr);
    EXPECT_EQ(this->parentOf(a.get()), second.get());
    second->clear();
    EXPECT_EQ(this->parentOf(a.get()), nullptr);
    EXPECT_EQ(owners(a.get()), 1u);
}

// The walks visit the children only when recursive, in key order, never the
// keys; the children stay under their keys through the renewals.
TYPED_TEST(TreeNodeSortedMapOfObjectsTest, GUIDWalksVisitChildrenInKeyOrder)
{
    typedef typename TestFixture::Node Node;
    Owned<Node> root(this->make()), a(this->make()), g(this->make()), b(this->make());
    root->insert(this->key(2), b.get());
    root->insert(this->key(1), nullptr);
    root->insert(this->key(0), a.get());
    a->insert(this->key(3), g.get());
    std::vector<GUID_t> expected = {root->getGUID()};
    for (IObject* child : this->children(root.get())) {
        if (child != nullptr) {
            expected.push_back(child->getGUID());
            if (child == a.get()) {
                expected.push_back(g->getGUID());
            }
        }
    }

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
    for (int renewal = 0; renewal < 2; ++renewal) {
        SCOPED_TRACE(renewal);
        if (renewal == 0) {
            root->regenerateGUIDs(1);
        } else {
            root->renumberGUIDs(1);
        }
        for (size_t index = 0; index < descendants.size(); ++index) {
            EXPECT_FALSE(descendants[index]->getGUID() == previous[index]);
            previous[index] = descendants[index]->getGUID();
        }
        EXPECT_EQ(root->getNode(this->key(0)), a.get());
        EXPECT_EQ(a->getNode(this->key(3)), g.get());
    }
    // A cleared GUID is made afresh when next asked for.
    const GUID_t rootGUID = root->getGUID();
    root->clearGUID(0);
    EXPECT_FALSE(root->getGUID() == rootGUID);
    EXPECT_TRUE(a->getGUID() == previous[0]);
    root->clearGUID(1);
    for (size_t index = 0; index < descendants.size(); ++index) {
        EXPECT_FALSE(descendants[index]->getGUID() == previous[index]);
    }
    EXPECT_EQ(root->getNode(this->key(2)), b.get());
    EXPECT_EQ(owners(a.get()), 2u);
}

// Only "guid" is stored: a node with a parent and children comes back with
// its GUID alone, in every encoding.
TYPED_TEST(TreeNodeSortedMapOfObjectsTest, RoundTripsKeepOnlyTheGUID)
{
    typedef typename TestFixture::Node Node;
    Owned<Node> root(this->make()), node(new TreeNodeSortedMapOfObjects<TypeParam>()), child(this->make());
    root->insert(this->key(0), node.get());
    node->insert(this->key(1), child.get());
    node->getGUID();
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
    EXPECT_EQ(node->getNode(this->key(1)), child.get());
}

// Nodes of several key types as entries of an array come back as the same
// class and key type, with their GUIDs and without children.
TEST(TreeNodeSortedMapOfObjectsStorageTest, NodesInAnArrayComeBackAsTheirKeyType)
{
    CoreSetup setup(true);
    Owned<IArrayOfObjects> array(vek_createObject<IArrayOfObjects>());
    ASSERT_NE(array.get(), nullptr);
    TreeNodeSortedMapOfObjects<int>* parent = new TreeNodeSortedMapOfObjects<int>();
    Owned<TreeNodeSortedMapOfObjects<int>> child(new TreeNodeSortedMapOfObjects<int>());
    parent->insert(7, child.get());
    const std::vector<IObject*> nodes = {parent, new TreeNodeSortedMapOfObjects<String>(),
                                         new TreeNodeSortedMapOfObjects<double>(),
                                         new TreeNodeSortedMapOfObjects<IObject*>()};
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
        ITreeNodeSortedMapOfObjects<int>* first = dynamic_cast<ITreeNodeSortedMapOfObjects<int>*>(copy->get(0));
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->getNodes(), nullptr);
    }
    EXPECT_EQ(parent->getNode(7), child.get());
}

// ---------------------------------------------------------------------------
// Broken preconditions end the process with exit status 1; with gcc the line
// carries the full signature.

TEST(TreeNodeSortedMapOfObjectsDeathTest, BrokenPreconditionsEndTheProcess)
{
    typedef TreeNodeSortedMapOfObjects<long> Node;
    struct Case {
        const char* m_name;
        std::function<void()> m_scenario;
        std::string m_signature;
        const char* m_condition;
    };
    const std::vector<Case> cases = {
        {"copy from null", [] { Node().copy(nullptr, 0); },
         "void vek::TreeNodeSortedMapOfObjects<K>::copy_Backwards(const vek::ITreeNodeSortedMapOfObjects<K>*, "
         "bool_t) [with K = long int; bool_t = unsigned char]",
         "p_src != NULL"},
        {"private part without owner", [] { TreeNodeSortedMapOfObjectsCoreReserved<long> reserved(nullptr); },
         "vek::TreeNodeSortedMapOfObjectsReserved<K>::TreeNodeSortedMapOfObjectsReserved("
         "vek::TreeNodeSortedMapOfObjects<K>*) [with K = long int]",
         "m_object != NULL"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.m_name);
        const std::string expected = assertionPattern(test.m_signature, test.m_condition);
        EXPECT_EXIT(
            {
                dup2(2, 1);
                CoreSetup setup(false, false);
                test.m_scenario();
            },
            testing::ExitedWithCode(1), expected);
    }
}

}  // namespace test_tree_node_sorted_map_of_objects
