/*
 * Tests the sorted object map: who holds references to the stored objects, the order of the keys,
 * the shape of the balanced tree, copying, wrappers and GUID walks. Helpers fill a map and read it
 * back as plain vectors or as text, so that a whole state is compared at once. Reference counts
 * and the tally of TestCounted objects show whether an operation kept, shared, cloned or destroyed
 * an object. A randomized test runs the same operations on the map and on a std::map with an
 * independently written order and compares them after each step. The last lines run the suites
 * shared with other kinds of map.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>
#include <limits>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "vek_common/collections/vek_i_sorted_map_of_objects.h"
#include "vek_common/collections/vek_w_sorted_map_of_objects.h"
#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/containers/vek_list.h"
#include "vek_common/text/vek_string.h"
#include "vek_core/collections/vek_sorted_map_of_objects.h"
#include "vek_core/collections/vek_test_counted_object.h"
#include "vek_core/collections/vek_test_map_ownership.h"
#include "vek_core/object/vek_test_wrappers.h"
#include "vek_core/vek_test_core_setup.h"
#include "vek_test_owned.h"

namespace test_sorted_map_of_objects {

using namespace vek;
using namespace vek_test;

namespace sorted_map_test {

typedef SortedMapOfObjects<int> IntMap;

template <typename K>
std::vector<K> keysOf(const ISortedMapOfObjects<K>* p_map)
{
    std::vector<K> keys;
    for (typename ISortedMapOfObjects<K>::const_iterator it = p_map->begin(); it != p_map->end(); ++it) {
        // Copies the key, so the result stays valid after the map changes or goes away.
        keys.push_back(it->m_key);
    }
    return keys;
}

// The values of the entries in key order; -1 for a null object.
template <typename K>
std::vector<int32_t> valuesOf(const ISortedMapOfObjects<K>* p_map)
{
    std::vector<int32_t> values;
    for (typename ISortedMapOfObjects<K>::const_iterator it = p_map->begin(); it != p_map->end(); ++it) {
        // A dynamic_cast of null gives null, so an entry without an object needs no check of its
        // own. An object of another class would read as -1 too.
        const TestCounted* object = dynamic_cast<const TestCounted*>(it->m_value);
        values.push_back(object != nullptr ? object->m_value : -1);
    }
    return values;
}

// Stores a new object that the map alone then holds; returns it.
template <typename K>
TestCounted* storeNew(ISortedMapOfObjects<K>* p_map, const K& p_key, int32_t p_value)
{
    // The new object starts with one reference, insert adds the map's, and the release below drops
    // the first. The returned pointer is therefore borrowed: it is valid only while the map holds
    // the object. The key must be one the map accepts, because after a refused insert the release
    // would destroy the object.
    TestCounted* object = new TestCounted(p_value);
    p_map->insert(p_key, object, nullptr);
    object->release();
    return object;
}

// The root of the map's tree: the first marker of a position at the smallest key.
template <typename K>
const typename SortedMap<K, IObject*>::Node* rootOf(ISortedMapOfObjects<K>* p_map)
{
    // A position records the nodes from the root down to its entry, so the front of the path is
    // the root whichever node holds the smallest key. An empty map gives an empty path, which has
    // no front to read.
    typename ISortedMapOfObjects<K>::iterator first = p_map->begin();
    return first.m_path.isEmpty() ? nullptr : first.m_path.front().m_node;
}

// The tree as text: "key/balance(left,right)", "-" for no node.
std::string shapeOf(const SortedMap<int, IObject*>::Node* p_node)
{
    if (p_node == nullptr) {
        return "-";
    }
    // A positive balance means the right subtree is deeper, a negative one the left.
    std::string text = std::to_string(p_node->m_key) + "/" + std::to_string(p_node->m_balance);
    // A leaf is written without brackets, as in "3/0". With one child the missing side shows as
    // "-", so 1 with only a right child 3 reads "1/1(-,3/0)".
    if (p_node->m_left != nullptr || p_node->m_right != nullptr) {
        text += "(" + shapeOf(p_node->m_left) + "," + shapeOf(p_node->m_right) + ")";
    }
    return text;
}

class SortedMapOfObjectsTest : public CountedObjectsFixture {};

// One operation on a map that holds A (1) under 1 and B (2) under 2, which
// the test holds too, and what it must leave: the references on A and B,
// the objects created, destroyed and cloned meanwhile, and the entries.
struct CountCase {
    const char* m_name;
    // A plain function pointer, so the rows' lambdas cannot capture anything and get the map and
    // both objects as arguments.
    void (*m_operation)(IntMap* p_map, TestCounted* p_a, TestCounted* p_b);
    // Counted while the map is still alive and including the test's own reference: 2 means the
    // test and the map hold the object, 1 means the map has let go of it.
    uint32_t m_aReferences;
    uint32_t m_bReferences;
    // Clones count here as well as in m_clones: a deep copy of one newly made object gives 2
    // created and 1 clone.
    int64_t m_created;
    int64_t m_destroyed;
    int64_t m_clones;
    // In key order, with -1 for a null object; its size is also the expected number of entries.
    std::vector<int32_t> m_values;
};

// A new map (owned by the caller) of new objects under the keys, with the
// values given.
IntMap* sourceOf(const std::vector<std::pair<int, int32_t>>& p_entries)
{
    IntMap* source = new IntMap();
    for (const std::pair<int, int32_t>& entry : p_entries) {
        storeNew<int>(source, entry.first, entry.second);
    }
    return source;
}

// Random keys from a small range, so that keys repeat, and the order a
// sorted map must keep, written independently of the library's.
template <typename K>
struct RandomKeys;

template <>
struct RandomKeys<int> {
    typedef int Plain;
    typedef std::less<int> Order;
    // Gives -200 to 199. With 400 possible keys and 4000 steps, replacing, removing and finding
    // stored keys all happen often.
    static Plain draw(std::mt19937& p_random) { return static_cast<int>(p_random() % 400) - 200; }
    static int keyOf(Plain p_plain) { return p_plain; }
};
template <>
struct RandomKeys<double> {
    typedef double Plain;
    typedef std::less<double> Order;
    // The cast comes before the subtraction because the generator's numbers are unsigned and would
    // wrap below zero. The results are multiples of 1/8 from -25 to 24.875, which a double holds
    // exactly, so a repeated key is the same key.
    static Plain draw(std::mt19937& p_random) { return (static_cast<int>(p_random() % 400) - 200) * 0.125; }
    static double keyOf(Plain p_plain) { return p_plain; }
};
template <>
struct RandomKeys<String> {
    typedef std::string Plain;
    // Shorter texts first, then unsigned bytes.
    struct Order {
        bool operator()(const std::string& p_a, const std::string& p_b) const
        {
            if (p_a.size() != p_b.size()) {
                return p_a.size() < p_b.size();
            }
            for (size_t index = 0; index < p_a.size(); ++index) {
                if (p_a[index] != p_b[index]) {
                    // Plain char may be signed, which would put 0xC3 before 0x7F; as unsigned
                    // bytes they are 195 and 127.
                    return static_cast<unsigned char>(p_a[index]) < static_cast<unsigned char>(p_b[index]);
                }
            }
            return false;
        }
    };
    static Plain draw(std::mt19937& p_random)
    {
        // One to three characters, so both the length rule and the byte rule of the order come
        // into play.
        std::string text(1 + p_random() % 3, ' ');
        for (char& character : text) {
            // The index stays within the five characters and never reaches the terminator. A zero
            // byte in the text would make keyOf cut the key short, since it passes a C string.
            character = "aZ~\xC3\x7F"[p_random() % 5];
        }
        return text;
    }
    static String keyOf(const Plain& p_plain) { return String(p_plain.c_str()); }
};
template <>
struct RandomKeys<GUID_t> {
    typedef std::array<uint8_t, 16> Plain;
    // Byte 7 down to byte 0 decide, then byte 15 down to byte 8.
    struct Order {
        bool operator()(const Plain& p_a, const Plain& p_b) const
        {
            // The first differing byte in this sequence decides. A 1 in byte 7 outweighs a 255 in
            // byte 0, and bytes 8 to 15 matter only when the first eight are equal.
            for (int index : {7, 6, 5, 4, 3, 2, 1, 0, 15, 14, 13, 12, 11, 10, 9, 8}) {
                if (p_a[index] != p_b[index]) {
                    return p_a[index] < p_b[index];
                }
            }
            return false;
        }
    };
    static Plain draw(std::mt19937& p_random)
    {
        Plain bytes{};
        // Few distinct values, spread over both halves.
        bytes[p_random() % 16] = static_cast<uint8_t>(p_random() % 3 * 0x7F);
        // The first write gives 0, 127 or 254 and this one 1 or 2. It may hit the same byte and
        // replace the first value. The 254 is there for the comparison to get right as an unsigned
        // byte.
        bytes[p_random() % 16] = static_cast<uint8_t>(p_random() % 2 + 1);
        return bytes;
    }
    static GUID_t keyOf(const Plain& p_plain)
    {
        GUID_t guid;
        std::memcpy(guid.m_bytes, p_plain.data(), 16);
        return guid;
    }
};

template <typename K>
class SortedMapOfObjectsRandomTest : public testing::Test {};

// Each type listed here needs its own RandomKeys specialization, since the general template is
// declared without a body.
typedef testing::Types<int, double, String, GUID_t> RandomKeyTypes;

}  // namespace sorted_map_test

using namespace sorted_map_test;

// The kind's own rows; those every kind shares are in the shared suite.
TEST_F(SortedMapOfObjectsTest, EveryOperationKeepsExactlyItsReferences)
{
    // After the operation a row gives the references on A and B, then the objects created,
    // destroyed and cloned, then the values. In the first row the map drops A, so A falls from 2
    // to 1, B stays at 2, one object is created and the values become 3 and 2.
    const std::vector<CountCase> cases = {
        {"insert replacing, no previous",
         [](IntMap* p_map, TestCounted*, TestCounted*) { storeNew<int>(p_map, 1, 3); }, 1, 2, 1, 0, 0, {3, 2}},
        {"insert replacing, previous handed over",
         [](IntMap* p_map, TestCounted* p_a, TestCounted*) {
             TestCounted* c = new TestCounted(3);
             IObject* previous = nullptr;
             EXPECT_EQ(p_map->insert(1, c, &previous), 1);
             c->release();
             EXPECT_EQ(previous, p_a);
             // The test's reference and the one handed over through previous. The release below
             // gives the latter back, which is why the row expects 1.
             EXPECT_EQ(p_a->references(), 2u);
             previous->release();
         },
         1, 2, 1, 0, 0, {3, 2}},
        {"insert of a new key writes no previous",
         [](IntMap* p_map, TestCounted*, TestCounted* p_b) {
             // Preset to B, so that any write by insert, even of null, would be noticed.
             IObject* previous = p_b;
             EXPECT_EQ(p_map->insert(3, nullptr, &previous), 1);
             EXPECT_EQ(previous, p_b);
         },
         2, 2, 0, 0, 0, {1, 2, -1}},
        {"insert of the object a key holds, the map its only holder",
         [](IntMap* p_map, TestCounted*, TestCounted*) {
             TestCounted* d = storeNew<int>(p_map, 3, 4);
             // The map holds the only reference to d. It must not let go of the old entry before
             // it has taken the new reference, or d would be destroyed while being stored.
             EXPECT_EQ(p_map->insert(3, d, nullptr), 1);
             EXPECT_EQ(d->references(), 1u);
         },
         2, 2, 1, 0, 0, {1, 2, 4}},
        {"insert of the object a key holds, previous handed over",
         [](IntMap* p_map, TestCounted* p_a, TestCounted*) {
             IObject* previous = nullptr;
             EXPECT_EQ(p_map->insert(1, p_a, &previous), 1);
             EXPECT_EQ(previous, p_a);
             // Three holders: the test, the map's entry and the reference handed over. Without the
             // release below one would be left over.
             EXPECT_EQ(p_a->references(), 3u);
             previous->release();
         },
         2, 2, 0, 0, 0, {1, 2}},
        {"insert of a null object releases the replaced one",
         [](IntMap* p_map, TestCounted*, TestCounted*) { EXPECT_EQ(p_map->insert(2, nullptr, nullptr), 1); },
         2, 1, 0, 0, 0, {1, -1}},
        {"one object under two keys holds two references",
         [](IntMap* p_map, TestCounted* p_a, TestCounted*) { EXPECT_EQ(p_map->insert(3, p_a, nullptr), 1); }, 3, 2,
         0, 0, 0, {1, 2, 1}},
        {"remove", [](IntMap* p_map, TestCounted*, TestCounted*) { EXPECT_EQ(p_map->remove(1), 1); }, 1, 2, 0, 0,
         0, {2}},
        {"remove of an absent key", [](IntMap* p_map, TestCounted*, TestCounted*) { EXPECT_EQ(p_map->remove(9), 0); },
         2, 2, 0, 0, 0, {1, 2}},
        {"copy, deep",
         [](IntMap* p_map, TestCounted*, TestCounted*) {
             // The source goes away at the end of the lambda, before the counts are read, so its
             // object counts as destroyed. The map keeps the clone: 2 created, 1 destroyed, 1
             // cloned.
             Owned<IntMap> source(sourceOf({{3, 3}}));
             p_map->copy(source.get(), 1);
         },
         1, 1, 2, 1, 1, {3}},
        {"copy, shallow",
         [](IntMap* p_map, TestCounted*, TestCounted*) {
             // Here the map shares the source's object, which therefore survives the source: 1
             // created, none destroyed.
             Owned<IntMap> source(sourceOf({{3, 3}}));
             p_map->copy(source.get(), 0);
         },
         1, 1, 1, 0, 0, {3}},
        {"copy step onto a key the map holds",
         [](IntMap* p_map, TestCounted*, TestCounted*) {
             Owned<IntMap> source(sourceOf({{1, 3}, {4, 4}}));
             // Unlike copy, this step does not clear the map first: key 1 is replaced, key 2 stays
             // and key 4 is added, giving 3, 2, 4.
             p_map->getReserved()->copy_This(source.get(), 0);
         },
         1, 2, 2, 0, 0, {3, 2, 4}},
        {"copy step from itself, deep",
         [](IntMap* p_map, TestCounted*, TestCounted*) { p_map->getReserved()->copy_This(p_map, 1); }, 1, 1, 2, 0, 2,
         {1, 2}},
        {"copy step from itself, shallow",
         [](IntMap* p_map, TestCounted*, TestCounted*) { p_map->getReserved()->copy_This(p_map, 0); }, 2, 2, 0, 0, 0,
         {1, 2}},
    };
    for (const CountCase& row : cases) {
        SCOPED_TRACE(row.m_name);
        Owned<TestCounted> a(new TestCounted(1));
        Owned<TestCounted> b(new TestCounted(2));
        // Not wrapped in Owned, because the map has to go before the last checks of the row, while
        // a and b are still held.
        IntMap* map = new IntMap();
        map->insert(1, a.get(), nullptr);
        map->insert(2, b.get(), nullptr);
        // Taken by value, so it keeps the counts from before the operation while the tally moves
        // on.
        const CountedTally before = TestCounted::tally();
        row.m_operation(map, a.get(), b.get());
        const CountedTally& after = TestCounted::tally();
        EXPECT_EQ(a->references(), row.m_aReferences);
        EXPECT_EQ(b->references(), row.m_bReferences);
        EXPECT_EQ(after.m_created - before.m_created, row.m_created);
        EXPECT_EQ(after.m_destroyed - before.m_destroyed, row.m_destroyed);
        EXPECT_EQ(after.m_clones - before.m_clones, row.m_clones);
        EXPECT_EQ(valuesOf<int>(map), row.m_values);
        EXPECT_EQ(map->getCount(), row.m_values.size());
        // Destruction gives back whatever the map still holds.
        map->release();
        EXPECT_EQ(a->references(), 1u);
        EXPECT_EQ(b->references(), 1u);
        // Only a and b remain, so whatever the operation created went away with the map.
        EXPECT_EQ(live(), 2);
    }
}

TEST_F(SortedMapOfObjectsTest, KeysAreWalkedInTheirOrder)
{
    Owned<IntMap> ints(new IntMap());
    EXPECT_EQ(ints->isEmpty(), 1);
    // An empty map has equal begin and end positions and an empty path, which rootOf relies on.
    EXPECT_TRUE(ints->begin() == ints->end());
    EXPECT_EQ(ints->begin().m_path.getSize(), 0u);
    for (int key : {3, 1, 2, -5}) {
        ints->insert(key, nullptr, nullptr);
    }
    EXPECT_EQ(keysOf<int>(ints.get()), (std::vector<int>{-5, 1, 2, 3}));
    // The end position carries the number of entries as its index.
    EXPECT_EQ(ints->end().m_index, 4u);

    Owned<SortedMapOfObjects<unsigned int>> unsignedInts(new SortedMapOfObjects<unsigned int>());
    // Read as a signed number this key would be -1 and come before 3, so the row shows that the
    // comparison is unsigned.
    unsignedInts->insert(std::numeric_limits<unsigned int>::max(), nullptr, nullptr);
    unsignedInts->insert(3u, nullptr, nullptr);
    EXPECT_EQ(keysOf<unsigned int>(unsignedInts.get()),
              (std::vector<unsigned int>{3u, std::numeric_limits<unsigned int>::max()}));
    Owned<SortedMapOfObjects<long>> longs(new SortedMapOfObjects<long>());
    longs->insert(0, nullptr, nullptr);
    // The opposite case: taken as unsigned, -1 would be the largest value and follow 0.
    longs->insert(-1, nullptr, nullptr);
    EXPECT_EQ(keysOf<long>(longs.get()), (std::vector<long>{-1, 0}));

    // Texts: shorter first, then unsigned bytes.
    Owned<SortedMapOfObjects<String>> texts(new SortedMapOfObjects<String>());
    // The last text is one letter but two bytes, so it belongs with the texts of length 2, and it
    // follows "bb" because 0xC3 is greater than 'b'.
    for (const char* text : {"bb", "a", "ab", "aa", "b", "B", "z", "\xC3\xA9"}) {
        texts->insert(String(text), nullptr, nullptr);
    }
    std::vector<std::string> walked;
    for (const String& key : keysOf<String>(texts.get())) {
        walked.push_back(key.getData());
    }
    EXPECT_EQ(walked, (std::vector<std::string>{"B", "a", "b", "z", "aa", "ab", "bb", "\xC3\xA9"}));

    // GUIDs: bytes 0 to 7 as a little-endian number first.
    GUID_t low{};
    // low and tail agree in bytes 0 to 7, so byte 8 puts tail after low. high has 0 in byte 0 but
    // 1 in byte 7, the highest byte of the number, and comes last.
    low.m_bytes[0] = 255;
    GUID_t high{};
    high.m_bytes[7] = 1;
    GUID_t tail{};
    tail.m_bytes[0] = 255;
    tail.m_bytes[8] = 1;
    Owned<SortedMapOfObjects<GUID_t>> guids(new SortedMapOfObjects<GUID_t>());
    for (const GUID_t& guid : {high, tail, low}) {
        guids->insert(guid, nullptr, nullptr);
    }
    EXPECT_EQ(keysOf<GUID_t>(guids.get()), (std::vector<GUID_t>{low, tail, high}));

    // Floating-point: the two zeros are one key.
    Owned<SortedMapOfObjects<double>> doubles(new SortedMapOfObjects<double>());
    TestCounted* positive = storeNew<double>(doubles.get(), 0.0, 1);
    EXPECT_EQ(doubles->get(-0.0), positive);
    // Equal to the stored key, so this replaces the object instead of adding an entry. The map was
    // the only holder of the first object, so the pointer above must not be used after this line.
    storeNew<double>(doubles.get(), -0.0, 2);
    EXPECT_EQ(valuesOf<double>(doubles.get()), (std::vector<int32_t>{2}));
}

TEST_F(SortedMapOfObjectsTest, NotANumberIsNeitherStoredNorFound)
{
    // Each less-than comparison with NaN is false. A search that takes "neither less nor greater"
    // as equal would therefore stop at the first node it meets, the root, and replace, return or
    // remove that entry.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    Owned<SortedMapOfObjects<double>> map(new SortedMapOfObjects<double>());
    Owned<TestCounted> object(new TestCounted(1));
    // An empty map stays empty.
    EXPECT_EQ(map->insert(nan, object.get(), nullptr), 0);
    EXPECT_EQ(map->isEmpty(), 1);
    EXPECT_EQ(object->references(), 1u);
    // The root's entry is not touched.
    TestCounted* root = storeNew<double>(map.get(), 2.0, 2);
    // Inserted in the order 2, 1, 3, the keys need no rotation and 2 stays the root, the entry a
    // wrong match would hit.
    storeNew<double>(map.get(), 1.0, 1);
    storeNew<double>(map.get(), 3.0, 3);
    IObject* previous = nullptr;
    EXPECT_EQ(map->insert(nan, object.get(), &previous), 0);
    // A refused insert hands nothing over and takes no reference on the object.
    EXPECT_EQ(previous, nullptr);
    EXPECT_EQ(object->references(), 1u);
    EXPECT_EQ(map->get(nan), nullptr);
    EXPECT_EQ(map->remove(nan), 0);
    EXPECT_EQ(map->get(2.0), root);
    EXPECT_EQ(valuesOf<double>(map.get()), (std::vector<int32_t>{1, 2, 3}));

    Owned<SortedMapOfObjects<float>> floats(new SortedMapOfObjects<float>());
    storeNew<float>(floats.get(), 1.0f, 1);
    EXPECT_EQ(floats->insert(std::numeric_limits<float>::quiet_NaN(), object.get(), nullptr), 0);
    EXPECT_EQ(floats->remove(std::numeric_limits<float>::quiet_NaN()), 0);
    EXPECT_EQ(floats->getCount(), 1u);
}

TEST_F(SortedMapOfObjectsTest, TheTreeKeepsItsBalance)
{
    Owned<IntMap> map(new IntMap());
    EXPECT_EQ(rootOf<int>(map.get()), nullptr);
    // Adding 3 leaves node 1 two levels deeper on the right; one left rotation lifts 2 to the top.
    for (int key : {1, 2, 3}) {
        map->insert(key, nullptr, nullptr);
    }
    EXPECT_EQ(shapeOf(rootOf<int>(map.get())), "2/0(1/0,3/0)");
    // The predecessor takes the place of a node with two children.
    EXPECT_EQ(map->remove(2), 1);
    EXPECT_EQ(shapeOf(rootOf<int>(map.get())), "1/1(-,3/0)");

    // Double rotations both ways.
    Owned<IntMap> rightLeft(new IntMap());
    // The extra depth lies in the left child of the right child, so 3 first rotates right and then
    // 1 rotates left. The keys 3, 1, 2 below are the mirror image.
    for (int key : {1, 3, 2}) {
        rightLeft->insert(key, nullptr, nullptr);
    }
    EXPECT_EQ(shapeOf(rootOf<int>(rightLeft.get())), "2/0(1/0,3/0)");
    Owned<IntMap> leftRight(new IntMap());
    for (int key : {3, 1, 2}) {
        leftRight->insert(key, nullptr, nullptr);
    }
    EXPECT_EQ(shapeOf(rootOf<int>(leftRight.get())), "2/0(1/0,3/0)");

    // Ascending keys stay a perfect tree; replacing changes no node.
    Owned<IntMap> ascending(new IntMap());
    for (int key = 1; key <= 7; ++key) {
        ascending->insert(key, nullptr, nullptr);
    }
    const std::string perfect = "4/0(2/0(1/0,3/0),6/0(5/0,7/0))";
    EXPECT_EQ(shapeOf(rootOf<int>(ascending.get())), perfect);
    const SortedMap<int, IObject*>::Node* root = rootOf<int>(ascending.get());
    storeNew<int>(ascending.get(), 4, 4);
    // The same node address shows that replacing a value neither rebuilds nor moves the node.
    EXPECT_EQ(rootOf<int>(ascending.get()), root);
    EXPECT_EQ(shapeOf(rootOf<int>(ascending.get())), perfect);
    // Removing a leaf that leaves a subtree two lower rotates.
    for (int key : {1, 3, 2}) {
        // Without 1 and 3 the left side is just node 2. Removing 2 empties it while the right side
        // still has two levels, so 4 rotates left: 6 becomes the root, and 5 moves over to be the
        // right child of 4.
        EXPECT_EQ(ascending->remove(key), 1);
    }
    EXPECT_EQ(shapeOf(rootOf<int>(ascending.get())), "6/-1(4/1(-,5/0),7/0)");
}

TEST_F(SortedMapOfObjectsTest, CopiesShareOrCloneTheObjectsAndTakeAZeroGUID)
{
    Owned<IntMap> source(new IntMap());
    TestCounted* a = storeNew<int>(source.get(), 1, 1);
    source->insert(2, nullptr, nullptr);
    const GUID_t guid = source->getGUID();

    Owned<IntMap> shared(new IntMap());
    shared->copy(source.get(), 0);
    EXPECT_EQ(shared->get(1), a);
    EXPECT_EQ(a->references(), 2u);
    EXPECT_EQ(valuesOf<int>(shared.get()), (std::vector<int32_t>{1, -1}));
    // This map was not asked for its GUID before the copy and ends up with the source's. The deep
    // copy below asks first and keeps its own, so the order of these calls decides the result.
    EXPECT_TRUE(shared->getGUID() == guid);
    shared.reset(nullptr);
    EXPECT_EQ(a->references(), 1u);

    Owned<IntMap> deep(new IntMap());
    const GUID_t own = deep->getGUID();
    deep->copy(source.get(), 1);
    EXPECT_NE(deep->get(1), a);
    EXPECT_EQ(valuesOf<int>(deep.get()), (std::vector<int32_t>{1, -1}));
    EXPECT_TRUE(deep->getGUID() == own);
    // The source's object and its clone; removing the clone's entry leaves one.
    EXPECT_EQ(live(), 2);
    EXPECT_EQ(deep->remove(1), 1);
    EXPECT_EQ(live(), 1);
    Owned<IObject> clone(source->clone());
    EXPECT_TRUE(clone->getGUID() == guid);

    // String keys of a copy are its own; pointer keys point to the same thing.
    String text("key");
    Owned<SortedMapOfObjects<String>> texts(new SortedMapOfObjects<String>());
    texts->insert(text, nullptr, nullptr);
    Owned<SortedMapOfObjects<String>> textCopy(new SortedMapOfObjects<String>());
    textCopy->copy(texts.get(), 1);
    // Different buffers, so the copied key does not depend on the source map's text.
    EXPECT_NE(textCopy->begin()->m_key.getData(), texts->begin()->m_key.getData());
    Owned<TestCounted> key(new TestCounted(9));
    Owned<SortedMapOfObjects<IObject*>> objects(new SortedMapOfObjects<IObject*>());
    objects->insert(key.get(), nullptr, nullptr);
    Owned<SortedMapOfObjects<IObject*>> objectCopy(new SortedMapOfObjects<IObject*>());
    objectCopy->copy(objects.get(), 1);
    // Even a deep copy clones only the stored objects. A pointer key is copied as an address.
    EXPECT_EQ(objectCopy->begin()->m_key, key.get());
    objectCopy->clear();
    objects->remove(key.get());
    // Neither map counts a reference for its keys, so whoever supplies a pointer key has to keep
    // it alive.
    EXPECT_EQ(key->references(), 1u);
}

TEST_F(SortedMapOfObjectsTest, WrappersReachTheirMapAndOtherKeyTypesAreRefused)
{
    // Declared first and so destroyed last, after the maps; its log is searched below.
    CoreSetup core(true);
    WSortedMapOfObjects<int>* wrapper = makeWrapper<WSortedMapOfObjects<int>>();
    storeNew<int>(wrapper, 2, 2);
    storeNew<int>(wrapper, 1, 1);
    Owned<IntMap> map(new IntMap());
    map->copy(wrapper, 0);
    EXPECT_EQ(keysOf<int>(map.get()), (std::vector<int>{1, 2}));
    map->clear();
    map->copyFromSameClass(wrapper);
    EXPECT_EQ(keysOf<int>(map.get()), (std::vector<int>{1, 2}));
    // The wrapper's two objects and two clones, so copyFromSameClass copies deeply. The shallow
    // copy before it would have left 2.
    EXPECT_EQ(live(), 4);
    map->clear();
    // Through the object base's copy, as a deep copy from the wrapped map.
    EXPECT_EQ(static_cast<IObject*>(map.get())->copy(static_cast<IObject*>(wrapper)), 1);
    EXPECT_EQ(map->getCount(), 2u);
    // A wrapper copying from its own map changes nothing.
    wrapper->copy(wrapper, 1);
    EXPECT_EQ(valuesOf<int>(wrapper), (std::vector<int32_t>{1, 2}));

    // A map of another key type shares the class GUID, but not the entries.
    Owned<SortedMapOfObjects<long>> other(new SortedMapOfObjects<long>());
    other->insert(5, nullptr, nullptr);
    map->copyFromSameClass(other.get());
    // Returns 0 and leaves the entries alone: the class GUID matches, but long keys cannot go into
    // a map of int.
    EXPECT_EQ(static_cast<IObject*>(map.get())->copy(static_cast<IObject*>(other.get())), 0);
    EXPECT_EQ(keysOf<int>(map.get()), (std::vector<int>{1, 2}));
    EXPECT_TRUE(core.logText().find("Source of the copy is not a SortedMapOfObjects{int32}, nothing copied") !=
                std::string::npos);
    // The wrapper is a raw pointer and needs its own release. Only after it and the map are gone
    // can the live count reach 0.
    wrapper->release();
    map.reset(nullptr);
    EXPECT_EQ(live(), 0);
}

TEST_F(SortedMapOfObjectsTest, ClearingKeepsTheGUID)
{
    Owned<IntMap> map(new IntMap());
    const GUID_t guid = map->getGUID();
    map->setFilePath(String("file.vbf"));
    storeNew<int>(map.get(), 1, 1);
    map->clear();
    EXPECT_TRUE(map->getGUID() == guid);
    EXPECT_EQ(map->isEmpty(), 1);
    EXPECT_EQ(live(), 0);
    // A cleared map can be filled again.
    storeNew<int>(map.get(), 2, 2);
    EXPECT_EQ(valuesOf<int>(map.get()), (std::vector<int32_t>{2}));
}

TEST_F(SortedMapOfObjectsTest, GUIDWalksVisitTheObjectsInKeyOrderAndNeverTheKeys)
{
    Owned<SortedMapOfObjects<IObject*>> map(new SortedMapOfObjects<IObject*>());
    // Clearing the GUID takes the map's own out of the walk, so exactly the two stored objects'
    // GUIDs are expected below.
    map->getGUID();
    map->clearGUID(0);
    TestCounted* keyObject = new TestCounted(0);
    GUID_t keyGUID{};
    keyGUID.m_bytes[0] = 0x01;
    // The key object gets a GUID of its own, so a walk that strayed to the keys would collect it
    // or, further down, replace it.
    keyObject->setGUID(keyGUID);
    GUID_t a{};
    a.m_bytes[0] = 0xA0;
    GUID_t b{};
    b.m_bytes[0] = 0xB0;
    TestCounted* first = new TestCounted(1);
    first->setGUID(a);
    TestCounted* second = new TestCounted(2);
    second->setGUID(b);
    // Pointer keys are ordered by address, which varies from run to run. Sorting the two first
    // puts second under the lower key each time, so its GUID b always comes before a.
    IObject* keys[2] = {keyObject, first};
    IObject* low = keys[0] < keys[1] ? keys[0] : keys[1];
    IObject* high = keys[0] < keys[1] ? keys[1] : keys[0];
    map->insert(high, first, nullptr);
    map->insert(low, second, nullptr);
    first->release();
    second->release();

    List<GUID_t> guids;
    map->collectGUIDsWhereAvailable(0, guids);
    ASSERT_EQ(guids.getSize(), 2u);
    EXPECT_TRUE(guids.front() == b);
    EXPECT_TRUE(guids.back() == a);

    GUID_t renewed{};
    renewed.m_bytes[0] = 0xC0;
    HashMap<GUID_t, GUID_t> table;
    table.insert(a, renewed);
    // Listed although it must not be applied; the key object keeping its GUID shows that replacing
    // skips the keys as well.
    table.insert(keyGUID, renewed);
    map->replaceGUIDsWhereAvailable(0, table);
    EXPECT_TRUE(first->peekGUID() == renewed);
    EXPECT_TRUE(keyObject->peekGUID() == keyGUID);
    // Depends on which address was lower: second lies under the low key and first under the high
    // one.
    EXPECT_EQ(map->get(keyObject), keyObject == low ? second : first);

    // A map that holds itself is walked once.
    Owned<IntMap> self(new IntMap());
    self->getGUID();
    self->insert(1, self.get(), nullptr);
    guids.clear();
    self->collectGUIDsWhereAvailable(1, guids);
    // Only the map's own GUID, once. A walk that did not notice it had already been here would
    // follow the entry back into the map without end.
    EXPECT_EQ(guids.getSize(), 1u);
    self->replaceGUIDsWhereAvailable(1, table);
    // The entry makes the map hold a reference to itself. Without this removal the count could not
    // reach zero, and the map would outlive its Owned.
    self->remove(1);
    keyObject->release();
}

TYPED_TEST_SUITE(SortedMapOfObjectsRandomTest, RandomKeyTypes);

TYPED_TEST(SortedMapOfObjectsRandomTest, AgreesWithAnOrderedMap)
{
    typedef RandomKeys<TypeParam> Keys;
    const int64_t liveBefore = TestCounted::tally().m_live;
    // A fixed seed gives the same sequence of numbers in each run, so a failing step can be
    // repeated.
    std::mt19937 random(20261217);
    std::map<typename Keys::Plain, int32_t, typename Keys::Order> expected;
    Owned<SortedMapOfObjects<TypeParam>> map(new SortedMapOfObjects<TypeParam>());
    for (int32_t step = 0; step < 4000; ++step) {
        const typename Keys::Plain plain = Keys::draw(random);
        const TypeParam key = Keys::keyOf(plain);
        // Looked up before the operation, so it tells whether the key was stored and with which
        // value.
        const typename std::map<typename Keys::Plain, int32_t, typename Keys::Order>::iterator found =
            expected.find(plain);
        // Of eight equally likely choices, 0 to 3 insert, 4 and 5 remove, 6 and 7 look up. Only 0
        // asks insert for the previous object.
        const unsigned choice = random() % 8;
        if (choice < 4) {
            TestCounted* object = new TestCounted(step);
            IObject* previous = nullptr;
            ASSERT_EQ(map->insert(key, object, choice == 0 ? &previous : nullptr), 1);
            object->release();
            if (choice == 0 && found != expected.end()) {
                ASSERT_NE(previous, nullptr);
                // The expected map is updated further down, so found still shows the value being
                // replaced. The handed-over object has to be released here.
                EXPECT_EQ(dynamic_cast<TestCounted*>(previous)->m_value, found->second);
                previous->release();
            } else {
                // Covers a new key, where insert must leave previous alone, and the inserts that
                // did not ask for it.
                EXPECT_EQ(previous, nullptr);
            }
            expected[plain] = step;
        } else if (choice < 6) {
            ASSERT_EQ(map->remove(key), found != expected.end() ? 1 : 0);
            if (found != expected.end()) {
                expected.erase(found);
            }
        } else {
            const TestCounted* object = dynamic_cast<const TestCounted*>(map->get(key));
            ASSERT_EQ(object != nullptr, found != expected.end());
            if (object != nullptr) {
                EXPECT_EQ(object->m_value, found->second);
            }
        }
        ASSERT_EQ(map->getCount(), expected.size());
        // Each insert stores a new object under one key, so live objects and entries must match in
        // number. Checked at each step, it catches a leaked or prematurely destroyed object where
        // it happens.
        ASSERT_EQ(TestCounted::tally().m_live - liveBefore, static_cast<int64_t>(expected.size()));
    }
    std::vector<TypeParam> keys;
    std::vector<int32_t> values;
    for (const std::pair<const typename Keys::Plain, int32_t>& entry : expected) {
        keys.push_back(Keys::keyOf(entry.first));
        values.push_back(entry.second);
    }
    // Keeps the comparison below from passing on a map that is nearly empty.
    EXPECT_GT(keys.size(), 10u);
    // The expected keys were gathered in the independently written order, so this compares the
    // sequence as well as the contents.
    EXPECT_EQ(keysOf<TypeParam>(map.get()), keys);
    EXPECT_EQ(valuesOf<TypeParam>(map.get()), values);
    map.reset(nullptr);
    EXPECT_EQ(TestCounted::tally().m_live, liveBefore);
}

// Runs the type-parameterized suites from the included headers with SortedMapKind. The first
// argument becomes a prefix of the test names.
INSTANTIATE_TYPED_TEST_SUITE_P(SortedMapOfObjects, ObjectMapTest, SortedMapKind);
INSTANTIATE_TYPED_TEST_SUITE_P(SortedMapOfObjects, ObjectMapDeathTest, SortedMapKind);

}  // namespace test_sorted_map_of_objects
