#include <gtest/gtest.h>

#include <unistd.h>

#include <regex>
#include <string>
#include <vector>

#include "vek_common/collections/vek_i_array_of_objects.h"
#include "vek_common/collections/vek_i_list_of_objects.h"
#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/containers/vek_list.h"
#include "vek_common/object/vek_object_creation.h"
#include "vek_common/text/vek_string.h"
#include "vek_core/collections/vek_list_of_objects.h"
#include "vek_core/vek_test_core_setup.h"
#include "vek_core/collections/vek_test_counted_object.h"
#include "vek_test_owned.h"

namespace test_list_of_objects {

using namespace vek;
using namespace vek_test;

// Counts the calls of setChanged with a set flag (the list reports its
// changes through the version of the most derived class) and observes the
// list through a registered change signal, which must rise with each call.
class NotedList : public ListOfObjects {
public:
    NotedList() : m_signal(new ObjectChangeSignal()) { getReserved()->addChangeSignal(m_signal); }
    // The observer gives up its signal first; the list's registry holds the
    // last reference.
    ~NotedList() override { m_signal->release(); }

    void setChanged(bool_t p_changed) override
    {
        m_changes += p_changed ? 1 : 0;
        ListOfObjects::setChanged(p_changed);
    }
    void resetChanges()
    {
        m_changes = 0;
        m_seen = m_signal->m_changeCount;
    }
    // Both counts since the last reset.
    void expectChanges(int p_changes) const
    {
        EXPECT_EQ(m_changes, p_changes);
        EXPECT_EQ(m_signal->m_changeCount - m_seen, static_cast<uint64_t>(p_changes));
    }

    int m_changes = 0;
    ObjectChangeSignal* m_signal;
    uint64_t m_seen = 1;
};

class ListOfObjectsTest : public testing::Test {
protected:
    ListOfObjectsTest() : m_setup(true), m_before(TestCounted::tally())
    {
        registerTestCountedClass();
        for (int index = 0; index < 4; ++index) {
            m_objects.push_back(new TestCounted(index));
        }
        a = m_objects[0];
        b = m_objects[1];
        c = m_objects[2];
        x = m_objects[3];
    }
    ~ListOfObjectsTest() override
    {
        for (TestCounted* object : m_objects) {
            object->release();
        }
        EXPECT_EQ(TestCounted::tally().m_live, m_before.m_live);
    }

    static std::vector<IObject*> values(IListOfObjects* p_list)
    {
        std::vector<IObject*> result;
        for (IListOfObjects::iterator it = p_list->begin(); it != p_list->end(); ++it) {
            result.push_back(*it);
        }
        return result;
    }

    // A list of the given values; the test keeps its own reference to each.
    static NotedList* makeList(const std::vector<IObject*>& p_values)
    {
        NotedList* list = new NotedList();
        for (IObject* value : p_values) {
            list->pushBack(value);
        }
        list->resetChanges();
        return list;
    }

    // The references the list holds on each test object.
    void expectHeld(const std::vector<IObject*>& p_held)
    {
        for (TestCounted* object : m_objects) {
            uint32_t held = 0;
            for (IObject* value : p_held) {
                held += value == object ? 1 : 0;
            }
            EXPECT_EQ(object->references(), 1 + held) << object->m_value;
        }
    }

    CoreSetup m_setup;
    CountedTally m_before;
    std::vector<TestCounted*> m_objects;
    TestCounted* a;
    TestCounted* b;
    TestCounted* c;
    TestCounted* x;
};

// Insertion before and after every kind of position; each one sets the list
// changed once and adds one reference.
TEST_F(ListOfObjectsTest, InsertAtEveryKindOfPosition)
{
    typedef IListOfObjects::iterator (*Position)(IListOfObjects*);
    struct Case {
        const char* m_name;
        std::vector<IObject*> m_start;
        Position m_position;
        bool_t m_after;
        std::vector<IObject*> m_expected;
    };
    Position head = [](IListOfObjects* p_list) { return p_list->begin(); };
    Position second = [](IListOfObjects* p_list) { return ++p_list->begin(); };
    Position last = [](IListOfObjects* p_list) { return --p_list->end(); };
    Position end = [](IListOfObjects* p_list) { return p_list->end(); };
    const std::vector<Case> cases = {
        {"after the head", {a, b}, head, 1, {a, x, b}},
        {"before the head", {a, b}, head, 0, {x, a, b}},
        {"before the second", {a, b}, second, 0, {a, x, b}},
        {"after the last", {a, b}, last, 1, {a, b, x}},
        {"before the end", {a, b}, end, 0, {a, b, x}},
        {"after the end", {a, b}, end, 1, {a, b, x}},
        {"at the end of an empty list", {}, end, 0, {x}},
        {"before a lone head", {a}, head, 0, {x, a}},
        {"after a lone head", {a}, head, 1, {a, x}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.m_name);
        Owned<NotedList> list(makeList(test.m_start));
        list->insert(test.m_position(list.get()), test.m_after, x);
        EXPECT_EQ(values(list.get()), test.m_expected);
        list->expectChanges(1);
        expectHeld(test.m_expected);
        // Walking back from the end meets the same values.
        std::vector<IObject*> backwards;
        IListOfObjects::iterator it = list->end();
        for (size_t step = 0; step < test.m_expected.size(); ++step) {
            --it;
            backwards.insert(backwards.begin(), *it);
        }
        EXPECT_EQ(backwards, test.m_expected);
        EXPECT_EQ(list->back(), test.m_expected.back());
    }
    // An end position taken before the list grew still appends.
    Owned<NotedList> list(makeList({a}));
    IListOfObjects::iterator stale = list->end();
    list->pushBack(b);
    list->insert(stale, 0, c);
    list->insert(stale, 1, x);
    EXPECT_EQ(values(list.get()), (std::vector<IObject*>{a, b, c, x}));
}

// Pops hand the list's reference to the caller; removals release. An empty
// pop and a removal at the end warn and change nothing but the flag.
TEST_F(ListOfObjectsTest, PopsAndRemovals)
{
    Owned<NotedList> list(makeList({a, b, nullptr, c}));
    EXPECT_EQ(list->front(), a);
    list->popFront();
    EXPECT_EQ(a->references(), 2u);
    a->release();
    list->popBack();
    EXPECT_EQ(c->references(), 2u);
    c->release();
    EXPECT_EQ(values(list.get()), (std::vector<IObject*>{b, nullptr}));
    list->expectChanges(2);

    IListOfObjects::iterator position = list->end();
    list->remove(position);
    EXPECT_EQ(values(list.get()), (std::vector<IObject*>{b, nullptr}));
    EXPECT_NE(m_setup.logText().find("Unable to remove NULL entry from the list"), std::string::npos);
    position = list->begin();
    list->remove(position);
    EXPECT_EQ(b->references(), 1u);
    position = list->begin();
    list->remove(position);
    EXPECT_TRUE(list->isEmpty());
    EXPECT_EQ(list->getCount(), 0u);
    EXPECT_EQ(list->front(), nullptr);
    EXPECT_EQ(list->back(), nullptr);

    list->resetChanges();
    list->popFront();
    list->popBack();
    list->expectChanges(2);
    // The template's own signature, as the compiler spells it.
    const std::string log = m_setup.logText();
    for (const char* operation : {"popFront", "popBack"}) {
        const std::regex line(std::string("WARN  core (virtual )?void vek::List<.*>::") + operation +
                              "\\(\\) .*- Cannot pop further, the list is empty");
        EXPECT_TRUE(std::regex_search(log, line)) << operation;
    }
#if defined(__GNUC__) && !defined(__clang__)
    EXPECT_NE(log.find("WARN  core void vek::List<T>::popFront() [with T = vek::IObject*] - Cannot pop further, "
                       "the list is empty"),
              std::string::npos);
#endif
    expectHeld({});
}

// A range includes its last node; a range to the end removes the rest with
// one warning, also when nothing is left; a position of another list changes
// nothing.
TEST_F(ListOfObjectsTest, RangeRemovals)
{
    const std::string endWarning = "WARN  core void vek::List<T>::remove(vek::List<T>::iterator&) [with T = "
                                   "vek::IObject*] - Unable to remove NULL entry from the list\n";
    {
        Owned<NotedList> list(makeList({a, nullptr, b}));
        const size_t before = m_setup.countInLog(endWarning);
        IListOfObjects::iterator first = list->begin();
        IListOfObjects::iterator last = list->end();
        list->remove(first, last);
        EXPECT_TRUE(list->isEmpty());
        list->expectChanges(1);
        expectHeld({});
        EXPECT_EQ(m_setup.countInLog(endWarning), before + 1);
        // An empty range of an empty list: the same line once more.
        first = list->begin();
        last = list->end();
        list->remove(first, last);
        EXPECT_EQ(m_setup->m_logRepeatCount, 1u);
    }
    {
        Owned<NotedList> list(makeList({a, b, c}));
        IListOfObjects::iterator first = list->begin();
        IListOfObjects::iterator last = --list->end();
        list->remove(first, last);
        EXPECT_TRUE(list->isEmpty());
        list->expectChanges(1);
        expectHeld({});
    }
    {
        Owned<NotedList> list(makeList({a, nullptr, b, c, x}));
        IListOfObjects::iterator first = ++list->begin();
        IListOfObjects::iterator last = list->find(c);
        list->remove(first, last);
        EXPECT_EQ(values(list.get()), (std::vector<IObject*>{a, x}));
        expectHeld({a, x});
        first = ++list->begin();
        last = list->end();
        list->remove(first, last);
        EXPECT_EQ(values(list.get()), (std::vector<IObject*>{a}));
        expectHeld({a});

        Owned<NotedList> other(makeList({b}));
        IListOfObjects::iterator foreign = other->begin();
        list->remove(foreign);
        list->remove(foreign, foreign);
        list->insert(foreign, 0, c);
        EXPECT_EQ(values(list.get()), (std::vector<IObject*>{a}));
        EXPECT_EQ(values(other.get()), (std::vector<IObject*>{b}));
        EXPECT_NE(m_setup.logText().find("The position does not belong to this list"), std::string::npos);
    }
    expectHeld({});
}

TEST_F(ListOfObjectsTest, FindCountAndSwap)
{
    Owned<NotedList> list(makeList({a, b, a}));
    EXPECT_EQ(list->find(a), list->begin());
    EXPECT_EQ(*list->find(b), b);
    EXPECT_EQ(list->find(c), list->end());
    const IListOfObjects* readOnly = list.get();
    EXPECT_EQ(readOnly->find(c), readOnly->end());
    EXPECT_EQ(list->countOf(a), 2u);
    EXPECT_EQ(list->countOf(nullptr), 0u);
    EXPECT_EQ(list->getCount(), 3u);

    Owned<NotedList> other(makeList({c}));
    list->swap(other.get());
    EXPECT_EQ(values(list.get()), (std::vector<IObject*>{c}));
    EXPECT_EQ(values(other.get()), (std::vector<IObject*>{a, b, a}));
    list->expectChanges(1);
    other->expectChanges(1);
    expectHeld({a, b, a, c});

    list->swap(nullptr);
    EXPECT_EQ(values(list.get()), (std::vector<IObject*>{c}));
    EXPECT_NE(m_setup.logText().find("Unable to swap with an object of class NULL: not a ListOfObjects"),
              std::string::npos);
}

// Deep copies clone, shallow ones share, a copy from the list itself
// changes nothing, and a source held only by the destination survives its
// clearing. Copying appends without setting the list changed.
TEST_F(ListOfObjectsTest, CopiesAndClones)
{
    Owned<NotedList> source(makeList({a, nullptr}));
    Owned<IObject> clone(source->clone());
    IListOfObjects* cloned = dynamic_cast<IListOfObjects*>(clone.get());
    ASSERT_NE(cloned, nullptr);
    ASSERT_EQ(cloned->getCount(), 2u);
    TestCounted* copyOfA = dynamic_cast<TestCounted*>(cloned->front());
    ASSERT_NE(copyOfA, nullptr);
    EXPECT_NE(copyOfA, a);
    EXPECT_EQ(copyOfA->m_value, a->m_value);
    EXPECT_EQ(copyOfA->references(), 1u);
    EXPECT_EQ(cloned->back(), nullptr);

    Owned<NotedList> shallow(makeList({b}));
    shallow->copy(source.get(), 0);
    EXPECT_EQ(values(shallow.get()), (std::vector<IObject*>{a, nullptr}));
    // The clearing; the appends set nothing.
    shallow->expectChanges(1);
    expectHeld({a, a});

    shallow->copy(shallow.get(), 1);
    shallow->copyFromSameClass(shallow.get());
    EXPECT_EQ(values(shallow.get()), (std::vector<IObject*>{a, nullptr}));

    ListOfObjects* inner = new ListOfObjects();
    inner->pushBack(b);
    shallow->pushBack(inner);
    inner->release();
    shallow->copy(inner, 0);
    EXPECT_EQ(values(shallow.get()), (std::vector<IObject*>{b}));
    expectHeld({a, b});

    shallow->copyFromSameClass(source.get());
    ASSERT_EQ(shallow->getCount(), 2u);
    EXPECT_NE(shallow->front(), a);
    expectHeld({a});
}

// Clearing sets the list changed once and releases every value once, as
// destroying the list does.
TEST_F(ListOfObjectsTest, ClearAndDestructionReleaseOnce)
{
    {
        Owned<NotedList> list(makeList({a, nullptr, b, a}));
        list->clear();
        list->expectChanges(1);
        EXPECT_TRUE(list->isEmpty());
        expectHeld({});
        list->pushBack(a);
        list->pushFront(c);
        EXPECT_EQ(values(list.get()), (std::vector<IObject*>{c, a}));
        list->resetChanges();
    }
    expectHeld({});
}

// The GUID walks take the list's own GUID first, then each non-null value
// head to tail.
TEST_F(ListOfObjectsTest, GUIDWalksVisitTheValues)
{
    Owned<NotedList> list(makeList({b, nullptr, a}));
    const GUID_t own = list->getGUID();
    List<GUID_t> guids;
    list->collectGUIDsWhereAvailable(0, guids);
    std::vector<GUID_t> expected = {own, b->getGUID(), a->getGUID()};
    guids.clear();
    list->collectGUIDsWhereAvailable(0, guids);
    std::vector<GUID_t> collected;
    for (List<GUID_t>::iterator it = guids.begin(); it != guids.end(); ++it) {
        collected.push_back(*it);
    }
    ASSERT_EQ(collected.size(), 3u);
    for (size_t index = 0; index < 3; ++index) {
        EXPECT_TRUE(collected[index] == expected[index]) << index;
    }
    HashMap<GUID_t, GUID_t> replacements;
    GUID_t fresh{};
    fresh.m_bytes[1] = 0x77;
    replacements.insert(expected[2], fresh);
    list->replaceGUIDsWhereAvailable(0, replacements);
    EXPECT_TRUE(a->peekGUID() == fresh);
    EXPECT_TRUE(b->peekGUID() == expected[1]);
}

// Signals rise with set flags only, wrap past the largest value to 1, are
// held once however often registered, and stay with their list through a
// swap; a clone has none.
TEST_F(ListOfObjectsTest, ChangeSignalsFollowTheChangedFlag)
{
    Owned<NotedList> list(makeList({a}));
    ObjectChangeSignal* signal = list->m_signal;
    const uint64_t seen = signal->m_changeCount;
    list->setChanged(0);
    EXPECT_EQ(signal->m_changeCount, seen);
    EXPECT_FALSE(list->isChanged());
    list->setChanged(1);
    EXPECT_EQ(signal->m_changeCount, seen + 1);
    EXPECT_TRUE(list->isChanged());

    signal->m_changeCount = UINT64_MAX;
    list->pushBack(b);
    EXPECT_EQ(signal->m_changeCount, 1u);
    list->pushBack(c);
    EXPECT_EQ(signal->m_changeCount, 2u);

    // Registered twice, held once; a second observer rises as well.
    list->getReserved()->addChangeSignal(signal);
    list->getReserved()->addChangeSignal(nullptr);
    EXPECT_EQ(signal->getReferenceCount(), 1u);
    EXPECT_EQ(list->getChangeSignals().getSignals().getSize(), 1u);
    ObjectChangeSignal* second = new ObjectChangeSignal();
    list->getReserved()->addChangeSignal(second);
    list->popBack();
    c->release();
    EXPECT_EQ(signal->m_changeCount, 3u);
    EXPECT_EQ(second->m_changeCount, 2u);

    Owned<IObject> clone(list->clone());
    EXPECT_EQ(dynamic_cast<ListOfObjects*>(clone.get())->getChangeSignals().getSignals().getSize(), 0u);
    EXPECT_EQ(signal->m_changeCount, 3u);
    Owned<NotedList> other(makeList({x}));
    list->swap(other.get());
    EXPECT_EQ(list->getChangeSignals().getSignals().getSize(), 2u);
    EXPECT_EQ(other->getChangeSignals().getSignals().getSize(), 1u);
    EXPECT_EQ(second->m_changeCount, 3u);
    other->expectChanges(1);

    // Withdrawn once, the signal no longer rises; withdrawing again or an
    // unknown signal changes nothing.
    list->getReserved()->removeChangeSignal(second);
    list->getReserved()->removeChangeSignal(second);
    EXPECT_EQ(second->getReferenceCount(), 0u);
    list->clear();
    EXPECT_EQ(second->m_changeCount, 3u);
    EXPECT_EQ(signal->m_changeCount, 5u);
    second->release();
}

// Code that holds the interface alone registers and withdraws signals
// through its private part.
TEST_F(ListOfObjectsTest, ChangeSignalsThroughTheInterface)
{
    Owned<IListOfObjects> list(vek_createObject<IListOfObjects>());
    ASSERT_NE(list.get(), nullptr);
    ListOfObjectsReserved* part = list->getReserved();
    ObjectChangeSignal* signal = new ObjectChangeSignal();
    part->addChangeSignal(signal);
    part->addChangeSignal(signal);
    EXPECT_EQ(signal->getReferenceCount(), 1u);
    list->pushBack(a);
    EXPECT_EQ(signal->m_changeCount, 2u);
    part->removeChangeSignal(signal);
    EXPECT_EQ(signal->getReferenceCount(), 0u);
    list->clear();
    EXPECT_EQ(signal->m_changeCount, 2u);
    signal->release();
}

TEST_F(ListOfObjectsTest, CreationAndIdentity)
{
    Owned<IObject> byName(vek_createObjectFromName(String("ListOfObjects")));
    Owned<IObject> byGUID(vek_createObjectFromGUIDAndTypeName(VEK_LIST_OF_OBJECTS_CLASS_GUID, String()));
    Owned<IListOfObjects> bySlot(vek_createObject<IListOfObjects>());
    for (IObject* object : {byName.get(), byGUID.get(), static_cast<IObject*>(bySlot.get())}) {
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->getClassName(), "ListOfObjects");
        EXPECT_TRUE(object->getClassGUID() == VEK_LIST_OF_OBJECTS_CLASS_GUID);
        EXPECT_TRUE(object->findClassGUID(IListOfObjects::getClassGUIDStatic()));
        EXPECT_FALSE(object->findClassGUID(IArrayOfObjects::getClassGUIDStatic()));
        EXPECT_NE(object->queryInterface(VEK_LIST_OF_OBJECTS_CLASS_GUID), nullptr);
        EXPECT_EQ(object->getReferenceCount(), 0u);
    }
    EXPECT_EQ(bySlot->begin(), bySlot->end());
    ListOfObjects* list = dynamic_cast<ListOfObjects*>(bySlot.get());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getReserved()->m_object, list);
}

TEST(ListOfObjectsDeathTest, BrokenPreconditionsEndTheProcess)
{
    EXPECT_EXIT(
        {
            dup2(2, 1);
            CoreSetup setup(true, false);
            ListOfObjects list;
            list.copy(nullptr, 0);
        },
        testing::ExitedWithCode(1),
        "ERROR core void vek::ListOfObjects::copy_Backwards\\(const vek::IListOfObjects ?\\*, bool_t\\) - "
        "assert\\(p_src != NULL\\)");
    EXPECT_EXIT(
        {
            dup2(2, 1);
            CoreSetup setup(true, false);
            ListOfObjectsCoreReserved reserved(nullptr);
        },
        testing::ExitedWithCode(1),
        "vek::ListOfObjectsReserved::ListOfObjectsReserved\\(vek::ListOfObjects ?\\*\\) - "
        "assert\\(m_object != NULL\\)");
}

}  // namespace test_list_of_objects
