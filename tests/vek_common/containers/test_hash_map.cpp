/*
 * Exercises a hash map whose entries hang both in bucket chains and in one doubly linked list that
 * gives the iteration order. Fixed hash values and bucket indices come first, then rules repeated
 * over several key types, then order, removal and operations on whole maps. The helpers make
 * distinct keys per type, recompute hashes and bucket counts independently, and walk a map's links
 * to check that both structures agree. Allocation tests share global counters, so the maps using
 * the counting allocator must have returned their blocks, and any limit must be lifted, before a
 * test ends.
 */
#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/text/vek_wrapped_string.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

namespace test_hash_map {

using vek::HashMap;
using vek::String;
using vek::WrappedString;

namespace {

// ---------------------------------------------------------------- helpers

enum ColorEnum : uint32_t { COLOR_NONE = 0, COLOR_RED = 1, COLOR_GREEN = 2, COLOR_WIDE = 256 };

// The loop spreads the seed over all 16 bytes, then the seed itself replaces the first four, which
// guarantees that different seeds give different GUIDs.
GUID_t makeGuid(uint32_t p_seed)
{
    GUID_t guid;
    for (int i = 0; i < 16; ++i) {
        guid.m_bytes[i] = static_cast<uint8_t>(p_seed * 31 + i * 7 + (p_seed >> (i % 4 * 8)));
    }
    std::memcpy(guid.m_bytes, &p_seed, sizeof(p_seed));
    return guid;
}

// Supplies distinct, valid addresses as pointer keys. An index passed to makeKey<int*>() has to
// stay below 1000.
int g_pointerTargets[1000];

// Distinct keys of each tested type, by index.
template <typename K>
K makeKey(int p_index);
template <>
uint32_t makeKey<uint32_t>(int p_index)
{
    // Multiplication by an odd number is reversible modulo 2^32, so different indices cannot
    // collide even when the product wraps.
    return static_cast<uint32_t>(p_index) * 2654435761u;
}
template <>
int makeKey<int>(int p_index)
{
    // Index 0 gives 5 and index 1 gives -32, so nearly all keys are negative and pass through the
    // sign-extending hash.
    return -p_index * 37 + 5;
}
template <>
uint64_t makeKey<uint64_t>(int p_index)
{
    // Sets bits in both halves, so a hash or comparison that dropped the upper or lower 32 bits
    // would not see the whole key. Index 1 gives 2^33 + 1.
    return (static_cast<uint64_t>(p_index) << 33) | static_cast<uint64_t>(p_index);
}
template <>
GUID_t makeKey<GUID_t>(int p_index)
{
    return makeGuid(static_cast<uint32_t>(p_index));
}
template <>
int* makeKey<int*>(int p_index)
{
    return &g_pointerTargets[p_index];
}
template <>
String makeKey<String>(int p_index)
{
    // Texts of different lengths, a long one now and then, "" for 0.
    std::string text(static_cast<size_t>(p_index % 7), 'x');
    // The number keeps the texts distinct whatever the prefix: index 9 gives "xx9", and index 3
    // gives "xxx3" followed by 80 times 'y'.
    text += std::to_string(p_index);
    if (p_index % 50 == 3) {
        text += std::string(80, 'y');
    }
    return p_index == 0 ? String() : String(text.c_str());
}
template <>
double makeKey<double>(int p_index)
{
    // Quarters are exact in binary, so the same index gives an equal key each time. Index 0 is
    // -3.0 and index 12 is zero.
    return p_index * 0.25 - 3.0;
}

// The fold h = h * 101 + byte, one byte at a time.
uint32_t referenceFold(const void* p_data, size_t p_size)
{
    // Unsigned, so a byte such as 0xff adds 255 and not -1.
    const unsigned char* bytes = static_cast<const unsigned char*>(p_data);
    uint32_t hash = 0;
    for (size_t i = 0; i < p_size; ++i) {
        // Wraps modulo 2^32. The text "ab" gives 97 * 101 + 98 = 9895.
        hash = hash * 101u + bytes[i];
    }
    return hash;
}

// Bucket count a map must have after growing one key at a time to p_size.
uint64_t expectedBucketCount(uint64_t p_size)
{
    if (p_size == 0) {
        return 0;
    }
    uint64_t count = 8;
    // Integer division rounds the limit down: 8 buckets hold 5 keys, 16 hold 11 and 32 hold 22.
    // Multiplying before dividing matters, since 7 / 10 alone would be 0.
    while (p_size > count * 7 / 10) {
        count *= 2;
    }
    return count;
}

// Index of the bucket whose chain holds the key's entry, or -1.
template <typename Map, typename K>
int64_t bucketOf(const Map& p_map, const K& p_key)
{
    // Searches all the chains instead of computing the index from the hash, so it reports where
    // the entry really is and can be compared with the expected bucket.
    for (uint64_t i = 0; i < p_map.m_bucketCount; ++i) {
        for (auto* entry = p_map.m_buckets[i]; entry != nullptr; entry = entry->m_bucketNext) {
            if (vek::EqualTo<K>()(entry->m_first, p_key)) {
                return static_cast<int64_t>(i);
            }
        }
    }
    return -1;
}

// Checks the links of the ordered list, the size and the bucket of every
// entry; with p_bucketsInOrder also that each bucket lists its entries in
// the map's order (true after growth, or when every entry was appended).
template <typename Map>
void expectConsistent(const Map& p_map, bool p_bucketsInOrder = true)
{
    // An empty map must hold no bucket array at all, whether it was never filled or has been
    // emptied. The checks further down assume at least one bucket.
    if (p_map.m_size == 0) {
        EXPECT_EQ(p_map.m_first, nullptr);
        EXPECT_EQ(p_map.m_last, nullptr);
        EXPECT_EQ(p_map.m_buckets, nullptr);
        EXPECT_EQ(p_map.m_bucketCount, 0u);
        return;
    }
    // 8 times a power of two, at least what growing to this size gives
    // (removals never shrink it).
    EXPECT_EQ(p_map.m_bucketCount % 8, 0u);
    // A single set bit means a power of two; together with the division by 8 above, this admits 8,
    // 16, 32 and so on.
    EXPECT_EQ(__builtin_popcountll(p_map.m_bucketCount), 1);
    EXPECT_GE(p_map.m_bucketCount, expectedBucketCount(p_map.m_size));
    EXPECT_LE(p_map.m_size, p_map.m_bucketCount * 7 / 10);
    // A lone entry is recorded in m_first alone; m_last is set from the second entry on.
    EXPECT_EQ(p_map.m_last == nullptr, p_map.m_size < 2);
    std::vector<const void*> order;
    const void* previous = nullptr;
    for (auto* entry = p_map.m_first; entry != nullptr; entry = entry->m_next) {
        // Comparing each back link with the entry just visited covers both directions in one walk.
        // The first entry must have none.
        EXPECT_EQ(entry->m_prev, previous);
        previous = entry;
        order.push_back(entry);
        // The entry stores its hash, so a stale or wrong one shows up against a fresh computation.
        // std::decay_t strips a const from the key's type to name the right Hash.
        EXPECT_EQ(entry->m_hash, vek::Hash<std::decay_t<decltype(entry->m_first)>>()(entry->m_first));
    }
    // Has to stop here on a mismatch, because order.back() and the position search below rely on a
    // complete list.
    ASSERT_EQ(order.size(), p_map.m_size);
    if (p_map.m_size >= 2) {
        EXPECT_EQ(p_map.m_last, order.back());
    }
    uint64_t chained = 0;
    for (uint64_t i = 0; i < p_map.m_bucketCount; ++i) {
        size_t lastPosition = 0;
        bool firstInBucket = true;
        for (auto* entry = p_map.m_buckets[i]; entry != nullptr; entry = entry->m_bucketNext) {
            ++chained;
            EXPECT_EQ(entry->m_hash % p_map.m_bucketCount, i);
            size_t position = 0;
            // Finds the chained entry's place in the ordered list. Reaching the end means the
            // chain holds an entry the list does not know.
            while (position < order.size() && order[position] != entry) {
                ++position;
            }
            ASSERT_LT(position, order.size());
            if (p_bucketsInOrder && !firstInBucket) {
                EXPECT_GT(position, lastPosition) << "bucket " << i << " out of order";
            }
            lastPosition = position;
            firstInBucket = false;
        }
    }
    // The loop above showed that chained entries are in the list; equal counts reveal a listed
    // entry that is missing from the chains.
    EXPECT_EQ(chained, p_map.m_size);
}

template <typename Map>
std::vector<int> valuesInOrder(const Map& p_map)
{
    std::vector<int> values;
    // Goes through the iterators rather than the raw links, so the tests that use this also
    // exercise begin(), end() and the increment.
    for (auto it = p_map.begin(); it != p_map.end(); ++it) {
        values.push_back(it->m_second);
    }
    return values;
}

// An allocator that counts live blocks; while g_blocksLeft is not
// negative it gives that many more blocks, then none.
int64_t g_liveBlocks = 0;
// Grows with each block given and is not lowered by a free, which shows that the allocator was
// used even after the live count is back at zero.
int64_t g_allocations = 0;
int64_t g_blocksLeft = -1;
void* countingAllocate(size_t p_size)
{
    // A refusal returns before the counters change, so refused requests appear in neither of them.
    // With g_blocksLeft at 1, one block is given and the next request is refused.
    if (g_blocksLeft == 0) {
        return nullptr;
    }
    if (g_blocksLeft > 0) {
        --g_blocksLeft;
    }
    ++g_liveBlocks;
    ++g_allocations;
    return std::malloc(p_size);
}
void* countingReallocate(void* p_block, size_t p_size)
{
    // Resizing exchanges one live block for another, so the counters stay as they are.
    return std::realloc(p_block, p_size);
}
void countingFree(void* p_block)
{
    // Freeing null releases no block and must not push the live count below the true number.
    if (p_block != nullptr) {
        --g_liveBlocks;
    }
    std::free(p_block);
}
vek::Allocator g_countingAllocator = {countingAllocate, countingReallocate, countingFree};

}  // namespace

// ---------------------------------------------------------------- hashing

TEST(HashRules, KnownValues)
{
    GUID_t counting;
    for (int i = 0; i < 16; ++i) {
        counting.m_bytes[i] = static_cast<uint8_t>(i);
    }
    GUID_t zero = {};
    float negativeZero = -0.0f;
    // The folds assume little-endian bytes. The enum value 256 is stored as 0, 1, 0, 0, so its 1
    // is multiplied by 101 twice and gives 10201. Sums wrap as well: the pair of -1 and 3 gives
    // 4294967295 + 3, which is 2.
    struct Case {
        const char* m_what;
        uint32_t m_hash;
        uint32_t m_expected;
    } cases[] = {
        {"unsigned 21", vek::Hash<unsigned int>()(21u), 21u},
        {"int -1 sign-extends", vek::Hash<int>()(-1), 4294967295u},
        {"short -2 sign-extends", vek::Hash<short>()(-2), 0xFFFFFFFEu},
        {"signed char -1", vek::Hash<signed char>()(-1), 0xFFFFFFFFu},
        {"unsigned short 65535", vek::Hash<unsigned short>()(65535), 65535u},
        {"unsigned char 200", vek::Hash<unsigned char>()(200), 200u},
        {"long 1: 101^7 over 8 bytes", vek::Hash<long>()(1L), 2561567949u},
        {"unsigned long 1", vek::Hash<unsigned long>()(1UL), 2561567949u},
        {"enum 1: 101^3 over 4 bytes", vek::Hash<ColorEnum>()(COLOR_RED), 1030301u},
        {"enum 256", vek::Hash<ColorEnum>()(COLOR_WIDE), 10201u},
        {"float +0", vek::Hash<float>()(0.0f), 0u},
        {"float -0 hashes as +0", vek::Hash<float>()(negativeZero), 0u},
        {"double -0 hashes as +0", vek::Hash<double>()(-0.0), 0u},
        {"float 1: 101 * 128 + 63", vek::Hash<float>()(1.0f), 12991u},
        {"double 1", vek::Hash<double>()(1.0), 24303u},
        {"GUID 00..0f", vek::Hash<GUID_t>()(counting), 3872021752u},
        {"zero GUID", vek::Hash<GUID_t>()(zero), 0u},
        {"Pair sum, not one fold", vek::Hash<vek::Pair<GUID_t, uint32_t>>()({counting, 21u}), 3872021752u + 21u},
        {"Pair of ints", vek::Hash<vek::Pair<int, int>>()({-1, 3}), 2u},
        {"text a", vek::Hash<String>()(String("a")), 97u},
        {"text ab", vek::Hash<String>()(String("ab")), 9895u},
        {"text abc", vek::Hash<String>()(String("abc")), 999494u},
        {"empty text", vek::Hash<String>()(String()), 0u},
        {"bytes above 127 unsigned", vek::Hash<String>()(String("\xff\x80")), 255u * 101u + 128u},
        {"wrapped abc", vek::Hash<WrappedString>()(WrappedString("abcdef", 3)), 999494u},
        {"empty view", vek::Hash<WrappedString>()(WrappedString()), 0u},
        {"Pair<GUID_t, String>: sum of folds", vek::Hash<vek::Pair<GUID_t, String>>()({counting, String("ab")}),
         3872031647u},
        {"zero GUID with abc", vek::Hash<vek::Pair<GUID_t, String>>()({zero, String("abc")}), 999494u},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.m_hash, c.m_expected) << c.m_what;
    }

    // A pointer hashes by its address bytes, never by what it points to.
    int target = 5;
    int* pointer = &target;
    // The expected value comes from the bytes of the pointer variable itself, since an address
    // differs between runs and cannot be written down as a constant.
    EXPECT_EQ(vek::Hash<int*>()(pointer), referenceFold(&pointer, sizeof(pointer)));
}

TEST(HashRules, StepwiseFoldMatchesByteFold)
{
    unsigned char bytes[64];
    for (int i = 0; i < 64; ++i) {
        bytes[i] = static_cast<unsigned char>(i * 97 + 200);  // values above 127 included
    }
    // Trying each length from 0 to 64 covers whole blocks as well as the leftover bytes at the
    // end, however many bytes vek_hashBytes() takes at a time. Length 0 must give 0.
    for (size_t size = 0; size <= 64; ++size) {
        EXPECT_EQ(vek_hashBytes(bytes, size), referenceFold(bytes, size)) << size;
    }
}

TEST(HashRules, BucketIsHashModuloCount)
{
    HashMap<ColorEnum, int> map;
    map.insert(COLOR_RED, 1);
    map.insert(COLOR_GREEN, 2);
    EXPECT_EQ(bucketOf(map, COLOR_RED), 5);  // 1030301 % 8
    EXPECT_EQ(bucketOf(map, COLOR_GREEN), 2);  // 2060602 % 8
    // Four more keys make six, one above the limit of five for 8 buckets, so the table doubles.
    // The enum has a fixed underlying type, so casting unnamed numbers to it is well defined.
    for (uint32_t i = 3; i < 7; ++i) {
        map.insert(static_cast<ColorEnum>(i), 0);
    }
    ASSERT_EQ(map.getBucketCount(), 16u);
    // Growth has to redistribute the entries already present: 1030301 % 16 is 13, where % 8 gave
    // 5.
    EXPECT_EQ(bucketOf(map, COLOR_RED), 13);
    EXPECT_EQ(bucketOf(map, COLOR_GREEN), 10);

    HashMap<unsigned int, int> numbers;
    numbers.insert(21u, 0);
    EXPECT_EQ(bucketOf(numbers, 21u), 5);

    HashMap<String, int> texts;
    texts.insert(String("abc"), 0);
    // The hash of "abc" is 999494, and 999494 % 8 is 6.
    EXPECT_EQ(bucketOf(texts, String("abc")), 6);
}

TEST(HashRules, TextAndPairEquality)
{
    GUID_t guid = makeGuid(9);
    vek::EqualTo<vek::Pair<GUID_t, String>> equal;
    EXPECT_TRUE(equal({guid, String("name")}, {guid, String("name")}));
    EXPECT_FALSE(equal({guid, String("name")}, {guid, String("Name")}));
    EXPECT_FALSE(equal({guid, String("name")}, {makeGuid(10), String("name")}));
    // The lengths limit the comparison to "ab" on both sides, so the differing third characters
    // must not be read.
    EXPECT_TRUE(vek::EqualTo<WrappedString>()(WrappedString("abX", 2), WrappedString("abY", 2)));
    EXPECT_FALSE(vek::EqualTo<WrappedString>()(WrappedString("ab", 2), WrappedString("abc", 3)));
    EXPECT_FALSE(vek::EqualTo<String>()(String("ab"), String("abc")));

    // Keys sharing a bucket are told apart by their texts.
    HashMap<vek::Pair<GUID_t, String>, int> registry;
    registry.insert({guid, String("float")}, 1);
    registry.insert({guid, String("double")}, 2);
    registry.insert({GUID_t{}, String("")}, 3);
    EXPECT_EQ(registry.find({guid, String("double")})->m_second, 2);
    // Inserted with String("") and looked up with a default-constructed String: both forms of
    // empty text must hash and compare alike.
    EXPECT_EQ(registry.find({GUID_t{}, String()})->m_second, 3);
    EXPECT_FALSE(registry.contains({guid, String("int")}));
}

// ---------------------------------------------------------------- typed rules

template <typename K>
class HashMapKeys : public testing::Test {};
// Covers the different ways of hashing and comparing: integers taken by value, wider integers,
// GUIDs, pointers by address, floating point, and text that owns memory.
typedef testing::Types<uint32_t, int, uint64_t, GUID_t, int*, double, String> KeyTypes;
TYPED_TEST_SUITE(HashMapKeys, KeyTypes);

// Nothing was ever inserted, so there are no buckets to search. Lookups, removals, pops and a
// repeated clear() all have to cope with that and leave the map unchanged.
TYPED_TEST(HashMapKeys, EmptyMap)
{
    HashMap<TypeParam, int> map;
    EXPECT_TRUE(map.isEmpty());
    EXPECT_EQ(map.getSize(), 0u);
    EXPECT_EQ(map.m_buckets, nullptr);
    EXPECT_TRUE(map.begin() == map.end());
    EXPECT_TRUE(map.find(makeKey<TypeParam>(1)) == map.end());
    EXPECT_FALSE(map.contains(makeKey<TypeParam>(1)));
    EXPECT_EQ(map.remove(makeKey<TypeParam>(1)), 0);
    map.popFront();
    map.popBack();
    map.clear();
    map.clear();
    expectConsistent(map);
}

TYPED_TEST(HashMapKeys, GrowthPointsAndLookups)
{
    HashMap<TypeParam, int> map;
    const int count = 200;
    for (int i = 0; i < count; ++i) {
        ASSERT_EQ(map.insert(makeKey<TypeParam>(i), i), 1);
        // Checked after each insertion, so a table that grows one key too early or too late fails
        // at that very key.
        ASSERT_EQ(map.getBucketCount(), expectedBucketCount(i + 1)) << "after key " << i + 1;
    }
    expectConsistent(map);
    // The growth points named by the rule.
    EXPECT_EQ(expectedBucketCount(5), 8u);
    EXPECT_EQ(expectedBucketCount(6), 16u);
    EXPECT_EQ(expectedBucketCount(12), 32u);
    EXPECT_EQ(expectedBucketCount(23), 64u);
    EXPECT_EQ(expectedBucketCount(45), 128u);

    for (int i = 0; i < count; ++i) {
        auto it = map.find(makeKey<TypeParam>(i));
        ASSERT_TRUE(it != map.end());
        EXPECT_EQ(it->m_second, i);
        // An iterator carries the previous entry beside the current one, which is what lets it
        // step back from end(), where there is no current entry.
        EXPECT_EQ(it.m_prev, it.m_entry->m_prev);
    }
    // Index 200 is the first one not inserted, so its key is absent from a well-filled table.
    EXPECT_FALSE(map.contains(makeKey<TypeParam>(count)));
    std::vector<int> expected;
    for (int i = 0; i < count; ++i) {
        expected.push_back(i);
    }
    EXPECT_EQ(valuesInOrder(map), expected);
}

TYPED_TEST(HashMapKeys, PresentKeyIsReportedNotReplaced)
{
    HashMap<TypeParam, int> map;
    for (int i = 0; i < 5; ++i) {
        map.insert(makeKey<TypeParam>(i), i * 10);
    }
    // 5 keys in 8 buckets: a 6th key would grow the table, a present one must not.
    int* existing = nullptr;
    // For a present key, insert() returns 0 and points existing at the stored value. The
    // assignment further down writes through that pointer into the map.
    EXPECT_EQ(map.insert(makeKey<TypeParam>(3), 99, &existing), 0);
    ASSERT_NE(existing, nullptr);
    EXPECT_EQ(*existing, 30);
    *existing = 31;
    EXPECT_EQ(map.find(makeKey<TypeParam>(3))->m_second, 31);
    // The out parameter may be null when the caller does not need the stored value.
    EXPECT_EQ(map.insertFront(makeKey<TypeParam>(0), 99, nullptr), 0);
    EXPECT_EQ(map.insertAtPosition(makeKey<TypeParam>(4), map.begin(), 0, 99), 0);
    EXPECT_EQ(map.getSize(), 5u);
    // The key must be looked up before the table is grown; otherwise these refused insertions
    // would have doubled it to 16.
    EXPECT_EQ(map.getBucketCount(), 8u);
    EXPECT_EQ(valuesInOrder(map), (std::vector<int>{0, 10, 20, 31, 40}));

    // A recognizable address that is compared but not dereferenced. It shows that a successful
    // insertion leaves the out parameter alone.
    int* untouched = reinterpret_cast<int*>(0x10);
    EXPECT_EQ(map.insert(makeKey<TypeParam>(5), 50, &untouched), 1);
    EXPECT_EQ(untouched, reinterpret_cast<int*>(0x10));
    expectConsistent(map);
}

TYPED_TEST(HashMapKeys, RemovalKeepsOrderAndReleasesBuckets)
{
    HashMap<TypeParam, int> map;
    for (int i = 0; i < 30; ++i) {
        map.insert(makeKey<TypeParam>(i), i);
    }
    // 30 keys exceed the 22 that 32 buckets allow and stay within the 44 of 64 buckets.
    ASSERT_EQ(map.getBucketCount(), 64u);
    for (int i = 0; i < 30; i += 2) {
        ASSERT_EQ(map.remove(makeKey<TypeParam>(i)), 1);
        // Checking after each removal covers entries taken from the start, middle and end of a
        // chain as they happen to occur.
        expectConsistent(map);
    }
    EXPECT_EQ(map.remove(makeKey<TypeParam>(0)), 0);
    std::vector<int> odd;
    for (int i = 1; i < 30; i += 2) {
        odd.push_back(i);
        EXPECT_TRUE(map.contains(makeKey<TypeParam>(i)));
    }
    EXPECT_EQ(valuesInOrder(map), odd);
    // Stops before 29, so exactly one entry remains and the last removal can be watched on its
    // own.
    for (int i = 1; i < 29; i += 2) {
        map.remove(makeKey<TypeParam>(i));
    }
    EXPECT_EQ(map.getSize(), 1u);
    EXPECT_EQ(map.getBucketCount(), 64u);  // never shrinks while entries remain
    map.remove(makeKey<TypeParam>(29));
    expectConsistent(map);
    map.insert(makeKey<TypeParam>(7), 7);
    // Removing the last entry released the buckets, so the table starts again at 8 instead of
    // going on with 64.
    EXPECT_EQ(map.getBucketCount(), 8u);
}

// ---------------------------------------------------------------- order

TEST(HashMapOrder, InsertFrontAndPositions)
{
    HashMap<uint32_t, int> map;
    map.insert(1, 1);
    map.insert(2, 2);
    map.insert(3, 3);
    map.insertFront(4, 4);
    EXPECT_EQ(valuesInOrder(map), (std::vector<int>{4, 1, 2, 3}));

    HashMap<uint32_t, int> single;
    single.insert(1, 1);
    single.insertFront(2, 2);
    EXPECT_EQ(single.m_first->m_second, 2);
    // While the map had one entry, m_last was null. Inserting in front must make the old first
    // entry the last one.
    ASSERT_NE(single.m_last, nullptr);
    EXPECT_EQ(single.m_last->m_second, 1);

    struct Case {
        const char* m_what;
        int m_position;  // index of the entry, -1 for end()
        bool_t m_after;
        std::vector<int> m_expected;
    } cases[] = {
        {"end, before", -1, 0, {1, 2, 3, 9}},
        {"last, after", 2, 1, {1, 2, 3, 9}},
        {"first, before", 0, 0, {9, 1, 2, 3}},
        {"middle, after", 1, 1, {1, 2, 9, 3}},
        {"middle, before", 1, 0, {1, 9, 2, 3}},
    };
    for (const Case& c : cases) {
        HashMap<uint32_t, int> target;
        target.insert(1, 1);
        target.insert(2, 2);
        target.insert(3, 3);
        // end() serves as a position without an entry; inserting before it appends.
        auto position = target.end();
        if (c.m_position >= 0) {
            position = target.begin();
            for (int i = 0; i < c.m_position; ++i) {
                ++position;
            }
        }
        EXPECT_EQ(target.insertAtPosition(9, position, c.m_after, 9), 1) << c.m_what;
        EXPECT_EQ(valuesInOrder(target), c.m_expected) << c.m_what;
        // An entry placed in the middle of the list need not have the matching place in its chain,
        // so the order within the buckets is not checked here.
        expectConsistent(target, false);
    }

    // Order survives growth and copy.
    for (uint32_t i = 10; i < 60; ++i) {
        map.insertFront(i, static_cast<int>(i));
    }
    // Each insertFront() goes ahead of the one before, so the keys read 59 down to 10, followed by
    // the four that were there first.
    std::vector<int> expected;
    for (int i = 59; i >= 10; --i) {
        expected.push_back(i);
    }
    expected.insert(expected.end(), {4, 1, 2, 3});
    EXPECT_EQ(valuesInOrder(map), expected);
    HashMap<uint32_t, int> copied;
    // An entry that is not in the source, to show that copy() replaces the old contents instead of
    // adding to them.
    copied.insert(777, 777);
    copied.copy(map);
    EXPECT_EQ(valuesInOrder(copied), expected);
    expectConsistent(copied);
}

TEST(HashMapOrder, Iteration)
{
    HashMap<uint32_t, int> map;
    for (uint32_t i = 0; i < 4; ++i) {
        map.insert(i, static_cast<int>(i));
    }
    auto end = map.end();
    EXPECT_EQ(end.m_entry, nullptr);
    // The end position remembers the last entry, which is how the decrement below gets from no
    // entry at all to the value 3.
    EXPECT_EQ(end.m_prev, map.m_last);
    auto it = end;
    --it;
    EXPECT_EQ(it->m_second, 3);
    auto begin = map.begin();
    EXPECT_EQ(begin.m_prev, nullptr);
    --begin;  // nothing before the first entry
    EXPECT_TRUE(begin == map.begin());
    ++end;  // nothing after the end
    EXPECT_TRUE(end == map.end());

    const HashMap<uint32_t, int>& constMap = map;
    int sum = 0;
    for (auto position = constMap.begin(); position != constMap.end(); ++position) {
        sum += position->m_second;
    }
    EXPECT_EQ(sum, 6);
    EXPECT_TRUE(constMap.find(2) != constMap.end());
    EXPECT_TRUE(constMap.find(9) == constMap.end());
}

// ---------------------------------------------------------------- removal

TEST(HashMapRemoval, TwoEntriesAndEnds)
{
    HashMap<uint32_t, int> map;
    map.insert(1, 1);
    map.insert(2, 2);
    map.remove(1u);
    EXPECT_NE(map.m_first, nullptr);
    // One entry is left, so m_last goes back to null, and back() has to find that entry through
    // m_first.
    EXPECT_EQ(map.m_last, nullptr);
    EXPECT_EQ(map.back(), 2);

    HashMap<uint32_t, int> three;
    for (uint32_t i = 1; i <= 3; ++i) {
        three.insert(i, static_cast<int>(i));
    }
    three.popBack();
    EXPECT_EQ(valuesInOrder(three), (std::vector<int>{1, 2}));
    three.popFront();
    EXPECT_EQ(valuesInOrder(three), (std::vector<int>{2}));
    three.popBack();
    EXPECT_TRUE(three.isEmpty());
    expectConsistent(three);

    HashMap<uint32_t, int> other;
    other.insert(1, 1);
    auto foreign = other.begin();
    // The map must recognize that the entry is not its own. Unlinking it would damage the other
    // map's list and upset both sizes.
    map.remove(foreign);  // a position of another map removes nothing
    EXPECT_EQ(other.getSize(), 1u);
    EXPECT_EQ(map.getSize(), 1u);
    auto end = map.end();
    map.remove(end);  // past the end removes nothing
    EXPECT_EQ(map.getSize(), 1u);
}

TEST(HashMapRemoval, RangeIncludesLast)
{
    struct Case {
        const char* m_what;
        int m_first;
        int m_last;  // -1: end()
        std::vector<int> m_expected;
    } cases[] = {
        {"first equals last", 2, 2, {0, 1, 3, 4}},
        {"second through fourth", 1, 3, {0, 4}},
        {"first through third", 0, 2, {3, 4}},
        {"whole map", 0, 4, {}},
        {"middle to end()", 2, -1, {0, 1}},
        {"begin() to end()", 0, -1, {}},
        {"last before first: to the end", 3, 1, {0, 1, 2}},
    };
    for (const Case& c : cases) {
        // Built afresh for each row. The keys are 100 times the values, so a mix-up of key, value
        // and position would show in the result.
        HashMap<uint32_t, int> map;
        for (uint32_t i = 0; i < 5; ++i) {
            map.insert(i * 100, static_cast<int>(i));
        }
        auto first = map.find(static_cast<uint32_t>(c.m_first * 100));
        // The range is closed: 1 to 3 removes 1, 2 and 3 and leaves {0, 4}. A last position that
        // is never met on the way forward, such as 1 when starting at 3, lets the removal run to
        // the end.
        auto last = c.m_last < 0 ? map.end() : map.find(static_cast<uint32_t>(c.m_last * 100));
        map.remove(first, last);
        EXPECT_EQ(valuesInOrder(map), c.m_expected) << c.m_what;
        expectConsistent(map);
    }
    HashMap<uint32_t, int> empty;
    auto first = empty.begin();
    auto last = empty.end();
    empty.remove(first, last);
    EXPECT_TRUE(empty.isEmpty());
}

// A NaN key equals nothing: each insertion adds an entry that no lookup
// finds, yet removal at its position, popFront and range removal take it.
TEST(HashMapRemoval, NaNKeys)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    HashMap<float, int> map;
    EXPECT_EQ(map.insert(nan, 1), 1);
    EXPECT_EQ(map.insert(nan, 2), 1);
    EXPECT_EQ(map.insert(1.5f, 3), 1);
    EXPECT_EQ(map.getSize(), 3u);
    EXPECT_TRUE(map.find(nan) == map.end());
    EXPECT_FALSE(map.contains(nan));
    // Removal by key has to find the key first, and NaN does not compare equal even to itself.
    // Removal by position below needs no comparison.
    EXPECT_EQ(map.remove(nan), 0);
    map.popFront();
    EXPECT_EQ(valuesInOrder(map), (std::vector<int>{2, 3}));
    auto first = map.begin();
    map.remove(first);
    EXPECT_EQ(valuesInOrder(map), (std::vector<int>{3}));
    map.insert(nan, 4);
    auto begin = map.begin();
    auto end = map.end();
    map.remove(begin, end);
    EXPECT_TRUE(map.isEmpty());
    expectConsistent(map);

    // +0 and -0 are equal keys that share a bucket while the map is small.
    HashMap<float, int> zeros;
    zeros.insert(0.0f, 1);
    int* existing = nullptr;
    EXPECT_EQ(zeros.insert(-0.0f, 2, &existing), 0);
    // Points at the value stored by the first insertion, so +0 and -0 led to one and the same
    // entry.
    EXPECT_EQ(existing, &zeros.front());
}

// ---------------------------------------------------------------- whole-map operations

TEST(HashMapWhole, CopyKeepsOrderAndOwnBuckets)
{
    HashMap<uint32_t, int> source;
    for (uint32_t i = 0; i < 30; ++i) {
        source.insert(i, static_cast<int>(i));
    }
    for (uint32_t i = 0; i < 10; ++i) {
        source.remove(i * 3);
    }
    ASSERT_EQ(source.getBucketCount(), 64u);
    HashMap<uint32_t, int> copied;
    // Set on the target before copying, so that the copied blocks are counted and it can be seen
    // that copy() keeps the target's allocator.
    copied.setAllocator(&g_countingAllocator);
    copied.copy(source);
    EXPECT_EQ(copied.getSize(), 20u);
    // The source still has the 64 buckets from its 30 keys. The copy is sized for its own 20,
    // which fit the limit of 22 for 32 buckets.
    EXPECT_EQ(copied.getBucketCount(), 32u);
    EXPECT_EQ(copied.m_allocator, &g_countingAllocator);
    EXPECT_EQ(valuesInOrder(copied), valuesInOrder(source));

    // Clearing the target first, as for any other source, would destroy the very entries to be
    // copied.
    copied.copy(copied);  // onto itself: unchanged
    EXPECT_EQ(valuesInOrder(copied), valuesInOrder(source));

    HashMap<uint32_t, int> constructed(source);
    EXPECT_EQ(valuesInOrder(constructed), valuesInOrder(source));

    HashMap<uint32_t, int> empty;
    copied.copy(empty);
    EXPECT_TRUE(copied.isEmpty());
    EXPECT_EQ(copied.m_buckets, nullptr);
    // Copying an empty map must free the entries and the buckets at once: the copied map still
    // exists when the count is read.
    EXPECT_EQ(g_liveBlocks, 0);
}

TEST(HashMapWhole, SwapMovesContentsAndAllocators)
{
    HashMap<uint32_t, int> full;
    full.setAllocator(&g_countingAllocator);
    full.insert(1, 1);
    full.insert(2, 2);
    // Gives the two objects different reference counts, so it can be seen below that swap() leaves
    // the count with its object.
    full.addRef();
    HashMap<uint32_t, int> empty;
    void* buckets = full.m_buckets;
    full.swap(empty);
    // Contents and allocator travel together, since the blocks must later be freed by the
    // allocator that gave them.
    EXPECT_TRUE(full.isEmpty());
    EXPECT_EQ(full.m_buckets, nullptr);
    EXPECT_EQ(full.m_allocator, vek_getDefaultAllocator());
    EXPECT_EQ(empty.m_buckets, buckets);
    EXPECT_EQ(empty.m_allocator, &g_countingAllocator);
    EXPECT_EQ(valuesInOrder(empty), (std::vector<int>{1, 2}));
    EXPECT_EQ(full.getReferenceCount(), 1u);
    EXPECT_EQ(empty.getReferenceCount(), 0u);
    // Swapping a map with itself must not lose its contents along the way.
    empty.swap(empty);
    EXPECT_EQ(valuesInOrder(empty), (std::vector<int>{1, 2}));
    empty.clear();
    EXPECT_EQ(empty.m_allocator, &g_countingAllocator);  // the allocator survives clear()
    EXPECT_EQ(g_liveBlocks, 0);
}

TEST(HashMapWhole, EveryBlockComesFromTheMapAllocator)
{
    int64_t before = g_allocations;
    {
        HashMap<uint64_t, int> map;
        map.setAllocator(&g_countingAllocator);
        for (uint64_t i = 0; i < 100; ++i) {
            map.insert(i, 0);
        }
        // 100 entries and one bucket array. The smaller arrays used on the way there must have
        // been freed at each growth, or the count would be higher.
        EXPECT_EQ(g_liveBlocks, 101);  // one block per entry plus the buckets
        // Changing the allocator now would send existing blocks to one that did not give them.
        map.setAllocator(nullptr);  // refused while populated
        EXPECT_EQ(map.m_allocator, &g_countingAllocator);
        for (uint64_t i = 0; i < 50; ++i) {
            map.remove(i);
        }
        // 50 entries remain, and the bucket array stays, because removal does not shrink it.
        EXPECT_EQ(g_liveBlocks, 51);
    }
    EXPECT_EQ(g_liveBlocks, 0);
    EXPECT_GT(g_allocations, before);
}

// An insertion whose buckets or entry the allocator refuses gives 0 and
// leaves the map as it was (an empty one without buckets); the same
// insertion succeeds once memory comes again.
TEST(HashMapWhole, AnInsertionTheAllocatorRefusesChangesNothing)
{
    struct Row {
        const char* m_name;
        uint64_t m_present;
        // Blocks given before the refusal, counted from the present keys'.
        int64_t m_blocksLeft;
        // A grown table may outlast the failure: with 5 keys and one block allowed, the new
        // buckets are obtained and the entry is refused, so 16 remain. An empty map in the same
        // position must give its first buckets back and return to 0.
        uint64_t m_bucketsAfter;
    };
    const Row rows[] = {
        {"the first buckets", 0, 0, 0},
        {"the first entry", 0, 1, 0},
        {"the grown buckets", 5, 0, 8},
        {"the entry after growth", 5, 1, 16},
        {"an entry without growth", 3, 0, 8},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.m_name);
        {
            HashMap<uint64_t, int> map;
            map.setAllocator(&g_countingAllocator);
            for (uint64_t key = 0; key < row.m_present; ++key) {
                ASSERT_TRUE(map.insert(key, static_cast<int>(key)));
            }
            // Taken after the present keys are in, so the comparison below sees what the refused
            // insertion alone left behind.
            const int64_t liveBefore = g_liveBlocks;
            g_blocksLeft = row.m_blocksLeft;
            int untouched = 0;
            int* existing = &untouched;
            EXPECT_FALSE(map.insert(row.m_present, 99, &existing));
            // Lifted before the checks, because the second attempt further down needs memory again
            // and the allocator is shared with other tests.
            g_blocksLeft = -1;
            EXPECT_EQ(existing, &untouched);
            EXPECT_EQ(map.getSize(), row.m_present);
            EXPECT_EQ(map.getBucketCount(), row.m_bucketsAfter);
            // Holds for the grown table too: the new bucket array replaces the old one, block for
            // block.
            EXPECT_EQ(g_liveBlocks, liveBefore);
            EXPECT_FALSE(map.contains(row.m_present));
            expectConsistent(map);
            EXPECT_TRUE(map.insert(row.m_present, 99));
            EXPECT_EQ(map.find(row.m_present)->m_second, 99);
            expectConsistent(map);
        }
        // The map has been destroyed at the end of the inner scope, so a block counted now was
        // leaked.
        EXPECT_EQ(g_liveBlocks, 0);
    }
}

TEST(HashMapWhole, EmptyAccessorDefaults)
{
    HashMap<uint32_t, int> map;
    const HashMap<uint32_t, int>& constMap = map;
    int& front = map.front();
    EXPECT_EQ(front, 0);
    EXPECT_EQ(&map.front(), &front);
    // On an empty map, front() and back() refer to separate default values, and the const versions
    // to others again.
    EXPECT_NE(&map.back(), &front);
    EXPECT_NE(&constMap.front(), &front);
    EXPECT_NE(&constMap.back(), &constMap.front());
    front = 5;  // changes the shared default, not the map
    EXPECT_TRUE(map.isEmpty());
    HashMap<uint32_t, int> other;
    // The default belongs to the map type and not to one map, so a write through one empty map
    // shows in another.
    EXPECT_EQ(other.front(), 5);
    // The shared default outlives this test and would otherwise give 5 to later users of an empty
    // map of this type.
    front = 0;

    map.insert(1, 10);
    map.insert(2, 20);
    EXPECT_EQ(map.front(), 10);
    EXPECT_EQ(map.back(), 20);
    EXPECT_EQ(constMap.back(), 20);
}

// Keys and values are the map's own copies; removal, clear and destruction
// destroy them (the sanitizer build checks that nothing leaks).
TEST(HashMapWhole, TextKeysAndValuesAreOwned)
{
    HashMap<String, String> map;
    {
        String key("extension");
        String value(std::string(100, 'v'));
        map.insert(key, value);
        // Changes the originals after the insertion. If the map shared their text, the lookup of
        // "extension" or the length of 100 would fail.
        key.assign("changed", 7);
        value.assign("changed", 7);
    }
    map.insert(String("xml"), String("xml"));
    map.insert(String("json"), String("json"));
    auto it = map.find(String("extension"));
    ASSERT_TRUE(it != map.end());
    EXPECT_EQ(it->m_second.getLength(), 100u);

    HashMap<String, String> copied;
    copied.copy(map);
    map.remove(String("xml"));
    // The copy is examined after its source was emptied, so texts it merely borrowed would be gone
    // by then.
    map.clear();
    EXPECT_EQ(copied.getSize(), 3u);
    EXPECT_STREQ(copied.find(String("xml"))->m_second.getData(), "xml");
    EXPECT_STREQ(copied.back().getData(), "json");
    // The default value of an empty map is an empty String here, whose data is a readable "".
    EXPECT_STREQ(map.front().getData(), "");
}

TEST(HashMapWhole, PointerValuesAreNotOwned)
{
    int target = 3;
    {
        HashMap<uint32_t, int*> map;
        map.insert(1, &target);
        map.insert(2, &target);
        // The pointers lead to a local variable, so neither this removal nor the map's destructor
        // may delete what they point to.
        map.remove(1u);
    }
    EXPECT_EQ(target, 3);
    HashMap<uint32_t, int*> empty;
    // The default value of a pointer type is null, so a caller can tell it from a stored address.
    EXPECT_EQ(empty.front(), nullptr);
}

}  // namespace test_hash_map
