/*
 * Runs the same typed tests over the array-backed and the list-backed tree node, then a table of
 * death tests over both. The typed tests build small trees with pushBack and read the result from
 * several sides: the child container, the parent link a child reports, the lookup by GUID and the
 * reference counts. Those sides are separate state that adding, clearing, copying and GUID changes
 * have to keep in step. getParent hands out a reference that the caller must release, while a node
 * from findNode is used without one. The death tests break a precondition inside a child process,
 * so the damaged state and a swapped index factory end with it.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <vector>

#include "vek_common/collections/vek_i_tree_node_array_of_objects.h"
#include "vek_common/collections/vek_i_tree_node_list_of_objects.h"
#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/containers/vek_list.h"
#include "vek_common/object/vek_object_creation.h"
#include "vek_common/serialization/vek_object_files.h"
#include "vek_common/text/vek_string.h"
#include "vek_core/collections/vek_hash_map_of_objects.h"
#include "vek_core/collections/vek_test_guid_index_factory.h"
#include "vek_core/collections/vek_test_tree_node_kinds.h"
#include "vek_core/vek_test_core_setup.h"
#include "vek_core/collections/vek_test_counted_object.h"
#include "vek_test_owned.h"

namespace test_tree_nodes_of_objects {

using namespace vek;
using namespace vek_test;

// The fixture's members depend on Kind, so the test bodies have to reach make(), live() and
// parentOf() through this->.
template <class Kind>
class TreeNodesTest : public TreeNodeFixture<Kind> {};

// Test bodies are compiled once per kind and may use just what both node interfaces offer.
// Whatever differs goes through TypeParam, such as children() or c_shallowCopyRelinks.
typedef testing::Types<TreeArrayKind, TreeListKind> Kinds;
TYPED_TEST_SUITE(TreeNodesTest, Kinds);

// The first child creates both containers; each non-null child gets two
// references and the node as its parent. A null child is an entry only, and
// a second child under a filed GUID stays a child without an index entry.
TYPED_TEST(TreeNodesTest, AddingLinksAndFilesEachChild)
{
    typedef typename TypeParam::Node Node;
    Owned<Node> root(this->make()), a(this->make()), twin(this->make());
    EXPECT_EQ(root->getNodes(), nullptr);
    // Neither container exists yet, so the recursive lookup has to cope with a node that has no
    // index and no children.
    EXPECT_EQ(root->findNode(a->getGUID(), 1), nullptr);

    EXPECT_EQ(root->pushBack(a.get()), 1);
    EXPECT_NE(root->getNodes(), nullptr);
    // Three owners: the test's own hold, the entry in the child container and the entry in the
    // GUID index.
    EXPECT_EQ(owners(a.get()), 3u);
    // The child's link to its parent is not counted. If it were, parent and child would keep each
    // other alive.
    EXPECT_EQ(owners(root.get()), 1u);
    Node* parent = a->getParent(1);
    EXPECT_EQ(parent, root.get());
    // getParent has added one, so 1 becomes 2 until the release below gives it back.
    EXPECT_EQ(owners(root.get()), 2u);
    parent->release();

    EXPECT_EQ(root->pushBack(nullptr), 1);
    HashMap<GUID_t, GUID_t> sameGUID;
    // twin takes over a's GUID before it is added, so that pushBack meets a GUID the index already
    // holds.
    sameGUID.insert(twin->getGUID(), a->getGUID());
    twin->replaceGUIDsWhereAvailable(0, sameGUID);
    EXPECT_EQ(root->pushBack(twin.get()), 1);
    EXPECT_EQ(TypeParam::children(root.get()), (std::vector<IObject*>{a.get(), nullptr, twin.get()}));
    // One less than a had: the test and the container hold twin, the index does not.
    EXPECT_EQ(owners(twin.get()), 2u);
    EXPECT_EQ(this->parentOf(twin.get()), root.get());
    // The index still answers with the child filed first; twin has not displaced it.
    EXPECT_EQ(root->findNode(a->getGUID(), 0), a.get());

    // A null first child creates the index as well.
    Owned<Node> empty(this->make());
    empty->pushBack(nullptr);
    EXPECT_EQ(TypeParam::children(empty.get()), (std::vector<IObject*>{nullptr}));
    EXPECT_EQ(empty->findNode(a->getGUID(), 1), nullptr);
}

// Ancestors by level, with one reference added; lookups by GUID, directly
// or through the children.
TYPED_TEST(TreeNodesTest, ParentsAndLookups)
{
    typedef typename TypeParam::Node Node;
    Owned<Node> root(this->make()), child(this->make()), grandchild(this->make()), other(this->make());
    // The null entry and the childless node stand before child, so a lookup through the children
    // must get past both.
    root->pushBack(nullptr);
    root->pushBack(other.get());
    root->pushBack(child.get());
    child->pushBack(grandchild.get());

    // Level 0 is not the node itself but null. Counting up from grandchild, 1 is child, 2 is root
    // and 3 runs past the top, which gives null as well.
    EXPECT_EQ(grandchild->getParent(0), nullptr);
    EXPECT_EQ(root->getParent(1), nullptr);
    EXPECT_EQ(grandchild->getParent(3), nullptr);
    Node* top = grandchild->getParent(2);
    EXPECT_EQ(top, root.get());
    EXPECT_EQ(owners(root.get()), 2u);
    top->release();
    // The climb to level 2 went through child. Its count of 3, for test, container and index,
    // shows that no reference was left on the way.
    EXPECT_EQ(owners(child.get()), 3u);

    const GUID_t guid = grandchild->getGUID();
    // With 0 the lookup stops at root's own index, and grandchild is filed with child, not with
    // root.
    EXPECT_EQ(root->findNode(guid, 0), nullptr);
    EXPECT_EQ(root->findNode(guid, 1), grandchild.get());
    EXPECT_EQ(root->findNode(child->getGUID(), 0), child.get());
    // A node is not among its own descendants, so it does not find itself.
    EXPECT_EQ(root->findNode(root->getGUID(), 1), nullptr);
    EXPECT_EQ(owners(grandchild.get()), 3u);
}

// clearNodes and the node's destruction unlink the children that name it
// and drop both references; a child added to another node since keeps its
// link. Clearing a child unlinks it on its own side only.
TYPED_TEST(TreeNodesTest, LeavingUnlinksOnlyTheNodesOwnChildren)
{
    typedef typename TypeParam::Node Node;
    Owned<Node> root(this->make()), a(this->make()), b(this->make()), other(this->make());
    root->pushBack(a.get());
    root->pushBack(b.get());
    // b now sits in both nodes with five owners, and its single parent link names the later one,
    // other.
    other->pushBack(b.get());
    root->clearNodes();
    EXPECT_EQ(root->getNodes(), nullptr);
    EXPECT_EQ(root->findNode(a->getGUID(), 1), nullptr);
    EXPECT_EQ(this->parentOf(a.get()), nullptr);
    EXPECT_EQ(this->parentOf(b.get()), other.get());
    // a falls from 3 to 1. b falls from 5 to 3, since other's container and index still hold it.
    EXPECT_EQ(owners(a.get()), 1u);
    EXPECT_EQ(owners(b.get()), 3u);

    // Destroyed with a child still in it, the node leaves no link behind.
    Owned<Node> parent(this->make());
    parent->pushBack(a.get());
    // This gives up the last reference to parent, so its destructor runs while a is still filed in
    // it.
    parent.reset(nullptr);
    EXPECT_EQ(this->parentOf(a.get()), nullptr);
    EXPECT_EQ(owners(a.get()), 1u);

    root->pushBack(a.get());
    a->clear();
    EXPECT_EQ(this->parentOf(a.get()), nullptr);
    // After the child's own clear() the two sides disagree: a names no parent, yet root still
    // lists it and finds it by GUID.
    EXPECT_EQ(TypeParam::children(root.get()), (std::vector<IObject*>{a.get()}));
    EXPECT_EQ(root->findNode(a->getGUID(), 0), a.get());
    // A cleared node loses its own children too.
    other->clear();
    EXPECT_EQ(other->getNodes(), nullptr);
    EXPECT_EQ(this->parentOf(b.get()), nullptr);
}

// A wrapped node's children name the wrapper; the wrapper's end unlinks
// them as well.
TYPED_TEST(TreeNodesTest, AWrapperIsTheParentItsChildrenName)
{
    typedef typename TypeParam::Node Node;
    Owned<Node> child(this->make());
    Owned<Node> wrapper(TypeParam::makeWrapper());
    wrapper->pushBack(child.get());
    // The link has to carry the address of the object the caller holds, not that of a node behind
    // it.
    EXPECT_EQ(this->parentOf(child.get()), wrapper.get());
    EXPECT_EQ(wrapper->findNode(child->getGUID(), 0), child.get());
    wrapper.reset(nullptr);
    EXPECT_EQ(this->parentOf(child.get()), nullptr);
    EXPECT_EQ(owners(child.get()), 1u);
}

// Deep copies clone every level and parent the clones to the copy; shallow
// copies share the children (the list kind relinks them to the copy, the
// array kind leaves their link). A copy from the node itself changes
// nothing; a source only the destination held survives the clearing.
TYPED_TEST(TreeNodesTest, CopiesAndClones)
{
    typedef typename TypeParam::Node Node;
    Owned<Node> root(this->make()), a(this->make()), g(this->make());
    root->pushBack(a.get());
    root->pushBack(nullptr);
    a->pushBack(g.get());
    // Settles root's GUID before the clone is taken, as the two are compared below.
    root->getGUID();
    const int64_t live = this->live();

    Owned<IObject> cloned(root->clone());
    Node* clone = dynamic_cast<Node*>(cloned.get());
    ASSERT_NE(clone, nullptr);
    // Three new nodes, for root, a and g. The null entry is copied as null and adds nothing.
    EXPECT_EQ(this->live(), live + 3);
    EXPECT_TRUE(clone->getGUID() == root->getGUID());
    EXPECT_EQ(this->parentOf(clone), nullptr);
    const std::vector<IObject*> children = TypeParam::children(clone);
    ASSERT_EQ(children.size(), 2u);
    EXPECT_EQ(children[1], nullptr);
    Node* a2 = dynamic_cast<Node*>(children[0]);
    ASSERT_NE(a2, nullptr);
    EXPECT_NE(a2, a.get());
    EXPECT_TRUE(a2->getGUID() == a->getGUID());
    // Two owners, the clone's container and its index; the test holds no reference to a2.
    EXPECT_EQ(owners(a2), 2u);
    EXPECT_EQ(this->parentOf(a2), clone);
    EXPECT_EQ(clone->findNode(a->getGUID(), 0), a2);
    Node* g2 = clone->findNode(g->getGUID(), 1);
    ASSERT_NE(g2, nullptr);
    EXPECT_NE(g2, g.get());
    EXPECT_EQ(this->parentOf(g2), a2);
    EXPECT_EQ(this->parentOf(a.get()), root.get());
    // The deep copy has not touched the original child: still three owners and still root's.
    EXPECT_EQ(owners(a.get()), 3u);

    Owned<Node> shallow(this->make()), x(this->make());
    // x gives the copy something to replace; its count back at 1 below shows that the old content
    // was let go.
    shallow->pushBack(x.get());
    shallow->copy(root.get(), 0);
    EXPECT_EQ(TypeParam::children(shallow.get()), TypeParam::children(root.get()));
    // Five owners: the test, then container and index of root, then container and index of
    // shallow.
    EXPECT_EQ(owners(a.get()), 5u);
    EXPECT_EQ(owners(x.get()), 1u);
    EXPECT_EQ(this->parentOf(x.get()), nullptr);
    EXPECT_EQ(this->parentOf(a.get()), TypeParam::c_shallowCopyRelinks ? shallow.get() : root.get());
    EXPECT_EQ(shallow->findNode(g->getGUID(), 1), g.get());

    // Copying clears the destination first, so a self copy that went ahead would lose the children
    // it is about to read. Both entry points are tried.
    root->copy(root.get(), 1);
    root->copyFromSameClass(root.get());
    EXPECT_EQ(TypeParam::children(root.get()), (std::vector<IObject*>{a.get(), nullptr}));
    EXPECT_EQ(owners(a.get()), 5u);

    // The source is a child held by this node alone.
    Owned<Node> holder(this->make());
    // After the release below, inner lives just by holder's container and index. Clearing holder
    // would destroy the source in mid-copy unless the copy keeps it alive.
    Node* inner = this->make();
    holder->pushBack(inner);
    inner->pushBack(x.get());
    inner->release();
    holder->copy(inner, 1);
    ASSERT_EQ(TypeParam::children(holder.get()).size(), 1u);
    // The deep copy holds a clone of x. x itself is back at one owner, which shows that inner was
    // destroyed once the copy was done.
    EXPECT_NE(TypeParam::children(holder.get())[0], x.get());
    EXPECT_EQ(owners(x.get()), 1u);

    // copyFromSameClass copies deep: a drops from 5 to 3 because shallow lets its shared child go,
    // and g's GUID now leads to another object.
    shallow->copyFromSameClass(root.get());
    EXPECT_EQ(owners(a.get()), 3u);
    EXPECT_NE(shallow->findNode(g->getGUID(), 1), nullptr);
    EXPECT_NE(shallow->findNode(g->getGUID(), 1), g.get());
}

// Clearing or replacing GUIDs through the tree refiles the children under
// their new GUIDs; the walks visit the children only when recursive.
TYPED_TEST(TreeNodesTest, GUIDWalksRefileTheChildren)
{
    typedef typename TypeParam::Node Node;
    Owned<Node> root(this->make()), a(this->make()), g(this->make()), b(this->make());
    root->pushBack(a.get());
    root->pushBack(nullptr);
    root->pushBack(b.get());
    a->pushBack(g.get());
    // The order matters: the recursive walk reports a node before its children and finishes one
    // branch before the next, so g comes ahead of b. The null entry adds no GUID.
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

    HashMap<GUID_t, GUID_t> map;
    GUID_t newA{}, newG{};
    newA.m_bytes[0] = 0xA1;
    newG.m_bytes[0] = 0x61;
    // b's GUID is left out of the map, so b must stay filed under the old one.
    map.insert(before[1], newA);
    map.insert(before[2], newG);
    root->replaceGUIDsWhereAvailable(1, map);
    EXPECT_EQ(root->findNode(newA, 0), a.get());
    // g is filed in a's index, so this shows that the refiling reached the second level.
    EXPECT_EQ(root->findNode(newG, 1), g.get());
    EXPECT_EQ(root->findNode(before[1], 1), nullptr);
    EXPECT_EQ(root->findNode(before[2], 1), nullptr);
    EXPECT_EQ(root->findNode(before[3], 0), b.get());

    root->clearGUID(1);
    for (Node* node : {a.get(), g.get(), b.get()}) {
        // A cleared node answers with a new GUID, and the index must already know the child by it;
        // otherwise the lookup below would miss.
        const GUID_t fresh = node->getGUID();
        EXPECT_FALSE(fresh == newA || fresh == newG || fresh == before[3]);
        EXPECT_EQ(root->findNode(fresh, 1), node);
    }
    EXPECT_EQ(root->findNode(newA, 1), nullptr);
    EXPECT_FALSE(root->getGUID() == before[0]);
    // Without recursion only the node's own GUID goes.
    const GUID_t kept = a->getGUID();
    root->clearGUID(0);
    EXPECT_EQ(root->findNode(kept, 0), a.get());
}

// An object made by class name, by class GUID or by type must come out the same. A reference count
// of 0 here goes with one owner, so getReferenceCount reads one lower than the number of holders.
TYPED_TEST(TreeNodesTest, CreationAndIdentity)
{
    typedef typename TypeParam::Node Node;
    const GUID_t& classGUID = Node::getClassGUIDStatic();
    // The sibling kind serves as the counterexample: findClassGUID must say no to it, however
    // alike the two interfaces are.
    const GUID_t& otherKind = std::is_same<Node, ITreeNodeArrayOfObjects>::value
                                  ? ITreeNodeListOfObjects::getClassGUIDStatic()
                                  : ITreeNodeArrayOfObjects::getClassGUIDStatic();
    Owned<IObject> byName(vek_createObjectFromName(String(TypeParam::c_className)));
    Owned<IObject> byGUID(vek_createObjectFromGUIDAndTypeName(classGUID, String()));
    Owned<Node> bySlot(vek_createObject<Node>());
    for (IObject* object : {byName.get(), byGUID.get(), static_cast<IObject*>(bySlot.get())}) {
        ASSERT_NE(object, nullptr);
        EXPECT_STREQ(object->getClassName().getData(), TypeParam::c_className);
        EXPECT_TRUE(object->getClassGUID() == classGUID);
        EXPECT_TRUE(object->findClassGUID(classGUID));
        EXPECT_FALSE(object->findClassGUID(otherKind));
        EXPECT_EQ(object->queryInterface(classGUID), dynamic_cast<Node*>(object));
        EXPECT_EQ(object->getReferenceCount(), 0u);
        EXPECT_EQ(object->getTypeName().getLength(), 0u);
    }
    typedef typename TypeParam::Implementation Implementation;
    Implementation* node = dynamic_cast<Implementation*>(bySlot.get());
    ASSERT_NE(node, nullptr);
    // The reserved part must point back at the implementation that contains it.
    EXPECT_EQ(node->getReserved()->m_object, node);
}

// The violated preconditions, each in both kinds, end the process with the
// condition and the function's signature.
TEST(TreeNodesDeathTest, BrokenPreconditionsEndTheProcess)
{
    // A plain function pointer will do because no scenario captures anything; what a scenario
    // needs it builds inside the process that is to end.
    typedef void (*Scenario)();
    struct Case {
        const char* m_name;
        // False in the two cases that need the creation of the child container itself to fail.
        bool m_initializeCore;
        Scenario m_scenario;
        // A regular expression, hence the escaped brackets and stars. The " ?" before a star
        // accepts both spellings of a pointer type in the printed signature.
        const char* m_expected;
    };
    const Case cases[] = {
        {"array child of another kind", true,
         [] {
             // The null child is pushed first so that the container exists; the foreign object can
             // then be put into it without pushBack. clearNodes has to pass over the null before
             // it meets the foreign entry.
             TreeNodeArrayOfObjects node;
             node.pushBack(nullptr);
             Owned<TestCounted> counted(new TestCounted(1));
             TreeArrayKind::addBehindTheBack(&node, counted.get());
             node.clearNodes();
         },
         "ERROR core virtual void vek::TreeNodeArrayOfObjects::clearNodes\\(\\) - "
         "assert\\(m_nodes->getData\\(\\)\\[i\\]->findClassGUID\\(ITreeNodeArrayOfObjects::getClassGUIDStatic\\(\\)\\)\\)"},
        {"list child of another kind", true,
         [] {
             TreeNodeListOfObjects node;
             node.pushBack(nullptr);
             Owned<TestCounted> counted(new TestCounted(1));
             TreeListKind::addBehindTheBack(&node, counted.get());
             node.clearNodes();
         },
         "ERROR core virtual void vek::TreeNodeListOfObjects::clearNodes\\(\\) - "
         "assert\\(\\(\\*it\\)->findClassGUID\\(ITreeNodeListOfObjects::getClassGUIDStatic\\(\\)\\)\\)"},
        {"array copy from null", true, [] { TreeNodeArrayOfObjects().copy(nullptr, 1); },
         "ERROR core void vek::TreeNodeArrayOfObjects::copy_Backwards\\(const vek::ITreeNodeArrayOfObjects ?\\*, "
         "bool_t\\) - assert\\(p_src != NULL\\)"},
        {"list copy from null", true, [] { TreeNodeListOfObjects().copy(nullptr, 0); },
         "ERROR core void vek::TreeNodeListOfObjects::copy_Backwards\\(const vek::ITreeNodeListOfObjects ?\\*, "
         "bool_t\\) - assert\\(p_src != NULL\\)"},
        {"array part without owner", true, [] { TreeNodeArrayOfObjectsCoreReserved reserved(nullptr); },
         "vek::TreeNodeArrayOfObjectsReserved::TreeNodeArrayOfObjectsReserved\\(vek::TreeNodeArrayOfObjects ?\\*\\) - "
         "assert\\(m_object != NULL\\)"},
        {"list part without owner", true, [] { TreeNodeListOfObjectsCoreReserved reserved(nullptr); },
         "vek::TreeNodeListOfObjectsReserved::TreeNodeListOfObjectsReserved\\(vek::TreeNodeListOfObjects ?\\*\\) - "
         "assert\\(m_object != NULL\\)"},
        {"array without a child array", false,
         [] {
             TreeNodeArrayOfObjects node;
             node.pushBack(nullptr);
         },
         "ERROR core virtual bool_t vek::TreeNodeArrayOfObjects::pushBack\\(vek::ITreeNodeArrayOfObjects ?\\*\\) - "
         "assert\\(m_nodes != NULL\\)"},
        {"list without a child list", false,
         [] {
             // Uses pushFront, the list's other way in, which has to check the new container
             // itself.
             TreeNodeListOfObjects node;
             node.pushFront(nullptr);
         },
         "ERROR core virtual bool_t vek::TreeNodeListOfObjects::pushFront\\(vek::ITreeNodeListOfObjects ?\\*\\) - "
         "assert\\(m_nodes != NULL\\)"},
        {"array without an index", true,
         [] {
             // The core is up here, so the child container is made and its check holds; the
             // process ends at the check of the index that follows.
             setIndexFactory(&createNoIndex);
             TreeNodeArrayOfObjects().pushBack(nullptr);
         },
         "ERROR core virtual bool_t vek::TreeNodeArrayOfObjects::pushBack\\(vek::ITreeNodeArrayOfObjects ?\\*\\) - "
         "assert\\(m_guidNodes != NULL\\)"},
        {"array GUIDs cleared without an index", true,
         [] {
             // The first index must come from the normal factory. Swapping afterwards shows that
             // clearGUID asks for a new index instead of editing the old one.
             TreeNodeArrayOfObjects node;
             node.pushBack(nullptr);
             setIndexFactory(&createNoIndex);
             node.clearGUID(1);
         },
         "ERROR core virtual void vek::TreeNodeArrayOfObjects::clearGUID\\(bool_t\\) - assert\\(m_guidNodes != NULL\\)"},
        {"array read without a second index", true,
         [] {
             // Building and saving the tree come before the swap, so that the load alone runs
             // short of an index.
             Owned<TreeNodeArrayOfObjects> node(new TreeNodeArrayOfObjects());
             Owned<TreeNodeArrayOfObjects> child(new TreeNodeArrayOfObjects());
             node->pushBack(child.get());
             Array<unsigned char> data;
             vek_saveToData(node.get(), data, String("raw"), 0, String());
             setIndexFactory(&createOneIndex);
             vek_loadFromData(data, String("raw"), String());
         },
         "ERROR core bool_t vek::TreeNodeArrayOfObjects::readSerialized_Backwards\\(vek::IDeserializer ?\\*\\) - "
         "assert\\(m_guidNodes != NULL\\)"},
        {"list GUIDs replaced without an index", true,
         [] {
             TreeNodeListOfObjects node;
             node.pushBack(nullptr);
             setIndexFactory(&createNoIndex);
             // The map is empty and no GUID would change, yet the recursive walk asks for a new
             // index all the same.
             HashMap<GUID_t, GUID_t> map;
             node.replaceGUIDsWhereAvailable(1, map);
         },
         "ERROR core virtual void vek::TreeNodeListOfObjects::replaceGUIDsWhereAvailable\\(bool_t, "
         "(vek::)?HashMap<.*> ?&\\) - assert\\(m_guidNodes != NULL\\)"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.m_name);
        // gtest matches the pattern against standard error, so dup2 first points standard output
        // there too. The expected exit code 1 means an orderly exit, not a signal.
        EXPECT_EXIT(
            {
                dup2(2, 1);
                CoreSetup setup(test.m_initializeCore, false);
                registerTestCountedClass();
                test.m_scenario();
            },
            testing::ExitedWithCode(1), test.m_expected);
    }
}

}  // namespace test_tree_nodes_of_objects
