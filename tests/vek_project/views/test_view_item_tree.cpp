// The view item as a tree node: the bumps of the child operations, the
// refusal of the item itself and its ancestors as children, the searches by
// name and index over a tree holding null and foreign entries, member
// references by name and by child address, and setting members by path.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "vek_common/base/vek_test_log_capture.h"
#include "vek_common/collections/vek_i_list_of_objects.h"
#include "vek_common/values/vek_typed_value_creation.h"
#include "vek_common/values/vek_variable_reference.h"
#include "vek_project/views/vek_test_view_items.h"
#include "vek_project/views/vek_view_item.h"

namespace test_view_item_tree {

using namespace vek;
using namespace vek_test;

// Stands for an open index: as a single index it matches whatever the item has, and as either end
// of a range it leaves that end unbounded. With first kAny and last 5, the items 0, 3 and 5 match
// and 7 does not.
constexpr uint32_t kAny = 0xFFFFFFFE;

// googletest builds a new fixture object around each test body, so the setup member is in place
// before the body's first line and goes away after the body's locals are destroyed.
template <typename T>
class ViewItemTreeTest : public testing::Test {
protected:
    InstanceSetup m_setup;
};

// Each test below runs once per type in this list. The two instantiations of IViewItem are
// unrelated types to dynamic_cast, which the search tree relies on.
typedef testing::Types<float, double> ItemTypes;
TYPED_TEST_SUITE(ViewItemTreeTest, ItemTypes);

// An item that counts the living ones, to show that a refused push leaves
// no cycle behind.
template <typename T>
class CountedItem : public ViewItem<T> {
public:
    // Leaves the index at whatever the base class gives it; the tests built on this type look only
    // at identity, counts and the name in the log message.
    explicit CountedItem(const char* p_name)
    {
        // The base class depends on T, so the call needs this-> for the compiler to look the name
        // up in it.
        this->setName(String(p_name));
        ++s_alive;
    }
    // Overrides a virtual destructor, so the count also drops when the last release comes through
    // an IViewItem pointer.
    ~CountedItem() override { --s_alive; }
    // There is one counter per T, and it outlives a single test. Tests that read it set it to 0
    // first and check it again after their tree's scope has closed.
    static inline int s_alive = 0;
};

// Adds p_child under p_parent, which then owns it, and answers it.
template <typename T, typename C>
C* adopt(IViewItem<T>* p_parent, C* p_child)
{
    // The push must come before the release: the parent has to hold its own reference before the
    // creator gives up the first one. The pointer handed back is borrowed and is valid only while
    // something still holds the child.
    EXPECT_EQ(1, p_parent->pushBack(p_child));
    p_child->release();
    return p_child;
}

// The answer is borrowed from the parent in the same way, so callers must not release it.
template <typename T>
IViewItem<T>* addChild(IViewItem<T>* p_parent, const char* p_name, uint32_t p_index)
{
    return adopt(p_parent, newViewItem<T>(p_name, p_index));
}

// "name:index" of each view item of the list, in list order, "h" after a
// hidden one.
template <typename T>
std::string listed(IListOfObjects* p_list)
{
    std::string text;
    for (IListOfObjects::iterator it = p_list->begin(); it != p_list->end(); ++it) {
        // The cast yields null both for a null entry and for an object that is no IViewItem of
        // this T, so both print as "?". A stray entry in a result therefore shows up in the
        // compared text.
        IViewItem<T>* item = dynamic_cast<IViewItem<T>*>(*it);
        text += text.empty() ? "" : " ";
        text += item == nullptr ? std::string("?")
                                : std::string(item->getName().getData()) + ":" + std::to_string(item->getIndex()) +
                                      (item->isHidden() ? "h" : "");
    }
    return text;
}

// Every view item below p_root in pre-order.
template <typename T>
std::string subtreeOf(IViewItem<T>* p_root)
{
    // With the pattern "*" and both ends open nothing is filtered out but entries that are no view
    // items of this type. Passing no list makes the search create one, which the caller must
    // release.
    IListOfObjects* all = p_root->findViewItemsByNameAndIndexRange(String("*"), kAny, kAny, 1, nullptr);
    // An item that has no child list answers null here, which reads as an empty subtree.
    if (all == nullptr) {
        return "";
    }
    // The text is built before the release, because the list may go away with it, and its entries
    // must still be reachable while they are read.
    const std::string text = listed<T>(all);
    all->release();
    return text;
}

// The search tree, in list order:
//   null entry, plain tree node,
//   Row:0 (x:1, Row:3), x:2, Rows:5, x:0 of the other number type, Row:7
template <typename T>
struct SearchTree {
    // Picks the number type that T is not: double for float, float for double.
    typedef typename std::conditional<sizeof(T) == sizeof(float), double, float>::type Other;

    // The order of the pushes fixes the pre-order the tests expect: Row:0, x:1, Row:3, x:2,
    // Rows:5, Row:7, with the first two entries and the foreign x:0 passed over.
    SearchTree() : m_root(newViewItem<T>("A"))
    {
        // A null child is accepted and kept as an entry, so the searches must step over it.
        EXPECT_EQ(1, m_root->pushBack(nullptr));
        adopt(m_root.get(), vek_createObject<ITreeNodeListOfObjects>());
        m_b = addChild<T>(m_root.get(), "Row", 0);
        m_c = addChild<T>(m_b, "x", 1);
        m_deepRow = addChild<T>(m_b, "Row", 3);
        m_d = addChild<T>(m_root.get(), "x", 2);
        addChild<T>(m_root.get(), "Rows", 5);
        // Shares its name with m_c and m_d and is the sole x with index 0. A search for x with
        // index 0 would find it if the number type were ignored.
        adopt(m_root.get(), newViewItem<Other>("x", 0));
        addChild<T>(m_root.get(), "Row", 7);
    }

    // Owns the whole tree. The pointers below are borrowed from it and go stale once their item is
    // removed from its parent and nothing else holds it.
    Owned<IViewItem<T>> m_root;
    IViewItem<T>* m_b;
    IViewItem<T>* m_c;
    IViewItem<T>* m_deepRow;
    IViewItem<T>* m_d;
};

TYPED_TEST(ViewItemTreeTest, ChildOperationsBumpTheLayoutAndTreeLists)
{
    typedef TypeParam T;
    // The arguments are the watched item, the child it already has, and a new item without a
    // parent.
    typedef std::function<bool_t(IViewItem<T>*, IViewItem<T>*, IViewItem<T>*)> Operation;
    // In the bumps the first number is the size count, the other two the layout and tree lists. A
    // refused push on the watched item still bumps, while removing a stranger does not. The
    // refused pushFront is called on the kept child, whose signals are not watched, so the item
    // itself shows zeros.
    const struct {
        const char* m_label;
        Operation m_operation;
        bool_t m_result;
        SignalBumps m_bumps;
    } rows[] = {
        {"pushBack", [](IViewItem<T>* p_item, IViewItem<T>*, IViewItem<T>* p_new) { return p_item->pushBack(p_new); },
         1, {0, 1, 1}},
        {"pushFront",
         [](IViewItem<T>* p_item, IViewItem<T>*, IViewItem<T>* p_new) { return p_item->pushFront(p_new); }, 1,
         {0, 1, 1}},
        {"pushBack of a null child",
         [](IViewItem<T>* p_item, IViewItem<T>*, IViewItem<T>*) { return p_item->pushBack(nullptr); }, 1, {0, 1, 1}},
        {"refused pushBack of the item",
         [](IViewItem<T>* p_item, IViewItem<T>*, IViewItem<T>*) { return p_item->pushBack(p_item); }, 0, {0, 1, 1}},
        {"refused pushFront of the parent",
         [](IViewItem<T>* p_item, IViewItem<T>* p_kept, IViewItem<T>*) { return p_kept->pushFront(p_item); }, 0,
         {0, 0, 0}},
        {"remove of a child",
         [](IViewItem<T>* p_item, IViewItem<T>* p_kept, IViewItem<T>*) { return p_item->remove(p_kept); }, 1,
         {0, 1, 1}},
        {"remove of a stranger",
         [](IViewItem<T>* p_item, IViewItem<T>*, IViewItem<T>* p_new) { return p_item->remove(p_new); }, 0,
         {0, 0, 0}},
        {"clearNodes",
         [](IViewItem<T>* p_item, IViewItem<T>*, IViewItem<T>*) {
             // clearNodes has no result to compare, so the row answers whether the child list is
             // gone. This differs from removing the children one by one, which leaves an empty
             // list behind.
             p_item->clearNodes();
             return p_item->getNodes() == nullptr;
         },
         1, {0, 1, 1}},
    };
    // Eight rows under four combinations give 32 cases per number type. The expected results and
    // bumps are the same in each, so neither a wrapper nor a layout lock may change them.
    for (const bool wrapped : {false, true}) {
        for (const bool locked : {false, true}) {
            for (const auto& row : rows) {
                SCOPED_TRACE(std::string(row.m_label) + (wrapped ? ", wrapped" : "") + (locked ? ", locked" : ""));
                Owned<IViewItem<T>> item;
                if (wrapped) {
                    MarkCountingItemWrapper<T>* wrapper = new MarkCountingItemWrapper<T>();
                    // Runs before the wrapper is handed over and used, as a separate step after
                    // construction.
                    wrapper->initObjectInterface();
                    item.reset(wrapper);
                } else {
                    item.reset(newViewItem<T>("item"));
                }
                // The kept child is added before the signals are watched, so its own bump does not
                // count towards the row.
                IViewItem<T>* kept = addChild<T>(item.get(), "kept", 0);
                Owned<IViewItem<T>> added(newViewItem<T>("new"));
                ItemSignals<T> signals(item.get());
                if (locked) {
                    // The lock is set after the watching starts and lifted after the first take,
                    // so the row's bumps are those made while locked.
                    reservedOf(item.get())->lockLayoutChanges(1);
                }
                LogCapture capture;
                EXPECT_EQ(row.m_result, row.m_operation(item.get(), kept, added.get()));
                EXPECT_EQ(row.m_bumps, signals.take());
                if (locked) {
                    reservedOf(item.get())->lockLayoutChanges(0);
                }
                // The first take has cleared the counts. Zeros here show that lifting the lock
                // does not deliver bumps late or a second time.
                EXPECT_EQ(SignalBumps({0, 0, 0}), signals.take());
            }
        }
    }
}

TYPED_TEST(ViewItemTreeTest, TheItemAndItsAncestorsAreRefusedAsChildren)
{
    typedef TypeParam T;
    // The counter is static and may hold a value from before, so it starts from zero here.
    CountedItem<T>::s_alive = 0;
    {
        Owned<IViewItem<T>> root(new CountedItem<T>("R"));
        IViewItem<T>* a = adopt<T>(root.get(), new CountedItem<T>("A"));
        IViewItem<T>* g = adopt<T>(a, new CountedItem<T>("G"));
        // Only G is watched. Of the six refused pushes below, three are made on G, which gives the
        // 3 and 3 expected afterwards; those on R and A do not show.
        ItemSignals<T> signals(g);
        {
            LogCapture capture;
            // The six calls cover the item itself at the root and at the leaf, the direct parent,
            // and an ancestor two levels up, through both pushBack and pushFront.
            EXPECT_EQ(0, root->pushBack(root.get()));
            EXPECT_EQ(0, root->pushFront(root.get()));
            EXPECT_EQ(0, a->pushBack(root.get()));
            EXPECT_EQ(0, g->pushFront(root.get()));
            EXPECT_EQ(0, g->pushBack(a));
            EXPECT_EQ(0, g->pushBack(g));
            EXPECT_TRUE(capture.contains(
                "Unable to add a child to view item G: the child is the item itself or one of its ancestors"));
            EXPECT_TRUE(capture.contains("Unable to add a child to view item R:"));
        }
        // The bumps come before the refusal.
        EXPECT_EQ(SignalBumps({0, 3, 3}), signals.take());
        EXPECT_EQ(1u, root->getNodes()->getCount());
        EXPECT_EQ(1u, a->getNodes()->getCount());
        // The refused pushes on G did not leave even an empty child list behind.
        EXPECT_EQ(nullptr, g->getNodes());
        // A count of 0 means one holder, here the Owned pointer. A refused push that had kept a
        // reference would raise it.
        EXPECT_EQ(0u, root->getReferenceCount());
        // A descendant may still go further up.
        EXPECT_EQ(1, root->pushBack(g));
        EXPECT_EQ(3, CountedItem<T>::s_alive);
    }
    // With the root's owner gone all three must have died. Two items holding each other would keep
    // the count above 0.
    EXPECT_EQ(0, CountedItem<T>::s_alive);
}

// The outermost object answers for the item: a wrapper, and the item behind
// it, are refused under the wrapper's children.
TYPED_TEST(ViewItemTreeTest, AWrappedItemIsRefusedUnderItsChildren)
{
    typedef TypeParam T;
    CountedItem<T>::s_alive = 0;
    {
        MarkCountingItemWrapper<T>* wrapper = new MarkCountingItemWrapper<T>();
        // The wrapper stands in front of an inner item, reached as m_interfaceViewItem, and both
        // are offered as children below.
        wrapper->initObjectInterface();
        Owned<IViewItem<T>> outer(wrapper);
        IViewItem<T>* child = adopt<T>(outer.get(), new CountedItem<T>("C"));
        LogCapture capture;
        // Three ways to close a cycle: the wrapper under its child, the inner item under that
        // child, and the inner item under its own wrapper.
        EXPECT_EQ(0, child->pushBack(wrapper));
        EXPECT_EQ(0, child->pushFront(wrapper->m_interfaceViewItem));
        EXPECT_EQ(0, outer->pushBack(wrapper->m_interfaceViewItem));
        EXPECT_EQ(nullptr, child->getNodes());
        // C is still the one entry, so the inner item was not added beside it.
        EXPECT_EQ(1u, outer->getNodes()->getCount());
        EXPECT_TRUE(capture.contains("the child is the item itself or one of its ancestors"));
        // Searches start from the outermost object too.
        EXPECT_EQ(child, wrapper->m_interfaceViewItem->findByNameAndIndex(String("C"), kAny, 0));
    }
    // The wrapper is not a CountedItem, so this counts C alone: it must die together with the
    // wrapper that holds it.
    EXPECT_EQ(0, CountedItem<T>::s_alive);
}

TYPED_TEST(ViewItemTreeTest, FindByNameAndIndexSearchesInPreOrder)
{
    typedef TypeParam T;
    SearchTree<T> tree;
    // The expected column holds borrowed pointers into the tree, so rows are compared by identity.
    // That tells apart items that share a name, such as m_c and m_d.
    const struct {
        const char* m_name;
        uint32_t m_index;
        bool_t m_recursive;
        IViewItem<T>* m_expected;
    } rows[] = {
        {"x", kAny, 1, tree.m_c},  // C, in B's subtree, before D
        {"x", kAny, 0, tree.m_d},  // only the direct children
        {"x", 2, 1, tree.m_d},
        {"x", 0, 1, nullptr},  // the item of the other number type is passed over
        {"Row", kAny, 0, tree.m_b},  // whatever its index
        {"Row", 3, 0, nullptr},  // a grandchild, not searched
        {"Row", 3, 1, tree.m_deepRow},
        {"row", kAny, 1, nullptr},  // names compare exactly
        {"R*", kAny, 1, nullptr},  // and are no patterns
        {"", kAny, 1, nullptr},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.m_name) + " " + std::to_string(row.m_index) + " " +
                     std::to_string(row.m_recursive));
        EXPECT_EQ(row.m_expected, tree.m_root->findByNameAndIndex(String(row.m_name), row.m_index, row.m_recursive));
    }
    // m_c is itself named x, yet finds nothing: a search starts at the children and does not
    // consider the item it is called on.
    EXPECT_EQ(nullptr, tree.m_c->findByNameAndIndex(String("x"), kAny, 1));
    // The answer carries no reference of its own.
    const uint32_t count = tree.m_c->getReferenceCount();
    tree.m_root->findByNameAndIndex(String("x"), 1, 1);
    EXPECT_EQ(count, tree.m_c->getReferenceCount());
}

TYPED_TEST(ViewItemTreeTest, RangeSearchesMatchPatternsAndClosedRanges)
{
    typedef TypeParam T;
    SearchTree<T> tree;
    // Both ends belong to the range, so 1 to 2 takes x:1 and x:2. A reversed range such as 3 to 1
    // matches nothing, but still answers a list, not null.
    const struct {
        const char* m_pattern;
        uint32_t m_first;
        uint32_t m_last;
        bool_t m_recursive;
        const char* m_expected;
    } rows[] = {
        {"R*", kAny, kAny, 1, "Row:0 Row:3 Rows:5 Row:7"},  // parents before their descendants
        {"R*", kAny, kAny, 0, "Row:0 Rows:5 Row:7"},
        {"R*", 3, 1, 1, ""},
        {"R*", kAny, 5, 1, "Row:0 Row:3 Rows:5"},
        {"Row", 3, kAny, 1, "Row:3 Row:7"},
        {"*", 1, 2, 1, "x:1 x:2"},
        {"x", kAny, kAny, 1, "x:1 x:2"},  // not the item of the other number type
        {"row*", kAny, kAny, 1, ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.m_pattern) + " " + std::to_string(row.m_first) + ".." +
                     std::to_string(row.m_last) + " " + std::to_string(row.m_recursive));
        IListOfObjects* found = tree.m_root->findViewItemsByNameAndIndexRange(String(row.m_pattern), row.m_first,
                                                                              row.m_last, row.m_recursive, nullptr);
        ASSERT_NE(nullptr, found);
        EXPECT_EQ(row.m_expected, listed<T>(found));
        // The new list has a single holder, the caller, so one release is enough.
        EXPECT_EQ(0u, found->getReferenceCount());
        found->release();
    }

    // A given list is appended to and answered.
    Owned<IListOfObjects> list(vek_createObject<IListOfObjects>());
    // The entry put in beforehand must stay first, which shows that the search neither clears nor
    // reorders the list it is given.
    list->pushBack(tree.m_d);
    EXPECT_EQ(list.get(), tree.m_root->findViewItemsByNameAndIndexRange(String("Rows"), kAny, kAny, 1, list.get()));
    EXPECT_EQ("x:2 Rows:5", listed<T>(list.get()));

    // Without children: the list as it came; once all were removed, a new
    // empty one.
    EXPECT_EQ(nullptr, tree.m_c->findViewItemsByNameAndIndexRange(String("*"), kAny, kAny, 1, nullptr));
    EXPECT_EQ(list.get(), tree.m_c->findViewItemsByNameAndIndexRange(String("*"), kAny, kAny, 1, list.get()));
    // The removals drop the references the parent held, so m_c and m_deepRow must not be used from
    // here on.
    EXPECT_EQ(1, tree.m_b->remove(tree.m_c));
    EXPECT_EQ(1, tree.m_b->remove(tree.m_deepRow));
    IListOfObjects* empty = tree.m_b->findViewItemsByNameAndIndexRange(String("*"), kAny, kAny, 1, nullptr);
    ASSERT_NE(nullptr, empty);
    EXPECT_EQ(0u, empty->getCount());
    empty->release();
}

TYPED_TEST(ViewItemTreeTest, OwnMembersByName)
{
    typedef TypeParam T;
    // The values carry this name, which matches no member: the path alone decides what is written.
    const String n("v");
    // Handing out enabled or hidden for writing bumps the size once, the other members not at all.
    // Each value is created with the table, used by its own row and released there.
    const struct {
        const char* m_path;
        VariableTypeEnum m_type;
        VariableValue* m_value;
        std::function<bool(IViewItem<T>*)> m_changed;
        uint64_t m_sizeBumps;
    } rows[] = {
        {"name", VEK_VARIABLE_STRING, vek_createVariableValueString(n, String("renamed")),
         [](IViewItem<T>* p_item) { return p_item->getName() == "renamed"; }, 0},
        {"index", VEK_VARIABLE_UINT32, vek_createVariableValueUInt32(n, 42),
         [](IViewItem<T>* p_item) { return p_item->getIndex() == 42; }, 0},
        {"column", VEK_VARIABLE_STRING, vek_createVariableValueString(n, String("Size")),
         [](IViewItem<T>* p_item) { return p_item->getColumn() == "Size"; }, 0},
        {"enabled", VEK_VARIABLE_UINT8, vek_createVariableValueUInt8(n, 0),
         [](IViewItem<T>* p_item) { return p_item->isEnabled() == 0; }, 1},
        {"visible", VEK_VARIABLE_UINT8, vek_createVariableValueUInt8(n, 0),
         [](IViewItem<T>* p_item) { return p_item->isVisible() == 0; }, 0},
        {"hidden", VEK_VARIABLE_UINT8, vek_createVariableValueUInt8(n, 1),
         [](IViewItem<T>* p_item) { return p_item->isHidden() == 1; }, 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.m_path);
        Owned<IViewItem<T>> item(newViewItem<T>("item", 3));
        ItemSignals<T> signals(item.get());
        // The reference object belongs to the caller and must be deleted; the member it points to
        // stays with the item.
        VariableReference* reference = item->getVariableReference(String(row.m_path));
        ASSERT_NE(nullptr, reference);
        EXPECT_EQ(row.m_type, reference->getType());
        delete reference;
        // The handed-out bit bumps once, the write through the reference not
        // at all.
        EXPECT_EQ(SignalBumps({row.m_sizeBumps, 0, 0}), signals.take());
        // Clears the mark first, so that the check below shows that a write through the reference
        // does not mark the item as changed.
        item->setChanged(0);
        EXPECT_EQ(1, item->setVariableValue(String(row.m_path), row.m_value));
        EXPECT_TRUE(row.m_changed(item.get()));
        EXPECT_EQ(SignalBumps({0, 0, 0}), signals.take());
        EXPECT_EQ(0, item->isChanged());
        // The item keeps no reference to the value it was given, so the row's release is the last
        // one.
        EXPECT_EQ(0u, row.m_value->getReferenceCount());
        row.m_value->release();
    }
}

TYPED_TEST(ViewItemTreeTest, MutableAccessBitsAndMissesOfOwnMembers)
{
    typedef TypeParam T;
    // The flags record which members have been handed out for writing: hidden sets 0x08, enabled
    // 0x10. Name and visible set none, and a path that fails to resolve, such as hidden.value,
    // must not set its member's bit either.
    const struct {
        const char* m_path;
        bool m_found;
        uint32_t m_flags;
    } rows[] = {
        {"hidden", true, 0x08}, {"enabled", true, 0x10}, {"visible", true, 0},     {"name", true, 0},
        {"hidden.value", false, 0}, {"enabled.x", false, 0}, {"name.x", false, 0}, {"Hidden", false, 0},
        {"bogus", false, 0},     {"", false, 0},          {".", false, 0},         {"nodes", false, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.m_path);
        Owned<IViewItem<T>> item(newViewItem<T>("item"));
        // A second round repeats both lookups to show that the bits stay as they are when a member
        // is handed out again.
        for (int round = 0; round < 2; ++round) {
            VariableReference* byName = item->getVariableReference(String(row.m_path));
            VariableReference* byPath = item->getVariableReferenceByPath(String(row.m_path));
            EXPECT_EQ(row.m_found, byName != nullptr);
            EXPECT_EQ(row.m_found, byPath != nullptr);
            if (byName != nullptr && byPath != nullptr) {
                // Both lookups must reach the same storage, not two copies.
                EXPECT_EQ(byName->getValuePointer(), byPath->getValuePointer());
            }
            delete byName;
            delete byPath;
        }
        EXPECT_EQ(row.m_flags, reservedOf(item.get())->getMutableAccessFlags());
        Owned<VariableValue> value(vek_createVariableValueUInt8(String("v"), 1));
        // The setter by path answers 0 in each row, even for members that the lookup by path has
        // just found. Setting own members goes through setVariableValue instead.
        EXPECT_EQ(0, item->setVariableValueByPath(String(row.m_path), value.get()));
    }
}

// Descendants addressed by nodes[pattern,range]: the first one in pre-order
// that has the rest answers.
TYPED_TEST(ViewItemTreeTest, ReferencesThroughChildAddresses)
{
    typedef TypeParam T;
    Owned<IViewItem<T>> root(newViewItem<T>("root"));
    IViewItem<T>* cell0 = addChild<T>(root.get(), "Cell", 0);
    IViewItem<T>* deep = addChild<T>(cell0, "CellDeep", 1);
    IViewItem<T>* inner = addChild<T>(deep, "Inner", 4);
    IViewItem<T>* cellB = addChild<T>(root.get(), "CellB", 1);
    // For Cell*,1 the walk passes Cell:0 as out of range and meets CellDeep:1 before CellB:1, so
    // the deeper item answers. A second address searches below the first match: under Cell there
    // is no Cell* with index 0, and Cell itself does not count. An empty pattern, or an address
    // with no member after it, answers null.
    const struct {
        const char* m_path;
        IViewItem<T>* m_owner;  // whose visible flag the reference reaches, or null
    } rows[] = {
        {"nodes[Cell*,1].visible", deep},
        {"nodes[CellB,1].visible", cellB},
        {"nodes[Cell,].visible", cell0},  // an empty range is any index
        {"nodes[Cell].visible", cell0},
        {"nodes[Cell*,1..].visible", deep},
        {"nodes[Cell,1].visible", nullptr},
        {"nodes[Inner].visible", inner},  // the whole subtree is searched
        {"nodes[Cell].nodes[Inner,4].visible", inner},
        {"nodes[Cell].nodes[Cell*,0].visible", nullptr},
        {"nodes[Cell*,1].bogus", nullptr},
        {"nodes[,1].visible", nullptr},
        {"node[Cell].visible", nullptr},
        {"nodes[Cell*,1]", nullptr},
        {"visible", root.get()},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.m_path);
        VariableReference* reference = root->getVariableReference(String(row.m_path));
        EXPECT_EQ(row.m_owner != nullptr, reference != nullptr);
        if (reference == nullptr) {
            continue;
        }
        EXPECT_EQ(VEK_VARIABLE_UINT8, reference->getType());
        *static_cast<bool_t*>(reference->getValuePointer()) = 0;
        delete reference;
        // Looks at all five items, so a write that reached a wrong one is noticed too. Setting
        // visible back to 1 matters because the rows share one tree.
        for (IViewItem<T>* item : {root.get(), cell0, deep, inner, cellB}) {
            EXPECT_EQ(item == row.m_owner ? 0 : 1, item->isVisible()) << item->getName().getData();
            item->setVisible(1);
        }
    }

    VariableReference* name = root->getVariableReference(String("nodes[Cell,].name"));
    ASSERT_NE(nullptr, name);
    EXPECT_EQ(VEK_VARIABLE_STRING, name->getType());
    // The reference points at the item's own string, not at a copy. The cast is needed because
    // getName answers a const reference while the value pointer is untyped and mutable.
    EXPECT_EQ(static_cast<void*>(const_cast<String*>(&cell0->getName())), name->getValuePointer());
    delete name;
}

// Each row starts from a new tree:
//   row:1, row:2 (row:4), Row:3, row:5, row:6
TYPED_TEST(ViewItemTreeTest, SettingMembersThroughChildAddresses)
{
    typedef TypeParam T;
    const String n("v");
    // Unlike a lookup, which stops at the first match, setting writes to each match in the
    // subtree: row,2..5 reaches row:2, the nested row:4 and row:5, but not Row:3, since case
    // counts. The result is 1 when a member was written; in the rows with 0 the tree is unchanged.
    const struct {
        const char* m_path;
        VariableValue* m_value;
        bool_t m_result;
        const char* m_tree;
    } rows[] = {
        {"nodes[row,2..5].name", vek_createVariableValueString(n, String("set")), 1,
         "row:1 set:2 set:4 Row:3 set:5 row:6"},
        {"nodes[row,..2].index", vek_createVariableValueUInt32(n, 9), 1, "row:9 row:9 row:4 Row:3 row:5 row:6"},
        {"nodes[r*,4..].hidden", vek_createVariableValueUInt8(n, 1), 1, "row:1 row:2 row:4h Row:3 row:5h row:6h"},
        {"nodes[row,2].nodes[row,4].hidden", vek_createVariableValueBool(n, 1), 1,
         "row:1 row:2 row:4h Row:3 row:5 row:6"},
        {"nodes[row,7].name", vek_createVariableValueString(n, String("set")), 0,
         "row:1 row:2 row:4 Row:3 row:5 row:6"},
        {"nodes[row,2..5].bogus", vek_createVariableValueString(n, String("set")), 0,
         "row:1 row:2 row:4 Row:3 row:5 row:6"},
        {"nodes[row,2..5]", vek_createVariableValueString(n, String("set")), 0,
         "row:1 row:2 row:4 Row:3 row:5 row:6"},
        {"name", vek_createVariableValueString(n, String("top")), 1, "row:1 row:2 row:4 Row:3 row:5 row:6"},
        {"bogus", vek_createVariableValueString(n, String("set")), 0, "row:1 row:2 row:4 Row:3 row:5 row:6"},
        {"", vek_createVariableValueString(n, String("set")), 0, "row:1 row:2 row:4 Row:3 row:5 row:6"},
        {"nodes[row,2..5].name", nullptr, 0, "row:1 row:2 row:4 Row:3 row:5 row:6"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.m_path);
        // A set changes names, indices or flags that later rows address, so the tree cannot be
        // shared between them.
        Owned<IViewItem<T>> root(newViewItem<T>("root"));
        addChild<T>(root.get(), "row", 1);
        IViewItem<T>* two = addChild<T>(root.get(), "row", 2);
        addChild<T>(two, "row", 4);
        addChild<T>(root.get(), "Row", 3);
        addChild<T>(root.get(), "row", 5);
        addChild<T>(root.get(), "row", 6);
        EXPECT_EQ(row.m_result, root->setVariableValue(String(row.m_path), row.m_value));
        EXPECT_EQ(row.m_tree, subtreeOf<T>(root.get()));
        // The last row passes no value at all and must be refused, so there is nothing to release.
        if (row.m_value != nullptr) {
            EXPECT_EQ(0u, row.m_value->getReferenceCount());
            row.m_value->release();
        }
        // subtreeOf lists what lies below the root but not the root itself, so a write to the
        // root's own name needs its own check.
        if (std::string(row.m_path) == "name") {
            EXPECT_STREQ("top", root->getName().getData());
        }
    }
}

}  // namespace test_view_item_tree
