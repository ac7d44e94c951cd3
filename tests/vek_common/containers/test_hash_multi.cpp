/*
 * Exercises two hash containers that keep several values under one key, an array of them in the
 * multi-map and a set of distinct ones in the multi-set. Each test builds its own containers,
 * drives them through inserts, removals, copies and swaps, then checks results both through
 * methods and through the entry, bucket and shortcut fields. The helpers flatten contents into
 * vectors, so that order can be compared in one expectation. Two counters are shared between
 * tests: the hash counter is reset before use, but the live block counter is not, so a test using
 * the counting allocator must release all its blocks before it ends.
 */
#include "vek_common/containers/vek_hash_multi_map.h"
#include "vek_common/containers/vek_hash_multi_set.h"
#include "vek_common/text/vek_string.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

namespace test_hash_multi {

using vek::Array;
using vek::HashMultiMap;
using vek::HashMultiSet;
using vek::String;

namespace {

template <typename T>
std::vector<T> toVector(const Array<T>& p_array)
{
    // The size counts elements, not bytes, so adding it to the data pointer gives the end of a
    // half-open range.
    return std::vector<T>(p_array.m_data, p_array.m_data + p_array.m_size);
}

// Works for both containers, as it needs only begin, end and a key that casts to int. It follows
// iteration order, which is the order of the entry list and not of the buckets.
template <typename Map>
std::vector<int> keysInOrder(const Map& p_map)
{
    std::vector<int> keys;
    for (auto it = p_map.begin(); it != p_map.end(); ++it) {
        keys.push_back(static_cast<int>(it->m_key));
    }
    return keys;
}

// Counts the keys it hashes, to show what the last-entry shortcut skips.
int g_hashCalls = 0;
struct CountingHash {
    uint32_t operator()(int p_key) const
    {
        ++g_hashCalls;
        // Delegating to the normal int hash keeps keys in their usual buckets, so counting changes
        // nothing else.
        return vek::Hash<int>()(p_key);
    }
};
typedef vek::HashMultiMapBase<int, int, CountingHash, vek::EqualTo<int>> CountingMultiMap;

// Blocks handed out and not yet freed. It is never reset, so the exact counts expected below rely
// on it being zero when a test starts.
int64_t g_liveBlocks = 0;
void* countingAllocate(size_t p_size)
{
    ++g_liveBlocks;
    return std::malloc(p_size);
}
void* countingReallocate(void* p_block, size_t p_size)
{
    // A resize swaps one block for one block, so the count stays as it is for a non-null block and
    // a non-zero size.
    return std::realloc(p_block, p_size);
}
void countingFree(void* p_block)
{
    // Freeing null is legal and releases nothing, so it must not lower the count.
    if (p_block != nullptr) {
        --g_liveBlocks;
    }
    std::free(p_block);
}
vek::Allocator g_countingAllocator = {countingAllocate, countingReallocate, countingFree};

// Distinct seeds give distinct GUIDs because byte 0 is the seed itself. Byte 9 makes them differ
// further in; the cast keeps the low eight bits, so seed 2 gives 6 and seed 100 gives 44.
GUID_t makeGuid(uint8_t p_seed)
{
    GUID_t guid = {};
    guid.m_bytes[0] = p_seed;
    guid.m_bytes[9] = static_cast<uint8_t>(p_seed * 3);
    return guid;
}

}  // namespace

// ---------------------------------------------------------------- multi-map

TEST(HashMultiMap, ValuesInOrderUnderOneKey)
{
    HashMultiMap<int, int> map;
    EXPECT_TRUE(map.isEmpty());
    EXPECT_EQ(map.front(), nullptr);
    EXPECT_EQ(map.back(), nullptr);
    EXPECT_TRUE(map.begin() == map.end());

    // Starts at 9, a value that insertion never reports, so a flag left unwritten fails the checks
    // below.
    bool_t existed[3] = {9, 9, 9};
    Array<int>* values = map.insert(7, 100, &existed[0]);
    EXPECT_EQ(map.insert(7, 101, &existed[1]), values);
    // Front insertion places only a new key. Key 7 is present, so 102 is still appended after 101,
    // in the same array.
    EXPECT_EQ(map.insertFront(7, 102, &existed[2]), values);
    EXPECT_EQ(existed[0], 0);
    EXPECT_EQ(existed[1], 1);
    EXPECT_EQ(existed[2], 1);
    EXPECT_EQ(map.count(), 1u);
    EXPECT_EQ(map.count(7), 3u);
    EXPECT_EQ(map.count(8), 0u);
    EXPECT_EQ(toVector(*map.front()), (std::vector<int>{100, 101, 102}));
    EXPECT_EQ(toVector(map.find(7)->m_values), (std::vector<int>{100, 101, 102}));
}

TEST(HashMultiMap, KeyOrderAndGrowth)
{
    HashMultiMap<int, int> map;
    map.insertFront(1, 0, nullptr);
    map.insertFront(2, 0, nullptr);
    map.insertFront(3, 0, nullptr);
    EXPECT_EQ(keysInOrder(map), (std::vector<int>{3, 2, 1}));

    HashMultiMap<int, int> appended;
    for (int key = 1; key <= 5; ++key) {
        appended.insert(key, key);
    }
    appended.insert(1, 10);  // a later value does not move its key
    EXPECT_EQ(keysInOrder(appended), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(appended.getBucketCount(), 8u);
    // The index modulo 5, plus 1, cycles through keys 1 to 5, giving each four more values. Growth
    // depends on the number of keys, so 25 further values would not matter either.
    for (int i = 0; i < 20; ++i) {
        appended.insert(i % 5 + 1, i);  // values under present keys never grow the table
    }
    EXPECT_EQ(appended.getBucketCount(), 8u);
    // The sixth key is the one that doubles 8 buckets to 16.
    appended.insert(6, 6);
    EXPECT_EQ(appended.getBucketCount(), 16u);
    // Keys 1 to 6 are present, so after each step the key equals the key count. The table doubles
    // on the 12th key to 32 and on the 23rd to 64; 11 and 22 keys still fit.
    for (int key = 7; key <= 23; ++key) {
        appended.insertFront(key, key, nullptr);
        EXPECT_EQ(appended.getBucketCount(), key < 12 ? 16u : (key < 23 ? 32u : 64u));
    }
    // Key 1 got the values 1 and 10, then 0, 5, 10 and 15 from the loop, six in all.
    EXPECT_EQ(appended.count(1), 6u);
    EXPECT_EQ(toVector(*appended.back()), (std::vector<int>{6}));
    EXPECT_EQ(appended.front(), &appended.find(23)->m_values);
}

TEST(HashMultiMap, Buckets)
{
    HashMultiMap<int, int> map;
    map.insert(3, 0);
    map.insert(11, 1);
    map.insert(-1, 2);
    EXPECT_EQ(map.m_buckets[3], map.find(3).m_entry);  // 3 and 11 share bucket 3 of 8
    // A colliding entry goes behind those already in the chain, so 11 follows 3.
    EXPECT_EQ(map.m_buckets[3]->m_bucketNext, map.find(11).m_entry);
    // An int hashes to its own bits taken as unsigned, so -1 gives the largest 32-bit value, whose
    // remainder by 8 is 7.
    EXPECT_EQ(map.find(-1).m_entry->m_hash, 4294967295u);
    EXPECT_EQ(map.m_buckets[7], map.find(-1).m_entry);
    // Key 3 heads the chain, so its removal must make the bucket point to 11 or that key would
    // become unreachable.
    EXPECT_EQ(map.remove(3), 1u);
    EXPECT_EQ(map.count(11), 1u);
    EXPECT_EQ(map.m_buckets[3], map.find(11).m_entry);

    HashMultiMap<long, int> longs;
    longs.insert(1L, 0);
    // Unlike an int, a long is mixed before use: this hash leaves remainder 5 when divided by 8,
    // hence bucket 5.
    EXPECT_EQ(longs.m_first->m_hash, 2561567949u);
    EXPECT_EQ(longs.m_buckets[5], longs.m_first);

    HashMultiMap<String, int> texts;
    texts.insert(String("abc"), 0);
    EXPECT_EQ(texts.m_buckets[6], texts.m_first);
}

TEST(HashMultiMap, Removals)
{
    HashMultiMap<int, int> map;
    EXPECT_EQ(map.popFront(), 0u);
    EXPECT_EQ(map.popBack(), 0u);
    EXPECT_EQ(map.remove(1), 0u);
    for (int i = 0; i < 4; ++i) {
        map.insert(1, i);
    }
    map.insert(2, 0);
    map.insert(3, 0);
    map.insert(3, 1);
    EXPECT_EQ(map.remove(9), 0u);
    EXPECT_EQ(map.count(), 3u);
    // Removal returns the number of values that went with the key, not the number of keys.
    EXPECT_EQ(map.remove(1), 4u);
    EXPECT_EQ(map.count(1), 0u);
    EXPECT_EQ(map.popBack(), 2u);
    EXPECT_EQ(keysInOrder(map), (std::vector<int>{2}));
    EXPECT_EQ(map.popBack(), 1u);
    // Removing the last entry also releases the bucket array. The next insertion allocates 8
    // buckets again.
    EXPECT_EQ(map.m_buckets, nullptr);
    EXPECT_EQ(map.getBucketCount(), 0u);
    map.insert(5, 5);
    EXPECT_EQ(map.getBucketCount(), 8u);

    // Each key from 1 to 4 holds as many values as its number, so the result tells which entry it
    // came from. A range includes its last position, and the result counts the values of that
    // entry alone: removing 2 through 3 takes five values but returns 3. A range that runs to
    // end() returns 0.
    struct Case {
        const char* m_what;
        int m_first;
        int m_last;  // 0: end()
        uint64_t m_result;
        std::vector<int> m_expected;
    } cases[] = {
        {"one position", 2, 2, 2, {1, 3, 4}},
        {"second through third", 2, 3, 3, {1, 4}},
        {"begin to end()", 1, 0, 0, {}},
        {"middle to end()", 3, 0, 0, {1, 2}},
    };
    for (const Case& c : cases) {
        HashMultiMap<int, int> target;
        for (int key = 1; key <= 4; ++key) {
            for (int i = 0; i < key; ++i) {
                target.insert(key, i);
            }
        }
        auto first = target.find(c.m_first);
        auto last = c.m_last == 0 ? target.end() : target.find(c.m_last);
        EXPECT_EQ(target.removeRange(first, last), c.m_result) << c.m_what;
        EXPECT_EQ(keysInOrder(target), c.m_expected) << c.m_what;
    }

    HashMultiMap<int, int> one;
    one.insert(4, 4);
    auto end = one.end();
    EXPECT_EQ(one.remove(end), 0u);
    auto position = one.begin();
    EXPECT_EQ(one.remove(position), 1u);
    EXPECT_TRUE(one.isEmpty());
}

TEST(HashMultiMap, LastEntryShortcut)
{
    CountingMultiMap map;
    g_hashCalls = 0;
    map.insert(1, 10);
    map.insert(1, 11);
    map.insert(1, 12);
    EXPECT_EQ(g_hashCalls, 1);  // repeated key: no hashing, no search
    // A different key misses the shortcut and is hashed, and its new entry then becomes the
    // shortcut.
    map.insert(2, 20);
    EXPECT_EQ(map.m_lastEntry, map.m_last);
    map.insert(1, 13);  // found through its bucket, becomes the shortcut
    // Three hashes so far: the first insertion of 1, the insertion of 2 and the return to 1. Two
    // keys stay below the growth limit.
    EXPECT_EQ(g_hashCalls, 3);
    EXPECT_EQ(map.m_lastEntry, map.m_first);
    map.insert(1, 14);
    EXPECT_EQ(g_hashCalls, 3);
    (void)map.find(1);  // lookups neither use nor move the shortcut
    map.insert(2, 21);
    EXPECT_EQ(map.m_lastEntry, map.m_last);
    EXPECT_EQ(map.count(1), 5u);

    map.remove(2);  // removing the shortcut's entry forgets it
    EXPECT_EQ(map.m_lastEntry, nullptr);
    bool_t existed = 9;
    // Key 2 has to start a new entry here. A shortcut still pointing at the removed entry would
    // make this insertion read freed memory.
    map.insert(2, 22, &existed);
    EXPECT_EQ(existed, 0);
    EXPECT_EQ(map.count(2), 1u);
    map.clear();
    EXPECT_EQ(map.m_lastEntry, nullptr);
}

TEST(HashMultiMap, FloatKeys)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    HashMultiMap<float, int> map;
    map.insert(nan, 1);
    // NaN compares unequal even to itself, so neither the shortcut nor a bucket search can match
    // the earlier entry.
    map.insert(nan, 2);
    map.insert(2.5f, 3);
    EXPECT_EQ(map.count(), 3u);  // each NaN insertion makes an entry
    EXPECT_EQ(map.count(nan), 0u);
    EXPECT_TRUE(map.find(nan) == map.end());
    EXPECT_EQ(map.remove(nan), 0u);
    EXPECT_EQ(map.popFront(), 1u);  // removal by position takes NaN entries too
    auto first = map.begin();
    auto last = map.end();
    map.removeRange(first, last);
    EXPECT_TRUE(map.isEmpty());

    // +0 and -0 are equal keys: -0 joins +0's entry.
    map.insert(0.0f, 1);
    // The two zeros differ in their sign bit, so this shows that keys are matched by comparison
    // and not by their bytes.
    map.insert(-0.0f, 2);
    EXPECT_EQ(map.count(), 1u);
    EXPECT_EQ(map.count(0.0f), 2u);
}

TEST(HashMultiMap, KeysAreCopiesOrPointers)
{
    HashMultiMap<String, int> byText;
    {
        String key("spawn");
        byText.insert(key, 1);
        // The entry owns its own copy of the text, so changing and then destroying this string
        // leaves the stored key as "spawn".
        key.assign("other", 5);
    }
    byText.insert(String("spawn"), 2);
    EXPECT_EQ(byText.count(), 1u);
    EXPECT_EQ(byText.count(String("spawn")), 2u);

    String first("same");
    String second("same");
    // Pointer keys are told apart by address, so two strings with equal text make two keys.
    HashMultiMap<String*, int> byPointer;
    byPointer.insert(&first, 1);
    byPointer.insert(&second, 2);
    EXPECT_EQ(byPointer.count(), 2u);
    EXPECT_EQ(byPointer.count(&first), 1u);
}

TEST(HashMultiMap, SwapCopyAndAllocators)
{
    HashMultiMap<int, int> source;
    source.setAllocator(&g_countingAllocator);
    source.insert(1, 1);
    source.insert(2, 2);
    source.insert(1, 3);
    source.insertFront(3, 4, nullptr);
    EXPECT_EQ(g_liveBlocks, 4);  // three entries and the buckets; the value arrays use the default allocator
    auto* shortcut = source.m_lastEntry;

    HashMultiMap<int, int> other;
    // The reference count belongs to the container object and stays behind in the swap, while
    // entries, shortcut and allocator change sides. The allocator has to travel with the blocks it
    // must later free.
    other.addRef();
    source.swap(other);
    EXPECT_TRUE(source.isEmpty());
    EXPECT_EQ(source.m_lastEntry, nullptr);
    EXPECT_EQ(source.m_allocator, vek_getDefaultAllocator());
    EXPECT_EQ(other.m_lastEntry, shortcut);
    EXPECT_EQ(other.m_allocator, &g_countingAllocator);
    EXPECT_EQ(other.getReferenceCount(), 1u);
    EXPECT_EQ(source.getReferenceCount(), 0u);

    HashMultiMap<int, int> copied;
    // This entry must be gone after the copy, which replaces the contents instead of adding to
    // them.
    copied.insert(9, 9);
    copied.copy(other);
    EXPECT_EQ(keysInOrder(copied), (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(toVector(copied.find(1)->m_values), (std::vector<int>{1, 3}));
    EXPECT_EQ(copied.m_lastEntry, copied.m_last);  // the last key copied
    // Copying onto itself must not clear the entries before reading them.
    copied.copy(copied);
    EXPECT_EQ(copied.count(), 3u);
    HashMultiMap<int, int> constructed(other);
    EXPECT_EQ(keysInOrder(constructed), (std::vector<int>{3, 1, 2}));

    // Both copies still hold entries at this point, so reaching zero shows that copying did not
    // hand them the source's allocator.
    other.clear();
    EXPECT_EQ(g_liveBlocks, 0);
}

// ---------------------------------------------------------------- multi-set

TEST(HashMultiSet, DistinctValuesPerKey)
{
    HashMultiSet<String, GUID_t> references;
    EXPECT_EQ(references.front(), nullptr);
    // Both pops must leave an empty set alone.
    references.popFront();
    references.popBack();

    const GUID_t g1 = makeGuid(1);
    const GUID_t g2 = makeGuid(2);
    const GUID_t g3 = makeGuid(3);
    bool_t existed = 9;
    vek::HashSet<GUID_t>* textures = references.insert(String("Textures"), g1, &existed);
    EXPECT_EQ(existed, 0);
    EXPECT_EQ(references.insert(String("Textures"), g1, &existed), textures);
    EXPECT_EQ(existed, 1);  // the key was present; the GUID is kept once
    EXPECT_EQ(references.count(String("Textures")), 1u);
    EXPECT_EQ(references.count(String("Sounds")), 0u);

    references.insert(String("Materials"), g2, nullptr);
    // Another key was inserted in between, so this one is found through its bucket. The set
    // pointer returned earlier must still be valid, as it is read below.
    references.insert(String("Textures"), g3, nullptr);
    ASSERT_EQ(references.getSize(), 2u);
    EXPECT_STREQ(references.m_first->m_key.getData(), "Textures");
    EXPECT_STREQ(references.m_last->m_key.getData(), "Materials");
    ASSERT_EQ(textures->getSize(), 2u);
    EXPECT_TRUE(textures->front() == g1);
    EXPECT_TRUE(textures->back() == g3);
    EXPECT_EQ(textures->m_allocator, vek_getDefaultAllocator());

    // The copy keeps the order of keys and of GUIDs under each key.
    HashMultiSet<String, GUID_t> copied;
    copied.copy(references);
    ASSERT_EQ(copied.getSize(), 2u);
    EXPECT_STREQ(copied.m_first->m_key.getData(), "Textures");
    EXPECT_TRUE(copied.front()->front() == g1);
    EXPECT_TRUE(copied.front()->back() == g3);
    EXPECT_TRUE(copied.back()->front() == g2);

    // Returns the number of distinct GUIDs under the key: g1 was inserted twice but counts once,
    // and g3 makes two.
    EXPECT_EQ(references.remove(String("Textures")), 2u);
    EXPECT_EQ(references.remove(String("Textures")), 0u);
    references.popBack();
    EXPECT_TRUE(references.isEmpty());
    EXPECT_EQ(references.m_buckets, nullptr);
}

TEST(HashMultiSet, RemovedShortcutKeyStartsFresh)
{
    HashMultiSet<String, GUID_t> references;
    references.insert(String("Textures"), makeGuid(1), nullptr);
    references.insert(String("Textures"), makeGuid(2), nullptr);
    EXPECT_EQ(references.m_lastEntry, references.m_first);
    references.remove(String("Textures"));
    EXPECT_EQ(references.m_lastEntry, nullptr);
    bool_t existed = 9;
    references.insert(String("Textures"), makeGuid(3), &existed);
    EXPECT_EQ(existed, 0);
    EXPECT_EQ(references.count(String("Textures")), 1u);
    // Only the new GUID is there, so nothing of the removed entry's set was carried over.
    EXPECT_TRUE(references.front()->front() == makeGuid(3));
}

TEST(HashMultiSet, OrderGrowthRangesAndSwap)
{
    HashMultiSet<int, int> set;
    set.setAllocator(&g_countingAllocator);
    for (int key = 1; key <= 5; ++key) {
        set.insert(key, key, nullptr);
    }
    EXPECT_EQ(set.getBucketCount(), 8u);
    set.insertFront(6, 6, nullptr);
    EXPECT_EQ(set.getBucketCount(), 16u);
    EXPECT_EQ(keysInOrder(set), (std::vector<int>{6, 1, 2, 3, 4, 5}));
    // Six entries and one bucket array; the array used before growth is no longer counted.
    EXPECT_EQ(g_liveBlocks, 7);

    set.remove(set.find(2), set.end());  // middle through the end: the tail only
    EXPECT_EQ(keysInOrder(set), (std::vector<int>{6, 1}));
    // The same position at both ends removes that one entry, since the last position is included.
    set.remove(set.find(1), set.find(1));
    EXPECT_EQ(keysInOrder(set), (std::vector<int>{6}));
    auto position = set.begin();
    set.remove(position);
    EXPECT_TRUE(set.isEmpty());
    // The bucket array went with the last entry, without a call to clear.
    EXPECT_EQ(g_liveBlocks, 0);

    set.insert(1, 1, nullptr);
    set.insert(2, 2, nullptr);
    HashMultiSet<int, int> empty;
    set.swap(empty);
    EXPECT_TRUE(set.isEmpty());
    EXPECT_EQ(set.m_lastEntry, nullptr);
    EXPECT_EQ(empty.m_allocator, &g_countingAllocator);
    EXPECT_EQ(keysInOrder(empty), (std::vector<int>{1, 2}));
    EXPECT_EQ(empty.m_lastEntry, empty.m_last);
    // The blocks came from the counting allocator before the swap, so the count returns to zero
    // only if this container frees them through it.
    empty.remove(empty.begin(), empty.end());
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_EQ(g_liveBlocks, 0);
}

}  // namespace test_hash_multi
