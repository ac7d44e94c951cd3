/*
 * Checks a map from keys to reference-counted objects through what a caller can observe: the order
 * of entries, the reference counts of stored objects and the counters of registered signals. Tests
 * put TestCounted objects into a map, and live() and references() then tell who still holds them.
 * Storing adds a reference of the map's own beside the caller's, so once the caller releases its
 * one, the map alone decides when the object dies. Observer registers a signal and reports how far
 * its counter rose between two calls; tests call rise() after their preparation to discard what
 * that caused.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "vek_common/collections/vek_i_hash_map_of_objects.h"
#include "vek_common/collections/vek_object_change_signal.h"
#include "vek_common/collections/vek_w_hash_map_of_objects.h"
#include "vek_common/containers/vek_list.h"
#include "vek_common/guids/vek_class_guids_core.h"
#include "vek_common/text/vek_string.h"
#include "vek_core/collections/vek_hash_map_of_objects.h"
#include "vek_core/collections/vek_test_counted_object.h"
#include "vek_core/collections/vek_test_map_ownership.h"
#include "vek_core/object/vek_test_wrappers.h"
#include "vek_core/vek_test_core_setup.h"
#include "vek_test_owned.h"

namespace test_hash_map_of_objects {

using namespace vek;
using namespace vek_test;

namespace hash_map_test {

typedef HashMapOfObjects<int> IntMap;

// The values of the map's entries, in order.
template <typename K>
std::vector<int32_t> valuesOf(const IHashMapOfObjects<K>* p_map)
{
    std::vector<int32_t> values;
    for (typename IHashMapOfObjects<K>::const_iterator it = p_map->begin(); it != p_map->end(); ++it) {
        // An entry whose object is null or not a TestCounted shows up as -1 and keeps its place:
        // objects 3, 2, 1 and a null give {3, 2, 1, -1}.
        const TestCounted* object = dynamic_cast<const TestCounted*>(it->m_second);
        values.push_back(object != nullptr ? object->m_value : -1);
    }
    return values;
}

template <typename K>
std::vector<K> keysOf(const IHashMapOfObjects<K>* p_map)
{
    std::vector<K> keys;
    for (typename IHashMapOfObjects<K>::const_iterator it = p_map->begin(); it != p_map->end(); ++it) {
        keys.push_back(it->m_first);
    }
    return keys;
}

// The map as a plain pointer.
template <typename T>
T* pointerOf(T* p_map)
{
    return p_map;
}
template <typename T>
T* pointerOf(const Owned<T>& p_map)
{
    return p_map.get();
}

// Stores a new object that the map alone then holds.
template <typename M, typename Key>
bool_t storeNew(M* p_map, const Key& p_key, int32_t p_value)
{
    // The new object starts with one reference, the creator's. pushBack adds the map's own when it
    // stores the object, so the release below leaves just that one. If the key is already present
    // nothing is added, and the release destroys the object.
    TestCounted* object = new TestCounted(p_value);
    const bool_t stored = p_map->pushBack(p_key, object, nullptr);
    object->release();
    return stored;
}

// A signal registered with a map, held by the test as its observer.
struct Observer {
    // The signal's first reference belongs to the observer and registration adds one for the map.
    // The destructor gives up only the observer's, so the signal stays registered with the map.
    explicit Observer(IntMap* p_map) : m_map(p_map), m_signal(new ObjectChangeSignal())
    {
        m_map->getReserved()->addChangeSignal(m_signal);
    }
    ~Observer() { m_signal->release(); }
    Observer(const Observer&) = delete;
    Observer& operator=(const Observer&) = delete;

    // How much the counter rose since the last call.
    uint64_t rise()
    {
        uint64_t rise = m_signal->m_changeCount - m_seen;
        m_seen = m_signal->m_changeCount;
        return rise;
    }

    IntMap* m_map;
    ObjectChangeSignal* m_signal;
    // Matches the counter of a new signal, which starts at 1, so the first rise() counts from the
    // registration.
    uint64_t m_seen = 1;
};

class HashMapOfObjectsTest : public CountedObjectsFixture {};

}  // namespace hash_map_test

using namespace hash_map_test;

TEST_F(HashMapOfObjectsTest, NamesItsClassAndAnswersForItsKind)
{
    Owned<IntMap> map(new IntMap());
    EXPECT_STREQ(map->getClassName().getData(), "HashMapOfObjects{int32}");
    // Comparing addresses shows that both maps return the same String and not two equal ones.
    EXPECT_EQ(&map->getClassName(), &Owned<IntMap>(new IntMap())->getClassName());
    EXPECT_EQ(map->getClassGUID(), VEK_HASH_MAP_OF_OBJECTS_CLASS_GUID);
    // The class GUID does not depend on the key type: the int map answers to the one that the
    // interface for long keys gives.
    EXPECT_EQ(map->findClassGUID(IHashMapOfObjects<long>::getClassGUIDStatic()), 1);
    EXPECT_EQ(map->findClassGUID(VEK_OBJECT_CLASS_GUID), 1);
    EXPECT_EQ(map->findClassGUID(VEK_TREE_NODE_HASH_MAP_OF_OBJECTS_CLASS_GUID), 0);
    EXPECT_EQ(map->findClassGUID(VEK_HASH_MULTI_MAP_OF_OBJECTS_CLASS_GUID), 0);
    EXPECT_EQ(map->queryInterface(VEK_HASH_MAP_OF_OBJECTS_CLASS_GUID), static_cast<IHashMapOfObjects<int>*>(map.get()));
    EXPECT_EQ(map->queryInterface(VEK_DEFERRED_FILE_OBJECT_CLASS_GUID), nullptr);
    // The creator's own reference is not counted here: a new object reports 0, whereas
    // TestCounted::references() gives 1 in the same state.
    EXPECT_EQ(map->getReferenceCount(), 0u);
}

TEST_F(HashMapOfObjectsTest, ANewMapIsEmpty)
{
    Owned<IntMap> map(new IntMap());
    Observer observer(map.get());
    EXPECT_EQ(map->isEmpty(), 1);
    EXPECT_EQ(map->getCount(), 0u);
    EXPECT_EQ(map->front(), nullptr);
    EXPECT_EQ(static_cast<const IntMap*>(map.get())->back(), nullptr);
    EXPECT_TRUE(map->begin() == map->end());
    EXPECT_EQ(map->popFront(), 0);
    EXPECT_EQ(map->popBack(), 0);
    // Both pops fail on the empty map, yet each raises the signals once: 1 + 1 = 2.
    EXPECT_EQ(observer.rise(), 2u);
}

TEST_F(HashMapOfObjectsTest, KeysStandWhereTheyArePut)
{
    Owned<IntMap> map(new IntMap());
    TestCounted* a = new TestCounted(1);
    TestCounted* b = new TestCounted(2);
    TestCounted* c = new TestCounted(3);
    TestCounted* d = new TestCounted(4);
    TestCounted* e = new TestCounted(5);
    EXPECT_EQ(map->pushBack(10, a, nullptr), 1);
    EXPECT_EQ(map->pushBack(20, b, nullptr), 1);
    EXPECT_EQ(map->pushFront(30, c, nullptr), 1);
    // The third argument picks the side: 1 puts the entry after the given position, 0 before it.
    // The keys stand as 30, 10, 20 at this point, so 40 lands behind 10 and the values read 3, 1,
    // 4, 2.
    EXPECT_EQ(map->insert(40, map->find(10), 1, d, nullptr), 1);
    EXPECT_EQ(valuesOf<int>(map.get()), (std::vector<int32_t>{3, 1, 4, 2}));
    EXPECT_EQ(map->front(), c);
    EXPECT_EQ(map->back(), b);
    // Before the first entry, and at the end.
    EXPECT_EQ(map->insert(50, map->begin(), 0, e, nullptr), 1);
    EXPECT_EQ(map->insert(60, map->end(), 0, nullptr, nullptr), 1);
    EXPECT_EQ(keysOf<int>(map.get()), (std::vector<int>{50, 30, 10, 40, 20, 60}));
    EXPECT_EQ(map->getCount(), 6u);
    EXPECT_EQ(map->contains(60), 1);
    EXPECT_EQ(map->contains(70), 0);
    EXPECT_TRUE(map->find(70) == map->end());
    EXPECT_EQ(map->find(40)->m_second, d);
    // The two references are the test's and the map's. After the test gives up its own, all five
    // objects live on through the map and die with it; the sixth entry holds none.
    for (TestCounted* object : {a, b, c, d, e}) {
        EXPECT_EQ(object->references(), 2u);
        object->release();
    }
    EXPECT_EQ(live(), 5);
    map.reset(nullptr);
    EXPECT_EQ(live(), 0);
}

TEST_F(HashMapOfObjectsTest, APresentKeyChangesNothing)
{
    Owned<IntMap> map(new IntMap());
    Observer observer(map.get());
    Owned<TestCounted> stored(new TestCounted(1));
    Owned<TestCounted> other(new TestCounted(2));
    ASSERT_EQ(map->pushBack(7, stored.get(), nullptr), 1);
    EXPECT_EQ(observer.rise(), 1u);
    // Reset before each further attempt, so that a pointer left by the previous call cannot pass
    // for a fresh answer.
    IObject* existing = nullptr;
    EXPECT_EQ(map->pushFront(7, other.get(), &existing), 0);
    EXPECT_EQ(existing, stored.get());
    existing = nullptr;
    EXPECT_EQ(map->pushBack(7, other.get(), &existing), 0);
    EXPECT_EQ(existing, stored.get());
    existing = nullptr;
    EXPECT_EQ(map->insert(7, map->begin(), 1, other.get(), &existing), 0);
    EXPECT_EQ(existing, stored.get());
    EXPECT_EQ(map->pushBack(7, other.get(), nullptr), 0);
    EXPECT_EQ(observer.rise(), 0u);
    EXPECT_EQ(stored->references(), 2u);
    EXPECT_EQ(other->references(), 1u);
    EXPECT_EQ(map->getCount(), 1u);
    EXPECT_EQ(map->front(), stored.get());
}

TEST_F(HashMapOfObjectsTest, EveryChangeRaisesTheSignalsOnce)
{
    Owned<IntMap> map(new IntMap());
    Owned<IntMap> other(new IntMap());
    Observer observer(map.get());
    Owned<TestCounted> kept(new TestCounted(1));
    // Stores keys 1 to 4, with an object only under key 2, and discards the rises this causes, so
    // that a case measures just its own operation.
    auto fill = [&]() {
        for (int key = 1; key <= 4; ++key) {
            map->pushBack(key, key == 2 ? kept.get() : nullptr, nullptr);
        }
        observer.rise();
    };
    struct Case {
        const char* m_name;
        std::function<void()> m_operation;
        uint64_t m_rise;
    };
    // A rise of 1 covers a whole operation, however many entries it touches: the range from key 2
    // to 3 removes two entries and raises once, and copy replaces all entries and raises once. A
    // present key, an absent key and the end position change nothing and count 0, and copy_This
    // raises nothing by itself. A swap with itself counts 2, as the map is on both sides of the
    // exchange.
    const Case cases[] = {
        {"pushBack new", [&] { map->pushBack(9, nullptr, nullptr); }, 1},
        {"pushFront new", [&] { map->pushFront(9, nullptr, nullptr); }, 1},
        {"insert new", [&] { map->insert(9, map->begin(), 0, nullptr, nullptr); }, 1},
        {"pushBack present", [&] { map->pushBack(1, nullptr, nullptr); }, 0},
        {"remove key", [&] { map->remove(2); }, 1},
        {"remove absent key", [&] { map->remove(9); }, 0},
        {"remove position", [&] { IntMap::iterator it = map->find(3); map->remove(it); }, 1},
        {"remove end", [&] { IntMap::iterator it = map->end(); map->remove(it); }, 0},
        {"remove range", [&] { IntMap::iterator first = map->find(2), last = map->find(3); map->remove(first, last); }, 1},
        {"popFront", [&] { map->popFront(); }, 1},
        {"popBack", [&] { map->popBack(); }, 1},
        {"swap", [&] { map->swap(other.get()); }, 1},
        {"swap with itself", [&] { map->swap(map.get()); }, 2},
        {"clear", [&] { map->clear(); }, 1},
        {"copy", [&] { map->copy(other.get(), 0); }, 1},
        {"copy from itself", [&] { map->copy(map.get(), 0); }, 0},
        {"copy step", [&] { map->getReserved()->copy_This(other.get(), 0); }, 0},
        {"lookups", [&] { map->find(1); map->contains(2); map->front(); map->begin(); }, 0},
        {"GUID walks", [&] { List<GUID_t> guids; map->collectGUIDsWhereAvailable(1, guids); }, 0},
    };
    for (const Case& c : cases) {
        // The cases share one map and run in order, so each begins from a cleared and refilled
        // one. The other map is not reset: after the swap case it holds keys 1 to 4, which the
        // copy cases then read.
        map->clear();
        fill();
        c.m_operation();
        EXPECT_EQ(observer.rise(), c.m_rise) << c.m_name;
    }
    map->clear();
    // clear() sets the changed flag, while storing and removing entries leave it as it was,
    // although they raise the signals.
    EXPECT_EQ(map->isChanged(), 1);
    map->setChanged(0);
    map->pushBack(1, nullptr, nullptr);
    map->remove(1);
    EXPECT_EQ(map->isChanged(), 0);
}

TEST_F(HashMapOfObjectsTest, ACounterAtItsLargestValueWrapsToOne)
{
    Owned<IntMap> map(new IntMap());
    Observer observer(map.get());
    // Placed at its limit so that a single change makes the counter overflow. It goes on at 1, the
    // value a new signal has, and skips 0.
    observer.m_signal->m_changeCount = std::numeric_limits<uint64_t>::max();
    ASSERT_EQ(map->pushBack(1, nullptr, nullptr), 1);
    EXPECT_EQ(observer.m_signal->m_changeCount, 1u);
    EXPECT_EQ(map->pushBack(1, nullptr, nullptr), 0);
    EXPECT_EQ(observer.m_signal->m_changeCount, 1u);
    observer.m_signal->m_changeCount = std::numeric_limits<uint64_t>::max();
    map->clear();
    EXPECT_EQ(observer.m_signal->m_changeCount, 1u);
}

TEST_F(HashMapOfObjectsTest, SignalsStayWithTheirMap)
{
    ObjectChangeSignal* signal = new ObjectChangeSignal();
    EXPECT_EQ(signal->m_changeCount, 1u);
    Owned<IntMap> map(new IntMap());
    map->getReserved()->addChangeSignal(signal);
    // Registering twice keeps one registration and one reference, and a null signal is ignored.
    map->getReserved()->addChangeSignal(signal);
    map->getReserved()->addChangeSignal(nullptr);
    EXPECT_EQ(signal->getReferenceCount(), 1u);
    EXPECT_EQ(map->getChangeSignals().getSignals().getSize(), 1u);
    storeNew(pointerOf(map), 1, 1);
    EXPECT_EQ(signal->m_changeCount, 2u);
    // A clone starts with no signals and leaves the source's alone.
    Owned<IObject> clone(map->clone());
    EXPECT_EQ(signal->m_changeCount, 2u);
    EXPECT_EQ(dynamic_cast<IntMap*>(clone.get())->getChangeSignals().getSignals().getSize(), 0u);
    // A swap exchanges entries, not signals.
    Owned<IntMap> other(new IntMap());
    map->swap(other.get());
    EXPECT_EQ(signal->m_changeCount, 3u);
    EXPECT_EQ(map->getChangeSignals().getSignals().getSize(), 1u);
    EXPECT_EQ(other->getCount(), 1u);
    map->clear();
    EXPECT_EQ(map->getChangeSignals().getSignals().getSize(), 1u);
    map->getReserved()->removeChangeSignal(signal);
    EXPECT_EQ(signal->getReferenceCount(), 0u);
    map->getReserved()->removeChangeSignal(signal);
    EXPECT_EQ(signal->getReferenceCount(), 0u);
    // The map's destruction gives up the reference of a signal still registered.
    map->getReserved()->addChangeSignal(signal);
    EXPECT_EQ(signal->getReferenceCount(), 1u);
    map.reset(nullptr);
    EXPECT_EQ(signal->getReferenceCount(), 0u);
    // Destruction raises the signal too: from 1 at the start, the push, the swap, the clear and
    // the destruction make 5. The test's own reference keeps the signal readable after the map is
    // gone.
    EXPECT_EQ(signal->m_changeCount, 5u);
    signal->release();
}

TEST_F(HashMapOfObjectsTest, NullObjectsAreEntriesThatHoldNothing)
{
    Owned<IntMap> map(new IntMap());
    Observer observer(map.get());
    EXPECT_EQ(map->pushBack(5, nullptr, nullptr), 1);
    EXPECT_EQ(map->getCount(), 1u);
    EXPECT_EQ(map->contains(5), 1);
    // The result tells whether the key was found, not whether an object was released, so removing
    // a null entry gives 1 and repeating it gives 0.
    EXPECT_EQ(map->remove(5), 1);
    EXPECT_EQ(map->remove(5), 0);
    EXPECT_EQ(observer.rise(), 2u);
    EXPECT_EQ(map->isEmpty(), 1);
}

TEST_F(HashMapOfObjectsTest, PopsHandTheMapsReferenceToTheCaller)
{
    Owned<IntMap> map(new IntMap());
    TestCounted* first = new TestCounted(1);
    TestCounted* last = new TestCounted(2);
    map->pushBack(1, first, nullptr);
    map->pushBack(2, last, nullptr);
    first->release();
    last->release();
    ASSERT_EQ(map->front(), first);
    EXPECT_EQ(map->popFront(), 1);
    // The test gave up its own reference earlier, so the one left is the map's, which popFront did
    // not release. It now belongs to the caller, who must have fetched the object beforehand, as
    // the pop returns just a flag. Without the releases at the end both objects would leak.
    EXPECT_EQ(first->references(), 1u);
    ASSERT_EQ(map->back(), last);
    EXPECT_EQ(map->popBack(), 1);
    EXPECT_EQ(last->references(), 1u);
    EXPECT_EQ(map->isEmpty(), 1);
    EXPECT_EQ(live(), 2);
    first->release();
    last->release();
}

TEST_F(HashMapOfObjectsTest, NotANumberKeysLeaveByPositionAndByPop)
{
    Owned<HashMapOfObjects<double>> map(new HashMapOfObjects<double>());
    // A NaN is not equal to itself, so no stored one matches a key that is looked up. Three pushes
    // therefore make three entries, and contains and remove by key find none of them.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(storeNew(pointerOf(map), nan, 1), 1);
    EXPECT_EQ(storeNew(pointerOf(map), nan, 2), 1);
    EXPECT_EQ(storeNew(pointerOf(map), nan, 3), 1);
    EXPECT_EQ(map->getCount(), 3u);
    EXPECT_EQ(map->contains(nan), 0);
    EXPECT_EQ(map->remove(nan), 0);
    EXPECT_EQ(live(), 3);
    // A position identifies its entry without comparing keys, so removal works here: of 1, 2, 3
    // the second goes.
    HashMapOfObjects<double>::iterator second = ++map->begin();
    EXPECT_EQ(map->remove(second), 1);
    EXPECT_EQ(valuesOf<double>(map.get()), (std::vector<int32_t>{1, 3}));
    EXPECT_EQ(live(), 2);
    IObject* popped = map->front();
    EXPECT_EQ(map->popFront(), 1);
    popped->release();
    EXPECT_EQ(map->getCount(), 1u);
    EXPECT_EQ(live(), 1);
}

TEST_F(HashMapOfObjectsTest, RangesReleaseExactlyWhatTheyRemove)
{
    struct Case {
        const char* m_name;
        int m_first;  // key, or 0 for the end position
        int m_last;
        bool_t m_result;
        std::vector<int32_t> m_left;
    };
    // The last position is removed too: 2 to 3 takes both and leaves 1 and 4. The result is 1 only
    // if the walk meets the last position as an entry. Going from 3 to 2 does not meet 2, so 3 and
    // 4 are removed up to the end and the result is 0. An end position as last gives 0 in the same
    // way, even where entries were removed.
    const Case cases[] = {
        {"begin to end", 1, 0, 0, {}},
        {"inner run, last included", 2, 3, 1, {1, 4}},
        {"one entry", 3, 3, 1, {1, 2, 4}},
        {"later first to end", 3, 0, 0, {1, 2}},
        {"last before first", 3, 2, 0, {1, 2}},
        {"end to end", 0, 0, 0, {1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        Owned<IntMap> map(new IntMap());
        Observer observer(map.get());
        for (int key = 1; key <= 4; ++key) {
            TestCounted* object = new TestCounted(key);
            map->pushBack(key, object, nullptr);
            object->release();
        }
        observer.rise();
        IntMap::iterator first = c.m_first != 0 ? map->find(c.m_first) : map->end();
        IntMap::iterator last = c.m_last != 0 ? map->find(c.m_last) : map->end();
        EXPECT_EQ(map->remove(first, last), c.m_result) << c.m_name;
        EXPECT_EQ(valuesOf<int>(map.get()), c.m_left) << c.m_name;
        EXPECT_EQ(live(), static_cast<int64_t>(c.m_left.size())) << c.m_name;
        // Holds for end to end as well: nothing is removed and the result is 0, but the signals
        // are raised once.
        EXPECT_EQ(observer.rise(), 1u) << c.m_name;
    }
}

TEST_F(HashMapOfObjectsTest, PositionsOfAnotherMapRemoveNothing)
{
    Owned<IntMap> map(new IntMap());
    Owned<IntMap> other(new IntMap());
    Observer observer(map.get());
    storeNew(pointerOf(map), 1, 1);
    storeNew(pointerOf(other), 1, 2);
    observer.rise();
    IntMap::iterator foreign = other->begin();
    IntMap::iterator end = map->end();
    EXPECT_EQ(map->remove(foreign), 0);
    EXPECT_EQ(map->remove(end), 0);
    IntMap::iterator mine = map->begin();
    EXPECT_EQ(map->remove(mine, foreign), 0);
    EXPECT_EQ(map->remove(foreign, foreign), 0);
    EXPECT_EQ(map->insert(2, foreign, 0, nullptr, nullptr), 0);
    // A refused foreign position raises nothing, unlike a pop on an empty map or a range of two
    // end positions.
    EXPECT_EQ(observer.rise(), 0u);
    EXPECT_EQ(map->getCount(), 1u);
    EXPECT_EQ(other->getCount(), 1u);
    EXPECT_EQ(live(), 2);
    EXPECT_TRUE(logged("Position belongs to another hash map of objects, nothing removed"));
}

TEST_F(HashMapOfObjectsTest, CopiesShareOrCloneTheObjects)
{
    Owned<IntMap> source(new IntMap());
    source->setFilePath(String("source.vbf"));
    // Keys go in from 3 down to 1, so insertion order differs from sorted order and the
    // comparisons below can show that copies keep it.
    for (int key = 3; key >= 1; --key) {
        TestCounted* object = new TestCounted(key);
        source->pushBack(key, object, nullptr);
        object->release();
    }
    source->pushBack(9, nullptr, nullptr);
    const GUID_t sourceGUID = source->getGUID();

    Owned<IntMap> shallow(new IntMap());
    const GUID_t ownGUID = shallow->getGUID();
    storeNew(pointerOf(shallow), 42, 42);
    // With 0 the copy shares the objects, and each gains a reference. The target's old entry 42 is
    // dropped, its own GUID stays, and the file path comes from the source.
    shallow->copy(source.get(), 0);
    EXPECT_EQ(keysOf<int>(shallow.get()), (std::vector<int>{3, 2, 1, 9}));
    EXPECT_EQ(shallow->front(), source->front());
    EXPECT_EQ(dynamic_cast<TestCounted*>(source->front())->references(), 2u);
    EXPECT_EQ(shallow->getGUID(), ownGUID);
    ASSERT_NE(shallow->getFilePath(), nullptr);
    EXPECT_STREQ(shallow->getFilePath()->getData(), "source.vbf");
    EXPECT_EQ(live(), 3);

    const int64_t clonesBefore = TestCounted::tally().m_clones;
    Owned<IObject> clone(source->clone());
    IntMap* deep = dynamic_cast<IntMap*>(clone.get());
    ASSERT_NE(deep, nullptr);
    EXPECT_EQ(deep->getGUID(), sourceGUID);
    EXPECT_EQ(valuesOf<int>(deep), (std::vector<int32_t>{3, 2, 1, -1}));
    EXPECT_EQ(deep->find(9)->m_second, nullptr);
    EXPECT_NE(deep->front(), source->front());
    EXPECT_EQ(dynamic_cast<TestCounted*>(deep->front())->references(), 1u);
    // Four entries but three clones, since the null under 9 is carried over as null. Three
    // originals and three clones make six live objects.
    EXPECT_EQ(TestCounted::tally().m_clones - clonesBefore, 3);
    EXPECT_EQ(live(), 6);

    shallow.reset(nullptr);
    EXPECT_EQ(dynamic_cast<TestCounted*>(source->front())->references(), 1u);
    clone.reset(nullptr);
    EXPECT_EQ(live(), 3);
}

TEST_F(HashMapOfObjectsTest, TheCopyStepKeepsKeysThisMapHolds)
{
    Owned<IntMap> source(new IntMap());
    Owned<IntMap> target(new IntMap());
    Owned<TestCounted> mine(new TestCounted(1));
    Owned<TestCounted> theirs(new TestCounted(2));
    source->pushBack(1, theirs.get(), nullptr);
    source->pushBack(2, nullptr, nullptr);
    target->pushBack(1, mine.get(), nullptr);
    // Unlike copy, this step does not clear the target first. Key 1 is present and keeps its
    // object, and key 2 is appended, so theirs still has just the references of the test and the
    // source.
    target->getReserved()->copy_This(source.get(), 0);
    EXPECT_EQ(keysOf<int>(target.get()), (std::vector<int>{1, 2}));
    EXPECT_EQ(target->front(), mine.get());
    EXPECT_EQ(theirs->references(), 2u);
    const int64_t destroyed = TestCounted::tally().m_destroyed;
    target->getReserved()->copy_This(source.get(), 1);
    // The deep step clones theirs, finds key 1 taken and destroys the clone, which makes the one
    // destruction.
    EXPECT_EQ(TestCounted::tally().m_destroyed - destroyed, 1);
}

TEST_F(HashMapOfObjectsTest, ACopyFromItselfOrFromAnObjectOnlyItHoldsIsSafe)
{
    Owned<IntMap> map(new IntMap());
    storeNew(pointerOf(map), 1, 1);
    map->copy(map.get(), 0);
    map->copy(map.get(), 1);
    map->copyFromSameClass(map.get());
    EXPECT_EQ(map->getCount(), 1u);
    EXPECT_EQ(live(), 1);

    // The source lives only in the target: clearing the target releases it.
    IntMap* inner = new IntMap();
    storeNew(pointerOf(inner), 7, 7);
    storeNew(pointerOf(inner), 8, 8);
    map->pushBack(2, inner, nullptr);
    // From here the map holds the only reference to inner, so copy has to keep its source alive
    // beyond the clearing of the target.
    inner->release();
    map->copy(inner, 1);
    EXPECT_EQ(keysOf<int>(map.get()), (std::vector<int>{7, 8}));
    EXPECT_EQ(valuesOf<int>(map.get()), (std::vector<int32_t>{7, 8}));
    // The clones of 7 and 8 remain; object 1 and the two originals inside inner are gone.
    EXPECT_EQ(live(), 2);
}

TEST_F(HashMapOfObjectsTest, WrappersReachTheirMapAndOtherKeyTypesAreRefused)
{
    CoreSetup core(true);
    WHashMapOfObjects<int>* wrapper = makeWrapper<WHashMapOfObjects<int>>();
    storeNew(pointerOf(wrapper), 1, 1);
    storeNew(pointerOf(wrapper), 2, 2);
    Owned<IntMap> map(new IntMap());
    map->copy(wrapper, 0);
    EXPECT_EQ(keysOf<int>(map.get()), (std::vector<int>{1, 2}));
    map->clear();
    map->copyFromSameClass(wrapper);
    EXPECT_EQ(keysOf<int>(map.get()), (std::vector<int>{1, 2}));
    // copyFromSameClass copies deeply: two objects in the wrapper and two clones in the map.
    EXPECT_EQ(live(), 4);
    map->clear();
    // Through the object base's copy, as a deep copy from the wrapped map.
    EXPECT_EQ(static_cast<IObject*>(map.get())->copy(static_cast<IObject*>(wrapper)), 1);
    EXPECT_EQ(map->getCount(), 2u);
    map->clear();
    map->swap(wrapper);
    EXPECT_EQ(map->getCount(), 2u);
    EXPECT_EQ(wrapper->getCount(), 0u);

    // A map of another key type shares the class GUID, but not the entries.
    Owned<HashMapOfObjects<long>> other(new HashMapOfObjects<long>());
    other->pushBack(5, nullptr, nullptr);
    map->copyFromSameClass(other.get());
    EXPECT_EQ(static_cast<IObject*>(map.get())->copy(static_cast<IObject*>(other.get())), 0);
    EXPECT_EQ(keysOf<int>(map.get()), (std::vector<int>{1, 2}));
    EXPECT_TRUE(core.logText().find("Source of the copy is not a HashMapOfObjects{int32}, nothing copied") !=
                std::string::npos);
    map->swap(nullptr);
    EXPECT_TRUE(core.logText().find("Map to exchange with is not a HashMapOfObjects{int32}, nothing exchanged") !=
                std::string::npos);
    EXPECT_EQ(map->getCount(), 2u);
    wrapper->release();
    map.reset(nullptr);
    EXPECT_EQ(live(), 0);
}

TEST_F(HashMapOfObjectsTest, ClearingKeepsTheGUIDAndTheSignals)
{
    Owned<IntMap> map(new IntMap());
    Observer observer(map.get());
    const GUID_t guid = map->getGUID();
    map->setFilePath(String("file.vbf"));
    storeNew(pointerOf(map), 1, 1);
    map->setChanged(0);
    observer.rise();
    map->clear();
    EXPECT_EQ(map->getGUID(), guid);
    EXPECT_EQ(map->getFilePath(), nullptr);
    EXPECT_EQ(map->isChanged(), 1);
    EXPECT_EQ(map->isEmpty(), 1);
    EXPECT_EQ(live(), 0);
    EXPECT_EQ(observer.rise(), 1u);
    map->pushBack(1, nullptr, nullptr);
    EXPECT_EQ(observer.rise(), 1u);
    // The private part's release step empties the map and keeps the rest.
    storeNew(pointerOf(map), 2, 2);
    map->setFilePath(String("file.vbf"));
    observer.rise();
    // The two steps together raise the signals once. The file path survives them, whereas clear()
    // above dropped it.
    map->getReserved()->release_This();
    map->getReserved()->init_This();
    EXPECT_EQ(map->isEmpty(), 1);
    EXPECT_EQ(live(), 0);
    EXPECT_EQ(observer.rise(), 1u);
    ASSERT_NE(map->getFilePath(), nullptr);
}

TEST_F(HashMapOfObjectsTest, GUIDWalksVisitEveryStoredObjectInOrder)
{
    Owned<HashMapOfObjects<GUID_t>> map(new HashMapOfObjects<GUID_t>());
    GUID_t mapGUID{};
    mapGUID.m_bytes[0] = 0x10;
    GUID_t a{};
    a.m_bytes[0] = 0xA0;
    TestCounted* withGUID = new TestCounted(1);
    withGUID->setGUID(a);
    TestCounted* without = new TestCounted(2);
    // getGUID gives the map a GUID and clearGUID takes it away again, so the walks over this map
    // report only GUIDs of stored objects.
    map->getGUID();
    map->clearGUID(0);
    map->pushBack(a, withGUID, nullptr);
    map->pushBack(GUID_t{}, without, nullptr);
    GUID_t twice{};
    twice.m_bytes[0] = 0xB0;
    // The same object stands under a second key, so a walk reports its GUID twice. The object
    // without a GUID adds nothing, which makes 2 from three entries.
    map->pushBack(twice, withGUID, nullptr);
    withGUID->release();
    without->release();

    List<GUID_t> guids;
    map->collectGUIDsWhereAvailable(0, guids);
    EXPECT_EQ(guids.getSize(), 2u);
    EXPECT_TRUE(guids.front() == a);
    EXPECT_TRUE(guids.back() == a);

    // The map's own GUID first; the keys keep their values.
    Owned<IntMap> holder(new IntMap());
    holder->getGUID();
    holder->pushBack(1, map->addRef(), nullptr);
    map->release();
    guids.clear();
    holder->collectGUIDsWhereAvailable(1, guids);
    EXPECT_EQ(guids.getSize(), 3u);
    GUID_t renewed{};
    renewed.m_bytes[0] = 0xC0;
    HashMap<GUID_t, GUID_t> table;
    table.insert(a, renewed);
    // The table turns a into renewed in the stored object. The map's keys are GUIDs too but stay
    // as they are, so a is still found and renewed is not.
    map->replaceGUIDsWhereAvailable(0, table);
    EXPECT_TRUE(withGUID->peekGUID() == renewed);
    EXPECT_EQ(map->contains(a), 1);
    EXPECT_EQ(map->contains(renewed), 0);

    // A map that holds itself is walked once.
    map->pushBack(mapGUID, map.get(), nullptr);
    guids.clear();
    map->collectGUIDsWhereAvailable(1, guids);
    EXPECT_EQ(guids.getSize(), 2u);
    map->replaceGUIDsWhereAvailable(1, table);
    // The map holds a reference to itself, which would keep it alive after its owner lets go;
    // removing the entry breaks the cycle.
    map->remove(mapGUID);
}

TEST_F(HashMapOfObjectsTest, PointerKeysAreAddressesAndTextKeysAreTexts)
{
    String first("same");
    String second("same");
    // Both strings have the same text but different addresses: two keys as pointers, a single key
    // as String values.
    Owned<HashMapOfObjects<String*>> byAddress(new HashMapOfObjects<String*>());
    EXPECT_EQ(byAddress->pushBack(&first, nullptr, nullptr), 1);
    EXPECT_EQ(byAddress->pushBack(&second, nullptr, nullptr), 1);
    EXPECT_EQ(byAddress->getCount(), 2u);
    Owned<HashMapOfObjects<String>> byText(new HashMapOfObjects<String>());
    EXPECT_EQ(byText->pushBack(first, nullptr, nullptr), 1);
    EXPECT_EQ(byText->pushBack(second, nullptr, nullptr), 0);
    EXPECT_EQ(byText->getCount(), 1u);
    // The map keeps its own copy of a String key.
    first += " changed";
    EXPECT_EQ(byText->contains(String("same")), 1);
    // An object key is not referenced.
    Owned<TestCounted> key(new TestCounted(1));
    Owned<HashMapOfObjects<IObject*>> byObject(new HashMapOfObjects<IObject*>());
    EXPECT_EQ(byObject->pushBack(key.get(), nullptr, nullptr), 1);
    // The map takes no reference for a key, so the count stays at the test's own, and the caller
    // answers for the key's lifetime.
    EXPECT_EQ(key->references(), 1u);
}

// Type-parameterized suites run only once they are instantiated; HashMapKind makes them cover this
// map.
INSTANTIATE_TYPED_TEST_SUITE_P(HashMapOfObjects, ObjectMapTest, HashMapKind);
INSTANTIATE_TYPED_TEST_SUITE_P(HashMapOfObjects, ObjectMapDeathTest, HashMapKind);

}  // namespace test_hash_map_of_objects
