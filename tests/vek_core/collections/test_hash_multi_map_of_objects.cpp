/*
 * Tests a hash multimap that keeps an ordered array of reference-counted objects under each key,
 * with most of the attention on who owns which reference. Typically a map is built and changed,
 * then its contents are read in key order through contentsOf and the owners of its TestCounted
 * objects are counted. Scene gives every row of the counting table the same filled map, and holds
 * whatever a row leaves behind until its destructor runs. Other tests deal with GUIDs, wrappers,
 * refused arguments and key comparison. An object belongs to its creator at first, so a test that
 * keeps a raw pointer releases that reference itself.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "vek_common/collections/vek_i_hash_multi_map_of_objects.h"
#include "vek_common/collections/vek_w_hash_multi_map_of_objects.h"
#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/containers/vek_hash_multi_set.h"
#include "vek_common/containers/vek_list.h"
#include "vek_common/guids/vek_class_guids_core.h"
#include "vek_common/text/vek_string.h"
#include "vek_core/collections/vek_hash_multi_map_of_objects.h"
#include "vek_core/collections/vek_test_counted_object.h"
#include "vek_core/collections/vek_test_map_ownership.h"
#include "vek_core/object/vek_test_wrappers.h"
#include "vek_core/vek_test_core_setup.h"
#include "vek_test_owned.h"

namespace test_hash_multi_map_of_objects {

using namespace vek;
using namespace vek_test;

namespace hash_multi_map_test {

typedef HashMultiMapOfObjects<int> IntMap;

// The map as {key, values of its objects (-1 for null)} in order.
struct KeyValues {
    int m_key;
    std::vector<int32_t> m_values;
    // Both the key and the order of the values count, so comparing two vectors of these entries
    // checks the order of the keys and of the objects under them.
    bool operator==(const KeyValues& p_other) const
    {
        return m_key == p_other.m_key && m_values == p_other.m_values;
    }
};

// Lets googletest print an entry when a comparison fails. It has to be in the namespace of
// KeyValues to be found by argument lookup. Key 1 with 10, 10 and 11 prints as "1:[10 10 11 ]".
std::ostream& operator<<(std::ostream& p_stream, const KeyValues& p_entry)
{
    p_stream << p_entry.m_key << ":[";
    for (int32_t value : p_entry.m_values) {
        p_stream << value << " ";
    }
    return p_stream << "]";
}

// Reduces objects to their numbers so that clones compare equal to their originals. Tests that
// need to tell a clone from the original compare pointers instead.
std::vector<int32_t> valuesOf(const Array<IObject*>& p_objects)
{
    std::vector<int32_t> values;
    for (size_t i = 0; i < p_objects.getSize(); ++i) {
        // The cast gives null for a null entry and also for an object of another class, so both
        // turn into -1.
        const TestCounted* object = dynamic_cast<const TestCounted*>(p_objects.m_data[i]);
        values.push_back(object != nullptr ? object->m_value : -1);
    }
    return values;
}

// Walks through the interface with const iterators, so it serves a plain map and a wrapper alike
// and leaves reference counts untouched.
std::vector<KeyValues> contentsOf(const IHashMultiMapOfObjects<int>* p_map)
{
    std::vector<KeyValues> contents;
    for (IHashMultiMapOfObjects<int>::const_iterator it = p_map->begin(); it != p_map->end(); ++it) {
        contents.push_back(KeyValues{it->m_key, valuesOf(it->m_values)});
    }
    return contents;
}

class HashMultiMapOfObjectsTest : public CountedObjectsFixture {};

// The map every row of the counting table starts from, and what the row
// leaves beside it: 1:[a a b] 2:[null c] 3:[d], a to d held by the test too.
struct Scene {
    Scene()
        : m_map(new IntMap()),
          m_a(new TestCounted(10)),
          m_b(new TestCounted(11)),
          m_c(new TestCounted(12)),
          m_d(new TestCounted(13))
    {
        // Pushes of different keys are interleaved on purpose: b reaches key 1 after key 2 exists,
        // which shows that objects are grouped by key while the keys stay in order of first
        // arrival. Afterwards a has three owners, two places in the map and the test, and b, c and
        // d have two each.
        m_map->pushBack(1, m_a.get(), nullptr);
        m_map->pushBack(1, m_a.get(), nullptr);
        m_map->pushBack(2, nullptr, nullptr);
        m_map->pushBack(1, m_b.get(), nullptr);
        m_map->pushBack(2, m_c.get(), nullptr);
        m_map->pushBack(3, m_d.get(), nullptr);
    }
    // Takes the references a pop hands over: the objects of the key about
    // to leave.
    void takeOver(const Array<IObject*>* p_objects)
    {
        // Must run before the pop: the pop returns just a count and removes the key, so this array
        // is the last chance to note the objects. Nulls carry no reference and are left out. No
        // reference is added here, because the pop leaves the map's own ones behind.
        for (size_t i = 0; i < p_objects->getSize(); ++i) {
            if (p_objects->m_data[i] != nullptr) {
                m_handedOver.push_back(p_objects->m_data[i]);
            }
        }
    }
    // Gives back one reference per noted place, so an object that was stored twice is released
    // twice. The body runs before the members are destroyed, while m_a to m_d still hold their
    // objects.
    ~Scene()
    {
        for (IObject* object : m_handedOver) {
            object->release();
        }
    }

    Owned<IntMap> m_map;
    Owned<TestCounted> m_a, m_b, m_c, m_d;
    // Second map for the rows that copy or swap. Keeping it here lets its references still count
    // when the owners are checked after the operation.
    Owned<IntMap> m_other;
    // Result of the clone row, kept alive so that its new objects show up in the live count.
    Owned<IObject> m_clone;
    // Raw pointers, each standing for one reference that the scene has to release. The same object
    // may be listed more than once.
    std::vector<IObject*> m_handedOver;
};

}  // namespace hash_multi_map_test

using namespace hash_multi_map_test;

TEST_F(HashMultiMapOfObjectsTest, NamesItsClassAndAnswersForItsKind)
{
    // A pointer key type makes the spelled-out class name differ from the short type name, so the
    // two can't be mixed up unnoticed.
    Owned<HashMultiMapOfObjects<String*>> map(new HashMultiMapOfObjects<String*>());
    EXPECT_STREQ(map->getClassName().getData(), "HashMultiMapOfObjects{String *}");
    EXPECT_STREQ(map->getTypeName().getData(), "StringPtr");
    EXPECT_EQ(static_cast<uint32_t>(map->getTypeVariableType()), 77u);
    EXPECT_EQ(map->getTypeSize(), 8u);
    // The key type is not part of the class GUID: a map with int keys answers with the same one.
    // Telling key types apart takes the type name or a dynamic_cast.
    EXPECT_EQ(map->getClassGUID(), Owned<IntMap>(new IntMap())->getClassGUID());
    EXPECT_EQ(map->getClassGUID(), VEK_HASH_MULTI_MAP_OF_OBJECTS_CLASS_GUID);
    // The class answers for itself and for the object base, but not for the two related map
    // classes asked about below.
    EXPECT_EQ(map->findClassGUID(VEK_HASH_MULTI_MAP_OF_OBJECTS_CLASS_GUID), 1);
    EXPECT_EQ(map->findClassGUID(VEK_OBJECT_CLASS_GUID), 1);
    EXPECT_EQ(map->findClassGUID(VEK_HASH_MAP_OF_OBJECTS_CLASS_GUID), 0);
    EXPECT_EQ(map->findClassGUID(VEK_TREE_NODE_HASH_MULTI_MAP_OF_OBJECTS_CLASS_GUID), 0);
    // The expected pointer is cast to the interface first, because a base class subobject may lie
    // at another address than the whole object.
    EXPECT_EQ(map->queryInterface(VEK_HASH_MULTI_MAP_OF_OBJECTS_CLASS_GUID),
              static_cast<IHashMultiMapOfObjects<String*>*>(map.get()));
    EXPECT_EQ(map->queryInterface(VEK_HASH_MAP_OF_OBJECTS_CLASS_GUID), nullptr);
    // A fresh object with one owner reports 0 here, so this count leaves out the first owner. The
    // references() of the test objects, in contrast, starts at 1.
    EXPECT_EQ(map->getReferenceCount(), 0u);
}

TEST_F(HashMultiMapOfObjectsTest, ANewMapIsEmpty)
{
    Owned<IntMap> map(new IntMap());
    // Selects the const overloads of front, back and find, which have to treat an empty map the
    // same way.
    const IntMap* constMap = map.get();
    EXPECT_EQ(map->isEmpty(), 1);
    EXPECT_EQ(map->getCount(), 0u);
    EXPECT_EQ(map->front(), nullptr);
    EXPECT_EQ(map->back(), nullptr);
    EXPECT_EQ(constMap->front(), nullptr);
    EXPECT_EQ(constMap->back(), nullptr);
    EXPECT_TRUE(map->begin() == map->end());
    EXPECT_TRUE(map->find(4) == map->end());
    EXPECT_TRUE(constMap->find(4) == constMap->end());
    EXPECT_EQ(map->countOf(4), 0u);
    // Popping, removing an absent key and removing at the end position are all allowed on an empty
    // map and report 0 objects.
    EXPECT_EQ(map->popFront(), 0u);
    EXPECT_EQ(map->popBack(), 0u);
    EXPECT_EQ(map->remove(4), 0u);
    // With nothing stored, begin equals end, so this range is empty and the single position below
    // refers to no key.
    IntMap::iterator first = map->begin();
    IntMap::iterator last = map->end();
    EXPECT_EQ(map->remove(first, last), 0u);
    EXPECT_EQ(map->remove(last), 0u);
    EXPECT_EQ(map->isEmpty(), 1);
}

TEST_F(HashMultiMapOfObjectsTest, KeysKeepTheirPlaceAndObjectsAppend)
{
    Owned<IntMap> map(new IntMap());
    Owned<TestCounted> a(new TestCounted(1));
    Owned<TestCounted> b(new TestCounted(2));
    // Starts at a value that is neither 0 nor 1, so the check after the first push proves that the
    // flag was written.
    bool_t existed = 7;
    // Each new key goes in front of the earlier ones, which leaves the order 3, 2, 1.
    for (int key : {1, 2, 3}) {
        ASSERT_NE(map->pushFront(key, a.get(), &existed), nullptr);
        EXPECT_EQ(existed, 0);
    }
    // Key 2 is present already, so it keeps its place and b is appended to its objects. The
    // returned array is the whole list under the key, not just the new entry.
    Array<IObject*>* values = map->pushBack(2, b.get(), &existed);
    EXPECT_EQ(existed, 1);
    ASSERT_NE(values, nullptr);
    EXPECT_EQ(valuesOf(*values), (std::vector<int32_t>{1, 2}));
    // Even pushFront appends the object when the key exists: front or back decides where a new key
    // goes, never where an object goes within its key. The null is stored and counted, and the
    // null flag pointer means that the caller doesn't want the answer.
    map->pushFront(2, nullptr, nullptr);
    map->pushBack(4, b.get(), &existed);
    EXPECT_EQ(existed, 0);
    EXPECT_EQ(contentsOf(map.get()),
              (std::vector<KeyValues>{{3, {1}}, {2, {1, 2, -1}}, {1, {1}}, {4, {2}}}));
    EXPECT_EQ(map->getCount(), 4u);
    EXPECT_EQ(map->countOf(2), 3u);
    // One owner is the test and three are the places under keys 1, 2 and 3. For b it is the test
    // plus its places under keys 2 and 4.
    EXPECT_EQ(a->references(), 4u);
    EXPECT_EQ(b->references(), 3u);
    EXPECT_EQ(valuesOf(*map->front()), (std::vector<int32_t>{1}));
    EXPECT_EQ(valuesOf(*map->back()), (std::vector<int32_t>{2}));

    // A found position holds its key and its objects; stepping reaches the
    // keys after it.
    IntMap::iterator found = map->find(2);
    ASSERT_TRUE(found != map->end());
    EXPECT_EQ(found->m_key, 2);
    EXPECT_EQ(valuesOf(found->m_values), (std::vector<int32_t>{1, 2, -1}));
    // The key order is 3, 2, 1, 4, so the step from key 2 arrives at key 1.
    ++found;
    EXPECT_EQ(found->m_key, 1);

    // The only key's removal frees the buckets; the next push builds them.
    Owned<IntMap> single(new IntMap());
    single->pushBack(9, a.get(), nullptr);
    EXPECT_EQ(single->remove(9), 1u);
    EXPECT_EQ(single->isEmpty(), 1);
    // The result must not be null: a map emptied by removal has to accept the same key again.
    ASSERT_NE(single->pushBack(9, nullptr, nullptr), nullptr);
    EXPECT_EQ(single->countOf(9), 1u);
    // Reads through the const overload of back, and shows that the null is held as an entry rather
    // than as an empty list.
    EXPECT_EQ(valuesOf(*static_cast<const IntMap*>(single.get())->back()), (std::vector<int32_t>{-1}));
}

// One row per operation: what it returns, the test's objects' owners
// afterwards (the test's own included), the keys left and the TestCounted
// objects alive beyond a to d.
TEST_F(HashMultiMapOfObjectsTest, EveryOperationTakesAndGivesExactlyItsReferences)
{
    typedef std::vector<uint32_t> Owners;
    struct Case {
        const char* m_name;
        // Gets a scene of its own for each row, so the rows are independent of each other and of
        // their order.
        std::function<uint64_t(Scene&)> m_operation;
        uint64_t m_result;
        Owners m_owners;  // a, b, c, d
        std::vector<int> m_keys;
        // A deep copy of the scene makes five new objects: two for the two places of a, and one
        // each for b, c and d. The null has nothing to clone.
        int64_t m_extra;
    };
    auto position = [](Scene& p_scene, int p_key) { return p_scene.m_map->find(p_key); };
    const Case cases[] = {
        {"as it stands", [](Scene&) { return 0; }, 0, {3, 2, 2, 2}, {1, 2, 3}, 0},
        {"push under a present key",
         [](Scene& p_scene) { return p_scene.m_map->pushBack(3, p_scene.m_a.get(), nullptr)->getSize(); }, 2,
         {4, 2, 2, 2}, {1, 2, 3}, 0},
        {"push of null",
         [](Scene& p_scene) { return p_scene.m_map->pushFront(4, nullptr, nullptr)->getSize(); }, 1,
         {3, 2, 2, 2}, {4, 1, 2, 3}, 0},
        {"popFront hands over",
         [](Scene& p_scene) {
             // Noted before the pop. The owners then stay at 3 for a and 2 for b although the key
             // is gone, since the references have passed from the map to the scene.
             p_scene.takeOver(p_scene.m_map->front());
             return p_scene.m_map->popFront();
         },
         3, {3, 2, 2, 2}, {2, 3}, 0},
        {"popBack hands over",
         [](Scene& p_scene) {
             p_scene.takeOver(p_scene.m_map->back());
             return p_scene.m_map->popBack();
         },
         1, {3, 2, 2, 2}, {1, 2}, 0},
        {"remove by key", [](Scene& p_scene) { return p_scene.m_map->remove(1); }, 3, {1, 1, 2, 2}, {2, 3}, 0},
        {"remove of an absent key", [](Scene& p_scene) { return p_scene.m_map->remove(7); }, 0, {3, 2, 2, 2},
         {1, 2, 3}, 0},
        {"remove at a position (a null counts)",
         [position](Scene& p_scene) {
             // Key 2 holds a null and c. Both count towards the result of 2, but c alone loses an
             // owner.
             IntMap::iterator at = position(p_scene, 2);
             return p_scene.m_map->remove(at);
         },
         2, {3, 2, 1, 2}, {1, 3}, 0},
        {"remove at the end",
         [](Scene& p_scene) {
             // The end position names no key, so nothing is removed and the result is 0.
             IntMap::iterator at = p_scene.m_map->end();
             return p_scene.m_map->remove(at);
         },
         0, {3, 2, 2, 2}, {1, 2, 3}, 0},
        {"range from begin to end",
         [](Scene& p_scene) {
             // A range removal reports the number of objects under the key at its last position.
             // When it runs to the end there is no such key, so the result is 0 although all three
             // keys go.
             IntMap::iterator first = p_scene.m_map->begin();
             IntMap::iterator last = p_scene.m_map->end();
             return p_scene.m_map->remove(first, last);
         },
         0, {1, 1, 1, 1}, {}, 0},
        {"range of one key",
         [position](Scene& p_scene) {
             // First and last name the same key, and since last is included, that key is removed
             // and its three objects are reported.
             IntMap::iterator first = position(p_scene, 1);
             IntMap::iterator last = position(p_scene, 1);
             return p_scene.m_map->remove(first, last);
         },
         3, {1, 1, 2, 2}, {2, 3}, 0},
        {"range up to and including its last key",
         [position](Scene& p_scene) {
             // Keys 1 and 2 both go, five places in all, but the result is 2, the number of places
             // under key 2 alone.
             IntMap::iterator first = position(p_scene, 1);
             IntMap::iterator last = position(p_scene, 2);
             return p_scene.m_map->remove(first, last);
         },
         2, {1, 1, 1, 2}, {3}, 0},
        {"range from a later key to the end",
         [position](Scene& p_scene) {
             // Removes keys 2 and 3. Only the objects of key 1 keep their extra owners.
             IntMap::iterator first = position(p_scene, 2);
             IntMap::iterator last = p_scene.m_map->end();
             return p_scene.m_map->remove(first, last);
         },
         0, {3, 2, 1, 1}, {1}, 0},
        {"range whose last comes before its first",
         [position](Scene& p_scene) {
             // The walk starts at key 2 and doesn't meet key 1 on its way, so it runs to the end:
             // keys 2 and 3 go and the result is 0, as with an end position as last.
             IntMap::iterator first = position(p_scene, 2);
             IntMap::iterator last = position(p_scene, 1);
             return p_scene.m_map->remove(first, last);
         },
         0, {3, 2, 1, 1}, {1}, 0},
        {"range from the end",
         [](Scene& p_scene) {
             // Starting at the end leaves nothing to walk over, so the map stays whole.
             IntMap::iterator first = p_scene.m_map->end();
             IntMap::iterator last = p_scene.m_map->end();
             return p_scene.m_map->remove(first, last);
         },
         0, {3, 2, 2, 2}, {1, 2, 3}, 0},
        {"shallow copy",
         [](Scene& p_scene) {
             p_scene.m_other.reset(new IntMap());
             // The second map takes one more reference per place: a rises from 3 to 5, the others
             // from 2 to 3. No object is created.
             p_scene.m_other->copy(p_scene.m_map.get(), 0);
             return p_scene.m_other->getCount();
         },
         3, {5, 3, 3, 3}, {1, 2, 3}, 0},
        {"deep copy",
         [](Scene& p_scene) {
             p_scene.m_other.reset(new IntMap());
             // Fills the target beforehand to show that copy replaces its contents: key 8 is gone,
             // which leaves three keys, and d is back at two owners.
             p_scene.m_other->pushBack(8, p_scene.m_d.get(), nullptr);
             p_scene.m_other->copy(p_scene.m_map.get(), 1);
             return p_scene.m_other->getCount();
         },
         3, {3, 2, 2, 2}, {1, 2, 3}, 5},
        {"copy step adds to what is there",
         [](Scene& p_scene) {
             p_scene.m_other.reset(new IntMap());
             p_scene.m_other->pushBack(3, p_scene.m_d.get(), nullptr);
             // Unlike copy, this step doesn't clear the target first. Key 3 already holds d and
             // gets it a second time, so d ends with four owners: the test, the first map and two
             // places in the second.
             p_scene.m_other->getReserved()->copy_This(p_scene.m_map.get(), 0);
             return p_scene.m_other->countOf(3);
         },
         2, {5, 3, 3, 4}, {1, 2, 3}, 0},
        {"copy from itself",
         [](Scene& p_scene) {
             // All four ways of copying have to notice that source and target are the same.
             // Clearing first would lose the entries, and adding would double them.
             p_scene.m_map->copy(p_scene.m_map.get(), 0);
             p_scene.m_map->copy(p_scene.m_map.get(), 1);
             p_scene.m_map->copy_Backwards(p_scene.m_map.get(), 0);
             p_scene.m_map->getReserved()->copy_This(p_scene.m_map.get(), 1);
             return p_scene.m_map->countOf(1);
         },
         3, {3, 2, 2, 2}, {1, 2, 3}, 0},
        {"clone",
         [](Scene& p_scene) {
             p_scene.m_clone.reset(p_scene.m_map->clone());
             // Key 1 holds three objects in the clone too, so the two places of a stay two places
             // and are not merged.
             return dynamic_cast<IntMap*>(p_scene.m_clone.get())->countOf(1);
         },
         3, {3, 2, 2, 2}, {1, 2, 3}, 5},
        {"clear", [](Scene& p_scene) { p_scene.m_map->clear(); return p_scene.m_map->getCount(); }, 0,
         {1, 1, 1, 1}, {}, 0},
        {"release step",
         [](Scene& p_scene) {
             // Releasing leaves the map without initialised state, so init_This has to follow
             // before the map is asked for its count or destroyed.
             p_scene.m_map->getReserved()->release_This();
             p_scene.m_map->getReserved()->init_This();
             return p_scene.m_map->getCount();
         },
         0, {1, 1, 1, 1}, {}, 0},
        {"swap moves references with the objects",
         [](Scene& p_scene) {
             p_scene.m_other.reset(new IntMap());
             // Gives b a third owner. The swap exchanges contents without adding or dropping
             // references, so the count is still 3 when the single key 5 is in the scene's first
             // map.
             p_scene.m_other->pushBack(5, p_scene.m_b.get(), nullptr);
             p_scene.m_map->swap(p_scene.m_other.get());
             return p_scene.m_other->getCount();
         },
         3, {3, 3, 2, 2}, {5}, 0},
        {"destroy",
         [](Scene& p_scene) {
             // Installing a new map drops the old one, whose destruction releases its references.
             // The new map is there so that the key check below has something to walk.
             p_scene.m_map.reset(new IntMap());
             return 0;
         },
         0, {1, 1, 1, 1}, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_name);
        {
            Scene scene;
            // Runs before the other checks, which look at the state that the operation left in the
            // scene.
            EXPECT_EQ(c.m_operation(scene), c.m_result);
            EXPECT_EQ((Owners{scene.m_a->references(), scene.m_b->references(), scene.m_c->references(),
                              scene.m_d->references()}),
                      c.m_owners);
            std::vector<int> keys;
            for (const KeyValues& entry : contentsOf(scene.m_map.get())) {
                keys.push_back(entry.m_key);
            }
            EXPECT_EQ(keys, c.m_keys);
            // Checked while the scene is still alive: its own four objects plus the clones that
            // the row made.
            EXPECT_EQ(live(), 4 + c.m_extra);
        }
        // The scene has been destroyed here, so a reference taken without being released would
        // show up as an object still alive.
        EXPECT_EQ(live(), 0);
    }
}

TEST_F(HashMultiMapOfObjectsTest, CopiesKeepBothOrders)
{
    Scene scene;
    const GUID_t guid = scene.m_map->getGUID();
    Owned<IntMap> copy(new IntMap());
    copy->copy(scene.m_map.get(), 1);
    const std::vector<KeyValues> expected{{1, {10, 10, 11}}, {2, {-1, 12}}, {3, {13}}};
    EXPECT_EQ(contentsOf(copy.get()), expected);
    // Deep: the clones are new objects, one for every place.
    EXPECT_NE(copy->front()->m_data[0], scene.m_a.get());
    // Object a is stored twice, yet its two clones are separate objects: cloning goes by place and
    // doesn't remember what it has cloned already.
    EXPECT_NE(copy->front()->m_data[0], copy->front()->m_data[1]);
    // A copy takes over the GUID of its source as well, and so does a clone.
    EXPECT_EQ(copy->getGUID(), guid);
    Owned<IObject> clone(scene.m_map->clone());
    EXPECT_EQ(contentsOf(dynamic_cast<IntMap*>(clone.get())), expected);
    EXPECT_EQ(clone->getGUID(), guid);
    // Shallow: the same objects.
    copy->copy(scene.m_map.get(), 0);
    EXPECT_EQ(copy->front()->m_data[0], scene.m_a.get());
    EXPECT_EQ(contentsOf(copy.get()), expected);
}

TEST_F(HashMultiMapOfObjectsTest, ACopyFromAnObjectOnlyItHoldsIsSafe)
{
    // The source lives only in the target: clearing the target releases it.
    Owned<IntMap> map(new IntMap());
    // A map can itself be stored as an object. Once the test has released it below, the entry
    // under key 2 is its last owner.
    IntMap* inner = new IntMap();
    TestCounted* object = new TestCounted(7);
    inner->pushBack(7, object, nullptr);
    inner->pushBack(7, object, nullptr);
    object->release();
    map->pushBack(2, inner, nullptr);
    inner->release();
    // The copy replaces the target's contents, which hold the last reference to its own source.
    // The source's entries therefore have to outlast the clearing of the target.
    map->copy(inner, 0);
    EXPECT_EQ(contentsOf(map.get()), (std::vector<KeyValues>{{7, {7, 7}}}));
    // Two owners, both places in the outer map. The inner map's two references are gone, which
    // shows that it was destroyed along the way.
    EXPECT_EQ(object->references(), 2u);
    EXPECT_EQ(live(), 1);
}

TEST_F(HashMultiMapOfObjectsTest, WrappersReachTheirMapAndOtherKeyTypesAreRefused)
{
    CoreSetup core(true);
    // Held as a raw pointer and released at the end of the test, so that the live count can be
    // checked after its entries are gone.
    WHashMultiMapOfObjects<int>* wrapper = makeWrapper<WHashMultiMapOfObjects<int>>();
    TestCounted* object = new TestCounted(1);
    wrapper->pushBack(1, object, nullptr);
    wrapper->pushBack(1, object, nullptr);
    wrapper->pushBack(2, nullptr, nullptr);
    object->release();
    const std::vector<KeyValues> expected{{1, {1, 1}}, {2, {-1}}};
    Owned<IntMap> map(new IntMap());
    // The flag 0 asks for a shallow copy, so map and wrapper share the one object.
    map->copy(wrapper, 0);
    EXPECT_EQ(contentsOf(map.get()), expected);
    map->clear();
    map->copyFromSameClass(wrapper);
    EXPECT_EQ(contentsOf(map.get()), expected);
    // The original and two clones, one per place under key 1: copyFromSameClass makes a deep copy.
    // The shallow entries were cleared before.
    EXPECT_EQ(live(), 3);
    map->clear();
    // Through the object base's copy, as a deep copy from the wrapped map.
    EXPECT_EQ(static_cast<IObject*>(map.get())->copy(static_cast<IObject*>(wrapper)), 1);
    EXPECT_EQ(contentsOf(map.get()), expected);
    map->clear();
    // The map was emptied just before, so after the exchange it has all the entries and the
    // wrapper has none.
    map->swap(wrapper);
    EXPECT_EQ(contentsOf(map.get()), expected);
    EXPECT_EQ(wrapper->getCount(), 0u);
    // A copy from a wrapper of the map itself changes nothing.
    wrapper->swap(map.get());
    wrapper->copy(wrapper, 1);
    EXPECT_EQ(contentsOf(wrapper), expected);

    // A map of another key type shares the class GUID, but not the entries.
    Owned<HashMultiMapOfObjects<long>> other(new HashMultiMapOfObjects<long>());
    other->pushBack(5, nullptr, nullptr);
    // Equal class GUIDs are not enough to copy, since the key types differ. The source is refused
    // with a log message and the target keeps its entries instead of being cleared.
    wrapper->copyFromSameClass(other.get());
    EXPECT_EQ(static_cast<IObject*>(wrapper)->copy(static_cast<IObject*>(other.get())), 0);
    EXPECT_EQ(contentsOf(wrapper), expected);
    EXPECT_TRUE(core.logText().find("Source of the copy is not a HashMultiMapOfObjects{int32}, nothing copied") !=
                std::string::npos);
    // A null partner is refused like a map of the wrong key type: logged, with nothing exchanged.
    wrapper->swap(nullptr);
    EXPECT_TRUE(core.logText().find(
                    "Map to exchange with is not a HashMultiMapOfObjects{int32}, nothing exchanged") !=
                std::string::npos);
    EXPECT_EQ(contentsOf(wrapper), expected);
    // Positions of another map remove nothing.
    Owned<IntMap> stranger(new IntMap());
    stranger->pushBack(1, nullptr, nullptr);
    IntMap::iterator foreign = stranger->begin();
    EXPECT_EQ(wrapper->remove(foreign), 0u);
    IntMap::iterator mine = wrapper->begin();
    // The first position is the wrapper's own, but a foreign last one is enough to refuse the
    // whole range. Not even the first key is removed.
    EXPECT_EQ(wrapper->remove(mine, foreign), 0u);
    EXPECT_TRUE(core.logText().find("Position belongs to another hash multimap of objects, nothing removed") !=
                std::string::npos);
    EXPECT_EQ(contentsOf(wrapper), expected);
    // Just the original object is left: the refused calls and the self-copy made no clones.
    EXPECT_EQ(live(), 1);
    wrapper->release();
    EXPECT_EQ(live(), 0);
}

TEST_F(HashMultiMapOfObjectsTest, NotANumberKeysAreNeverFoundButLeaveByPositionAndByPop)
{
    Owned<HashMultiMapOfObjects<float>> map(new HashMultiMapOfObjects<float>());
    const float nan = std::numeric_limits<float>::quiet_NaN();
    TestCounted* object = new TestCounted(1);
    bool_t existed = 1;
    // NaN doesn't compare equal to itself, so each push finds no such key and adds a new one.
    // Three pushes give three keys with one object each.
    for (int i = 0; i < 3; ++i) {
        map->pushBack(nan, object, &existed);
        EXPECT_EQ(existed, 0);
    }
    EXPECT_EQ(map->getCount(), 3u);
    // Lookups compare keys, so the three entries stay out of reach by key. They still take part in
    // the count, the iteration and the pops.
    EXPECT_EQ(map->countOf(nan), 0u);
    EXPECT_TRUE(map->find(nan) == map->end());
    EXPECT_EQ(map->remove(nan), 0u);
    EXPECT_EQ(object->references(), 4u);
    // The middle of the three entries. Removal by position has to identify the entry itself, as
    // comparing its key would match nothing.
    HashMultiMapOfObjects<float>::iterator second = ++map->begin();
    EXPECT_EQ(map->remove(second), 1u);
    EXPECT_EQ(object->references(), 3u);
    EXPECT_EQ(map->popFront(), 1u);
    // Returns the reference that popFront handed over. The owners are now the test and the one
    // entry left.
    object->release();
    HashMultiMapOfObjects<float>::iterator first = map->begin();
    HashMultiMapOfObjects<float>::iterator last = map->begin();
    // Both positions name the same entry, so the range holds one key and must recognise its last
    // position without comparing the NaN keys.
    EXPECT_EQ(map->remove(first, last), 1u);
    EXPECT_EQ(map->isEmpty(), 1);
    EXPECT_EQ(object->references(), 1u);
    object->release();
}

TEST_F(HashMultiMapOfObjectsTest, PointerKeysAreAddressesAndTextKeysAreTexts)
{
    String first("same");
    String second("same");
    Owned<HashMultiMapOfObjects<String*>> byAddress(new HashMultiMapOfObjects<String*>());
    // The two strings have equal text but different addresses, so with pointer keys they are two
    // keys.
    byAddress->pushBack(&first, nullptr, nullptr);
    byAddress->pushBack(&second, nullptr, nullptr);
    EXPECT_EQ(byAddress->getCount(), 2u);
    Owned<HashMultiMapOfObjects<String>> byText(new HashMultiMapOfObjects<String>());
    byText->pushBack(first, nullptr, nullptr);
    byText->pushBack(second, nullptr, nullptr);
    EXPECT_EQ(byText->getCount(), 1u);
    // The map keeps its own copy of a String key.
    first += " changed";
    EXPECT_EQ(byText->countOf(String("same")), 2u);
    // An object key is not referenced.
    Owned<TestCounted> key(new TestCounted(1));
    Owned<HashMultiMapOfObjects<IObject*>> byObject(new HashMultiMapOfObjects<IObject*>());
    byObject->pushBack(key.get(), nullptr, nullptr);
    // The map takes no reference to a key, so the caller has to keep the object alive for as long
    // as the map uses it as a key.
    EXPECT_EQ(key->references(), 1u);
}

TEST_F(HashMultiMapOfObjectsTest, ClearingKeepsTheGUID)
{
    Scene scene;
    const GUID_t guid = scene.m_map->getGUID();
    scene.m_map->setFilePath(String("file.vbf"));
    scene.m_map->clear();
    EXPECT_EQ(scene.m_map->getGUID(), guid);
    // Clearing resets the file path along with the entries, while the GUID survives.
    EXPECT_EQ(scene.m_map->getFilePath(), nullptr);
    EXPECT_EQ(scene.m_map->isEmpty(), 1);
}

TEST_F(HashMultiMapOfObjectsTest, GUIDWalksVisitEveryStoredObjectInOrder)
{
    Owned<HashMultiMapOfObjects<String>> map(new HashMultiMapOfObjects<String>());
    map->getGUID();
    // Leaves the map without a GUID of its own, so that the lists below contain just those of the
    // stored objects.
    map->clearGUID(0);
    GUID_t a{};
    a.m_bytes[0] = 0xA0;
    GUID_t b{};
    b.m_bytes[0] = 0xB0;
    TestCounted* first = new TestCounted(1);
    first->setGUID(a);
    TestCounted* second = new TestCounted(2);
    second->setGUID(b);
    TestCounted* without = new TestCounted(3);
    map->pushBack(String("x"), second, nullptr);
    // Puts key y before key x. The map ends up as y: first, second and x: second, null, without.
    map->pushFront(String("y"), first, nullptr);
    map->pushBack(String("x"), nullptr, nullptr);
    map->pushBack(String("x"), without, nullptr);
    map->pushBack(String("y"), second, nullptr);
    // From here on the map is the owner, and the raw pointers stay valid because it holds the
    // objects to the end of the test.
    first->release();
    second->release();
    without->release();

    List<GUID_t> guids;
    map->collectGUIDsWhereAvailable(0, guids);
    std::vector<GUID_t> walked;
    for (List<GUID_t>::iterator it = guids.begin(); it != guids.end(); ++it) {
        walked.push_back(*it);
    }
    // Key y gives a and b, key x gives b again. The null is skipped, and the object without a GUID
    // adds nothing and isn't given one.
    EXPECT_EQ(walked, (std::vector<GUID_t>{a, b, b}));

    GUID_t renewed{};
    renewed.m_bytes[0] = 0xC0;
    HashMap<GUID_t, GUID_t> table;
    table.insert(a, renewed);
    map->replaceGUIDsWhereAvailable(0, table);
    // The table knows a alone, so just the first object changes, in place, while the map's entries
    // stay as they are.
    EXPECT_TRUE(first->peekGUID() == renewed);
    EXPECT_EQ(map->countOf(String("y")), 2u);

    // A map that holds itself is walked once.
    map->pushBack(String("self"), map.get(), nullptr);
    guids.clear();
    // Without protection against cycles this walk would not end. Three GUIDs again show that the
    // entry for the map itself adds nothing.
    map->collectGUIDsWhereAvailable(1, guids);
    EXPECT_EQ(guids.getSize(), 3u);
    map->replaceGUIDsWhereAvailable(1, table);
    // Needed for cleanup: a map that holds a reference to itself would never reach its last
    // release.
    EXPECT_EQ(map->remove(String("self")), 1u);

    FlagRecorder* recorder = new FlagRecorder();
    map->pushBack(String("z"), recorder, nullptr);
    map->pushBack(String("z"), recorder, nullptr);
    recorder->release();
    HashMultiSet<String, GUID_t> references;
    map->collectResourceGUIDReferences(0, references);
    map->collectResourceGUIDReferences(1, references);
    // The recorder is stored twice and so is visited twice per walk. The flag reaches it
    // unchanged, 0 from the first walk and 1 from the second.
    EXPECT_EQ(recorder->m_flags, (std::vector<bool_t>{0, 0, 1, 1}));
}

// Runs the typed suites with HashMultiMapKind as their type argument. The first macro argument is
// the prefix of the test names and must be unique for each suite.
INSTANTIATE_TYPED_TEST_SUITE_P(HashMultiMapOfObjects, ObjectMapTest, HashMultiMapKind);
// Googletest runs suites whose name ends in DeathTest before the others.
INSTANTIATE_TYPED_TEST_SUITE_P(HashMultiMapOfObjects, ObjectMapDeathTest, HashMultiMapKind);

}  // namespace test_hash_multi_map_of_objects
