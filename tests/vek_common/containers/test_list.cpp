/*
 * Checks a doubly linked list by running operations on it and then comparing contents, links,
 * warnings and object lifetimes with written-out results. Most tests end in contentsOf, which
 * walks the list both ways and checks the size and the m_last rule, so a broken link shows even
 * when the forward order looks right. Warnings are compared as exact captured output, which also
 * fixes how many are printed. Counted and the allocation counters are global state, so a test
 * resets them before relying on their numbers.
 */
#include "vek_common/containers/vek_list.h"
#include "vek_test_stdout.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace test_list {

namespace {

using IntList = vek::List<int>;

// Counts constructions and destructions, and records the order of the
// latter.
struct Counted {
    static int s_live;
    static int s_copies;
    static std::vector<int> s_destroyed;

    int m_value;

    Counted() : m_value(0) { ++s_live; }
    // Counted by its constructors and destructor, an object adds one to s_live when made and takes
    // one away when it dies. Copies count in s_copies as well.
    Counted(int p_value) : m_value(p_value) { ++s_live; }
    Counted(const Counted& p_other) : m_value(p_other.m_value)
    {
        ++s_live;
        ++s_copies;
    }
    // Assignment creates no object, so it leaves both counters alone.
    Counted& operator=(const Counted&) = default;
    ~Counted()
    {
        --s_live;
        // Records the value held at death, so a change made to an element after it was stored
        // shows up here.
        s_destroyed.push_back(m_value);
    }

    // Call it while no Counted object exists; one that is still alive would later drive s_live
    // below zero.
    static void reset()
    {
        s_live = 0;
        s_copies = 0;
        s_destroyed.clear();
    }
};
int Counted::s_live = 0;
int Counted::s_copies = 0;
std::vector<int> Counted::s_destroyed;

// Contents walked forward, checked against a walk backward from end() and
// against the node links and the m_last rule.
std::vector<int> contentsOf(IntList& p_list)
{
    std::vector<int> forward;
    for (IntList::iterator it = p_list.begin(); it != p_list.end(); ++it) {
        forward.push_back(*it);
    }
    std::vector<int> backward;
    IntList::iterator it = p_list.end();
    // A position keeps its predecessor in m_prev, and the first element has none. For {1, 2},
    // end() steps to 2 and then to 1, where m_prev is null and the walk stops after both values
    // are taken.
    while (it.m_prev != nullptr) {
        --it;
        backward.insert(backward.begin(), *it);
    }
    EXPECT_EQ(forward, backward);
    EXPECT_EQ(p_list.getSize(), forward.size());
    EXPECT_EQ(p_list.isEmpty(), forward.empty() ? 1 : 0);
    // Lists of zero or one element keep m_last null, and m_first alone tells them apart. Code that
    // appends or pops has to handle this shape.
    if (forward.size() < 2) {
        EXPECT_EQ(p_list.m_last, nullptr);
    } else {
        EXPECT_NE(p_list.m_last, nullptr);
        EXPECT_NE(p_list.m_last, p_list.m_first);
        EXPECT_EQ(p_list.m_last->m_next, nullptr);
    }
    if (p_list.m_first != nullptr) {
        EXPECT_EQ(p_list.m_first->m_prev, nullptr);
    }
    return forward;
}

using vek_test::captureStdout;

const char* const kEmptyWarning = "WARN : Cannot pop further, the list is empty\n";
const char* const kNullWarning = "WARN : Unable to remove NULL entry from the list\n";

TEST(List, NewListIsEmpty)
{
    IntList list;
    EXPECT_EQ(list.m_allocator, vek_getDefaultAllocator());
    EXPECT_TRUE(list.begin() == list.end());
    EXPECT_EQ(list.begin().m_list, &list);
    EXPECT_EQ(list.begin().m_node, nullptr);
    EXPECT_EQ(list.begin().m_prev, nullptr);
    EXPECT_TRUE(contentsOf(list).empty());
    list.clear();
    EXPECT_TRUE(contentsOf(list).empty());
}

// Each script is a sequence of operations: "b<n>" pushBack, "f<n>"
// pushFront, "F" popFront, "B" popBack.
TEST(List, EndOperationsKeepOrderAndShape)
{
    struct Case {
        std::vector<std::string> script;
        std::vector<int> expected;
    };
    // The longest script runs {1}, {1, 2}, {3, 1, 2}, {3, 1, 2, 4}, {3, 1, 2} and ends at {5, 3,
    // 1, 2}. Scripts that pass through one element or none exercise the change of m_last between
    // null and set.
    const Case cases[] = {
        {{"b1"}, {1}},
        {{"f1"}, {1}},
        {{"b1", "b2", "b3"}, {1, 2, 3}},
        {{"f1", "f2", "f3"}, {3, 2, 1}},
        {{"b1", "f2"}, {2, 1}},
        {{"f1", "b2"}, {1, 2}},
        {{"b1", "b2", "F"}, {2}},
        {{"b1", "b2", "B"}, {1}},
        {{"b1", "F"}, {}},
        {{"f1", "B"}, {}},
        {{"b1", "b2", "b3", "F", "B"}, {2}},
        {{"f1", "b2", "f3", "b4", "B", "f5"}, {5, 3, 1, 2}},
        {{"b1", "B", "b2", "f3"}, {3, 2}},
    };
    for (const Case& c : cases) {
        IntList list;
        std::string text;
        for (const std::string& step : c.script) {
            text += step + " ";
            switch (step[0]) {
            case 'b': list.pushBack(std::stoi(step.substr(1))); break;
            case 'f': list.pushFront(std::stoi(step.substr(1))); break;
            case 'F': list.popFront(); break;
            case 'B': list.popBack(); break;
            }
        }
        SCOPED_TRACE(text);
        EXPECT_EQ(contentsOf(list), c.expected);
        // An empty list would answer front() and back() with shared defaults, which say nothing
        // about its contents.
        if (!c.expected.empty()) {
            EXPECT_EQ(list.front(), c.expected.front());
            EXPECT_EQ(list.back(), c.expected.back());
            const IntList& constant = list;
            EXPECT_EQ(constant.front(), c.expected.front());
            EXPECT_EQ(constant.back(), c.expected.back());
        }
    }
}

TEST(List, IteratorsAreThreeFieldPositions)
{
    IntList list;
    list.pushBack(1);
    IntList::iterator end = list.end();
    EXPECT_EQ(end.m_node, nullptr);
    // With no node of its own, end() is told apart by m_prev, which names the last element. This
    // is what lets it step backward.
    EXPECT_EQ(end.m_prev, list.m_first);

    // Stepping past either end changes nothing.
    IntList::iterator beyond = end;
    ++beyond;
    EXPECT_TRUE(beyond == end);
    IntList::iterator before = list.begin();
    --before;
    EXPECT_TRUE(before == list.begin());

    // One step back from end() reaches the last element.
    list.pushBack(2);
    IntList::iterator last = list.end();
    --last;
    EXPECT_EQ(*last, 2);

    // An end() taken before an append no longer equals end().
    EXPECT_FALSE(end == list.end());
    ++end;
    EXPECT_FALSE(end == list.end());

    // A const walk sees the same values.
    const IntList& constant = list;
    std::vector<int> seen;
    for (IntList::const_iterator it = constant.begin(); it != constant.end(); ++it) {
        seen.push_back(*it);
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
}

TEST(List, PopOnEmptyListWarnsOnce)
{
    IntList list;
    EXPECT_EQ(captureStdout([&] { list.popFront(); }), kEmptyWarning);
    EXPECT_EQ(captureStdout([&] { list.popBack(); }), kEmptyWarning);
    EXPECT_TRUE(contentsOf(list).empty());
}

TEST(List, RemoveAtEndWarnsOnlyOnNonEmptyList)
{
    IntList list;
    IntList::iterator end = list.end();
    // On an empty list there is nothing to remove and nothing to report; the same call on a
    // non-empty list warns and leaves the elements alone.
    EXPECT_EQ(captureStdout([&] { list.remove(end); }), "");

    list.pushBack(1);
    list.pushBack(2);
    end = list.end();
    EXPECT_EQ(captureStdout([&] { list.remove(end); }), kNullWarning);
    EXPECT_EQ(contentsOf(list), (std::vector<int>{1, 2}));
}

TEST(List, RemoveAtPositionRelinksNeighbours)
{
    struct Case {
        int count;
        int index;
        std::vector<int> expected;
    };
    // The cases cover a sole element, either side of a pair, a middle element and both ends of
    // four, which are the places where m_first or m_last must change or must stay.
    const Case cases[] = {
        {1, 0, {}},           {2, 0, {2}},          {2, 1, {1}},
        {3, 1, {1, 3}},       {4, 0, {2, 3, 4}},    {4, 3, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " elements, remove " << c.index);
        IntList list;
        for (int i = 1; i <= c.count; ++i) list.pushBack(i);
        IntList::iterator position = list.begin();
        for (int i = 0; i < c.index; ++i) ++position;
        EXPECT_EQ(captureStdout([&] { list.remove(position); }), "");
        EXPECT_EQ(contentsOf(list), c.expected);
    }
}

// Range removal includes its last position; -1 stands for end().
TEST(List, RangeRemovalIncludesLast)
{
    struct Case {
        int first;
        int last;
        std::vector<int> expected;
        bool warns;
    };
    // Indexes count from 0 in the list 1 to 5. The case {3, 1} starts at value 4, removes 4 and 5
    // without meeting index 1, and warns once at the end. From index 0 to end() the whole list
    // goes without a warning, while a later start to end() warns.
    const Case cases[] = {
        {1, 3, {1, 5}, false},
        {2, 2, {1, 2, 4, 5}, false},
        {0, 4, {}, false},
        {0, -1, {}, false},
        {2, -1, {1, 2}, true},
        {4, -1, {1, 2, 3, 4}, true},
        // A last that does not follow first: the walk stops at the end.
        {3, 1, {1, 2, 3}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "remove " << c.first << " through " << c.last);
        IntList list;
        for (int i = 1; i <= 5; ++i) list.pushBack(i);
        IntList::iterator first = list.begin();
        for (int i = 0; i < c.first; ++i) ++first;
        // The default is end(); it is replaced by a counted walk when the case gives an index.
        IntList::iterator last = list.end();
        if (c.last >= 0) {
            last = list.begin();
            for (int i = 0; i < c.last; ++i) ++last;
        }
        std::string output = captureStdout([&] { list.remove(first, last); });
        EXPECT_EQ(output, c.warns ? kNullWarning : "");
        EXPECT_EQ(contentsOf(list), c.expected);
    }
}

// Position index -1 stands for end().
TEST(List, InsertAtPositionBeforeOrAfter)
{
    struct Case {
        int count;
        int index;
        bool after;
        std::vector<int> expected;
    };
    // At end() both directions append, and in an empty list begin() is that same position. Inside
    // the list the flag decides the side: 9 goes before or after the element at the index.
    const Case cases[] = {
        {0, 0, false, {9}},
        {0, -1, true, {9}},
        {1, 0, false, {9, 1}},
        {1, 0, true, {1, 9}},
        {3, 0, false, {9, 1, 2, 3}},
        {3, 0, true, {1, 9, 2, 3}},
        {3, 1, false, {1, 9, 2, 3}},
        {3, 2, true, {1, 2, 3, 9}},
        {3, -1, false, {1, 2, 3, 9}},
        {3, -1, true, {1, 2, 3, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " elements, at " << c.index << (c.after ? " after" : " before"));
        IntList list;
        for (int i = 1; i <= c.count; ++i) list.pushBack(i);
        IntList::iterator position = list.end();
        if (c.index >= 0) {
            position = list.begin();
            for (int i = 0; i < c.index; ++i) ++position;
        }
        // A copy taken before the call shows that the insertion does not alter the caller's
        // position, even when the new node becomes its neighbour.
        IntList::iterator kept = position;
        list.insertAtPosition(position, c.after ? 1 : 0, 9);
        EXPECT_EQ(contentsOf(list), c.expected);
        EXPECT_TRUE(position == kept);
    }
}

TEST(List, EmptyAccessorsShareOneDefaultEach)
{
    IntList a;
    IntList b;
    EXPECT_EQ(a.front(), 0);
    EXPECT_EQ(a.back(), 0);
    // Writing through front() of an empty list changes a default that other lists of the same type
    // share, so b sees the 7. The back and const accessors have defaults of their own and still
    // give 0.
    a.front() = 7;
    EXPECT_EQ(b.front(), 7);
    EXPECT_EQ(b.back(), 0);
    const IntList& constant = b;
    EXPECT_EQ(constant.front(), 0);
    EXPECT_EQ(constant.back(), 0);
    EXPECT_TRUE(a.isEmpty());
    // Puts the shared default back, since it outlives this test and would show in later ones.
    a.front() = 0;

    vek::List<int*> pointers;
    EXPECT_EQ(pointers.front(), nullptr);
    // The temporary list is gone after this statement, yet the addresses match, because the
    // default belongs to the type and not to a list.
    EXPECT_EQ(&pointers.back(), &vek::List<int*>().back());
}

TEST(List, RecordsAreCopiedInAndDestroyedOnce)
{
    Counted::reset();
    {
        vek::List<Counted> list;
        Counted value(1);
        list.pushBack(value);
        value.m_value = 5;
        EXPECT_EQ(list.front().m_value, 1);
        list.pushBack(Counted(2));
        list.pushFront(Counted(0));
        list.pushBack(Counted(3));
        // Each of the four insertions copies its argument once. The temporaries are dead by now,
        // so the five live objects are four elements and the local value.
        EXPECT_EQ(Counted::s_copies, 4);
        EXPECT_EQ(Counted::s_live, 5);

        // The temporaries passed above recorded their own destruction, so the record is emptied
        // before the pops are watched.
        Counted::s_destroyed.clear();
        list.popFront();
        list.popBack();
        EXPECT_EQ(Counted::s_destroyed, (std::vector<int>{0, 3}));
        EXPECT_EQ(Counted::s_live, 3);

        vek::List<Counted> copy;
        copy.copy(list);
        EXPECT_EQ(Counted::s_live, 5);
        copy.front().m_value = 10;
        EXPECT_EQ(list.front().m_value, 1);

        Counted::s_destroyed.clear();
        list.clear();
        EXPECT_EQ(Counted::s_destroyed, (std::vector<int>{1, 2}));
        EXPECT_TRUE(list.isEmpty());
        Counted::s_destroyed.clear();
    }
    // The copy, then the local value, went with the scope.
    EXPECT_EQ(Counted::s_destroyed, (std::vector<int>{10, 2, 5}));
    EXPECT_EQ(Counted::s_live, 0);
}

TEST(List, PointersAreNotOwned)
{
    int values[3] = {1, 2, 3};
    vek::List<int*>* list = new vek::List<int*>();
    for (int& value : values) list->pushBack(&value);
    list->popFront();
    EXPECT_EQ(*list->front(), 2);
    // The list is on the heap and is given up through release(). The integers live on the stack,
    // so a list that freed what its pointers name would break here.
    list->release();
    EXPECT_EQ(values[0] + values[1] + values[2], 6);
}

TEST(List, CopyAndSwap)
{
    IntList source;
    for (int i = 1; i <= 3; ++i) source.pushBack(i);

    IntList target;
    target.pushBack(99);
    target.copy(source);
    EXPECT_EQ(contentsOf(target), (std::vector<int>{1, 2, 3}));
    // Equal contents are not enough: the copy must have nodes of its own, or both lists would free
    // the same ones.
    EXPECT_NE(target.m_first, source.m_first);

    // From itself: unchanged.
    target.copy(target);
    EXPECT_EQ(contentsOf(target), (std::vector<int>{1, 2, 3}));

    IntList empty;
    target.copy(empty);
    EXPECT_TRUE(contentsOf(target).empty());

    IntList constructed(source);
    EXPECT_EQ(contentsOf(constructed), (std::vector<int>{1, 2, 3}));

    // Same functions at a different address, so the test can see which allocator pointer a list
    // holds after the swap.
    vek::Allocator other = *vek_getDefaultAllocator();
    empty.setAllocator(&other);
    IntList::Node* nodes = source.m_first;
    empty.swap(source);
    // swap hands over the nodes themselves without copying, and each allocator travels with the
    // nodes it made.
    EXPECT_EQ(empty.m_first, nodes);
    EXPECT_EQ(empty.m_allocator, vek_getDefaultAllocator());
    EXPECT_EQ(source.m_allocator, &other);
    EXPECT_EQ(contentsOf(empty), (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(contentsOf(source).empty());

    // Swapping a list with itself must not lose its nodes.
    empty.swap(empty);
    EXPECT_EQ(contentsOf(empty), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(empty.getReferenceCount(), 0u);
}

// Nodes come from the list's allocator and go back to it.
int g_allocations = 0;
int g_frees = 0;
void* countingAllocate(size_t p_size)
{
    ++g_allocations;
    return vek_allocateMemoryOrAbort(p_size);
}
void* countingReallocate(void* p_block, size_t p_size)
{
    return vek_reallocateMemoryOrAbort(p_block, p_size);
}
void countingFree(void* p_block)
{
    ++g_frees;
    vek_freeMemory(p_block);
}

TEST(List, NodesUseTheListAllocator)
{
    // Declared outside the inner scope, because the list still frees nodes through it while being
    // destroyed.
    vek::Allocator counting = {countingAllocate, countingReallocate, countingFree};
    g_allocations = 0;
    g_frees = 0;
    {
        vek::List<std::string> list;
        list.setAllocator(&counting);
        list.pushBack("a");
        list.pushFront("b");
        auto position = list.begin();
        list.insertAtPosition(position, 1, "c");
        // One block per node, whichever way the node was added. The pop gives one back, and the
        // list's destructor returns the other two at the end of the scope.
        EXPECT_EQ(g_allocations, 3);
        list.popBack();
        EXPECT_EQ(g_frees, 1);
    }
    EXPECT_EQ(g_frees, 3);
}

}  // namespace

}  // namespace test_list
