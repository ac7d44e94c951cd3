/*
 * Checks an insertion-ordered hash set through its calls and its internal links alike. Helpers
 * work out bucket counts, bucket membership and list order by themselves, so a test compares the
 * set with an independent answer. One typed test runs the same script of growth, removal and
 * clearing over four key types; the plain tests cover ends, ranges, copies, refused memory and NaN
 * keys. Two global counters drive the counting allocator, and a test that limits it must put
 * g_blocksLeft back to -1, because the tests share them.
 */
#include "vek_common/containers/vek_hash_set.h"
#include "vek_common/text/vek_string.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace test_hash_set {

using vek::HashSet;
using vek::String;

namespace {

enum AudioModelEnum : int32_t { AUDIO_MODEL_NONE = 0, AUDIO_MODEL_MONO = 1, AUDIO_MODEL_STEREO = 2 };

// Distinct keys of each tested type, by index.
template <typename T>
T makeKey(int p_index);
template <>
uint32_t makeKey<uint32_t>(int p_index)
{
    // The multiplier is odd, so distinct indexes stay distinct modulo 2^32. Index 0 gives 1 and
    // index 1 gives 40504.
    return static_cast<uint32_t>(p_index) * 40503u + 1u;
}
template <>
AudioModelEnum makeKey<AudioModelEnum>(int p_index)
{
    // Indexes above 2 have no named enumerator, but the fixed underlying type int32_t makes them
    // valid values of the enum.
    return static_cast<AudioModelEnum>(p_index);
}
template <>
GUID_t makeKey<GUID_t>(int p_index)
{
    // Zeroed first, because two bytes carry the index and the other fourteen must be equal in all
    // keys. Index 100 sets byte 3 to 100; index 258 sets byte 3 to 2 and byte 15 to 1.
    GUID_t guid = {};
    guid.m_bytes[3] = static_cast<uint8_t>(p_index);
    guid.m_bytes[15] = static_cast<uint8_t>(p_index >> 8);
    return guid;
}
template <>
String makeKey<String>(int p_index)
{
    return String(("key" + std::to_string(p_index)).c_str());
}

// Finds the count by doubling from 8 until the keys fit in seven tenths, rounded down. So 8
// buckets hold 5 keys, 16 hold 11, 128 hold 89, and 100 keys need 256.
uint64_t expectedBucketCount(uint64_t p_size)
{
    if (p_size == 0) {
        return 0;
    }
    uint64_t count = 8;
    while (p_size > count * 7 / 10) {
        count *= 2;
    }
    return count;
}

// Searches all chains by address and ignores the stored hash, so that expectConsistent can compare
// the place found with the place the hash asks for. An entry in no chain gives -1, which equals no
// bucket index.
template <typename Set>
int64_t bucketOf(const Set& p_set, const typename Set::Entry* p_entry)
{
    for (uint64_t i = 0; i < p_set.m_bucketCount; ++i) {
        for (auto* entry = p_set.m_buckets[i]; entry != nullptr; entry = entry->m_bucketNext) {
            if (entry == p_entry) {
                return static_cast<int64_t>(i);
            }
        }
    }
    return -1;
}

// Links of the ordered list, the size, and every entry in the bucket of its hash.
template <typename Set>
void expectConsistent(const Set& p_set)
{
    // An empty set must have given its buckets back too. The return also keeps the modulo further
    // down from dividing by zero.
    if (p_set.m_size == 0) {
        EXPECT_EQ(p_set.m_first, nullptr);
        EXPECT_EQ(p_set.m_last, nullptr);
        EXPECT_EQ(p_set.m_buckets, nullptr);
        EXPECT_EQ(p_set.m_bucketCount, 0u);
        return;
    }
    EXPECT_LE(p_set.m_size, p_set.m_bucketCount * 7 / 10);
    // With one entry m_last stays null and m_first alone holds it; m_last is set from two entries
    // on.
    EXPECT_EQ(p_set.m_last == nullptr, p_set.m_size < 2);
    uint64_t count = 0;
    const typename Set::Entry* previous = nullptr;
    for (auto* entry = p_set.m_first; entry != nullptr; entry = entry->m_next) {
        EXPECT_EQ(entry->m_prev, previous);
        EXPECT_EQ(bucketOf(p_set, entry), static_cast<int64_t>(entry->m_hash % p_set.m_bucketCount));
        previous = entry;
        ++count;
    }
    EXPECT_EQ(count, p_set.m_size);
    // getLastEntry must name the last entry even when m_last is null because the set holds a
    // single key.
    EXPECT_EQ(vek::HashTableCore<typename Set::Base>::getLastEntry(p_set), previous);
}

template <typename Set>
std::vector<uint32_t> keysInOrder(const Set& p_set)
{
    std::vector<uint32_t> keys;
    for (auto it = p_set.begin(); it != p_set.end(); ++it) {
        keys.push_back(static_cast<uint32_t>(*it));
    }
    return keys;
}

// A set whose base type the helpers above can name.
template <typename T>
struct TestSet : vek::HashSetBase<T> {
    // expectConsistent needs this name to pick the matching HashTableCore.
    typedef vek::HashSetBase<T> Base;
};

// Counts live blocks; while g_blocksLeft is not negative it gives that
// many more blocks, then none.
int64_t g_liveBlocks = 0;
int64_t g_blocksLeft = -1;
void* countingAllocate(size_t p_size)
{
    // A refusal returns before g_liveBlocks is raised, so the count covers granted blocks alone.
    // With g_blocksLeft at 1, one call succeeds and the next returns null.
    if (g_blocksLeft == 0) {
        return nullptr;
    }
    if (g_blocksLeft > 0) {
        --g_blocksLeft;
    }
    ++g_liveBlocks;
    return std::malloc(p_size);
}
void* countingReallocate(void* p_block, size_t p_size)
{
    return std::realloc(p_block, p_size);
}
void countingFree(void* p_block)
{
    // Freeing null releases no block, so it must not lower the count.
    if (p_block != nullptr) {
        --g_liveBlocks;
    }
    std::free(p_block);
}
// A global, so it outlives the sets that keep a pointer to it.
vek::Allocator g_countingAllocator = {countingAllocate, countingReallocate, countingFree};

}  // namespace

template <typename T>
class HashSetKeys : public testing::Test {};
typedef testing::Types<uint32_t, AudioModelEnum, GUID_t, String> KeyTypes;
TYPED_TEST_SUITE(HashSetKeys, KeyTypes);

TYPED_TEST(HashSetKeys, GrowthOrderAndPresentKeys)
{
    TestSet<TypeParam> set;
    EXPECT_TRUE(set.isEmpty());
    EXPECT_TRUE(set.begin() == set.end());
    EXPECT_FALSE(set.contains(makeKey<TypeParam>(0)));
    EXPECT_FALSE(set.exists(makeKey<TypeParam>(0)));
    expectConsistent(set);

    std::vector<const typename TestSet<TypeParam>::Entry*> entries;
    for (int i = 0; i < 100; ++i) {
        ASSERT_EQ(set.pushBack(makeKey<TypeParam>(i)), 1);
        ASSERT_EQ(set.getBucketCount(), expectedBucketCount(i + 1)) << "after key " << i + 1;
        // Entry addresses are kept across all later growth. The walks below compare against them,
        // so rehashing must relink entries and never move them.
        entries.push_back(set.find(makeKey<TypeParam>(i)).m_entry);
        // A present key at a growth threshold changes neither buckets nor order.
        TypeParam* existing = nullptr;
        // At i = 4 the set holds 5 keys in 8 buckets, the most that fit. Adding a present key here
        // must be answered before growth is considered, or the count would jump to 16.
        ASSERT_EQ(set.pushBack(makeKey<TypeParam>(i / 2), &existing), 0);
        ASSERT_EQ(set.pushFront(makeKey<TypeParam>(i), nullptr), 0);
        EXPECT_EQ(existing, &entries[i / 2]->m_key);
        ASSERT_EQ(set.getBucketCount(), expectedBucketCount(i + 1));
    }
    expectConsistent(set);
    int index = 0;
    for (auto it = set.begin(); it != set.end(); ++it, ++index) {
        EXPECT_EQ(it.m_entry, entries[index]);
    }
    EXPECT_EQ(index, 100);

    // Remove every other key; the rest keep their order and stay findable.
    for (int i = 0; i < 100; i += 2) {
        ASSERT_EQ(set.remove(makeKey<TypeParam>(i)), 1);
    }
    EXPECT_EQ(set.remove(makeKey<TypeParam>(0)), 0);
    expectConsistent(set);
    // The 50 keys left would fit in 128 buckets, but removal does not shrink the table.
    EXPECT_EQ(set.getBucketCount(), 256u);
    // Even indexes were removed, so the survivors are entries 1, 3, 5 and so on.
    index = 1;
    for (auto it = set.begin(); it != set.end(); ++it, index += 2) {
        EXPECT_EQ(it.m_entry, entries[index]);
        EXPECT_TRUE(set.exists(*it));
    }
    set.clear();
    expectConsistent(set);
    // clear() gave up the buckets, so growth starts again from 8 and not from 256.
    set.pushBack(makeKey<TypeParam>(1));
    EXPECT_EQ(set.getBucketCount(), 8u);
}

TEST(HashSet, EnumBuckets)
{
    HashSet<AudioModelEnum> set;
    set.pushBack(AUDIO_MODEL_MONO);  // hash 1030301
    set.pushBack(AUDIO_MODEL_STEREO);  // hash 2060602
    // The hash is not the enum's value: 1030301 is 101 cubed. It leaves 5 modulo 8 and 13 modulo
    // 16, which are the buckets expected before and after growth.
    EXPECT_EQ(set.m_first->m_hash, 1030301u);
    EXPECT_EQ(bucketOf(set, set.m_first), 5);
    EXPECT_EQ(bucketOf(set, set.m_last), 2);
    // Four more keys make six, one above what 8 buckets hold, so the table doubles and the first
    // two entries change buckets.
    for (int i = 3; i <= 6; ++i) {
        set.pushBack(static_cast<AudioModelEnum>(i));
    }
    ASSERT_EQ(set.getBucketCount(), 16u);
    EXPECT_EQ(bucketOf(set, set.m_first), 13);
    EXPECT_EQ(bucketOf(set, set.m_first->m_next), 10);
}

TEST(HashSet, FrontOrderAndEnds)
{
    HashSet<uint32_t> set;
    const HashSet<uint32_t>& constSet = set;
    // On an empty set front() gives a default key at a stable address, and back() has a different
    // one. Popping an empty set changes nothing.
    EXPECT_EQ(set.front(), 0u);
    EXPECT_EQ(&set.front(), &set.front());
    EXPECT_NE(&set.front(), &set.back());
    EXPECT_NE(&constSet.front(), &constSet.back());
    set.popFront();
    set.popBack();
    EXPECT_TRUE(set.isEmpty());

    set.pushBack(1);
    set.pushBack(2);
    set.pushFront(3);
    set.pushFront(4);
    EXPECT_EQ(keysInOrder(set), (std::vector<uint32_t>{4, 3, 1, 2}));
    EXPECT_EQ(set.front(), 4u);
    EXPECT_EQ(constSet.back(), 2u);
    set.popFront();
    set.popBack();
    EXPECT_EQ(keysInOrder(set), (std::vector<uint32_t>{3, 1}));

    // Two keys, the first removed: m_last goes null, back() is the other.
    set.remove(3u);
    // m_last must not keep pointing at the survivor, which is now also the first entry; back()
    // falls back to m_first.
    EXPECT_EQ(set.m_last, nullptr);
    EXPECT_EQ(set.back(), 1u);
    auto it = set.begin();
    set.remove(it);
    EXPECT_TRUE(set.isEmpty());
    EXPECT_EQ(set.m_buckets, nullptr);
}

TEST(HashSet, RangeRemovalIncludesLast)
{
    struct Case {
        const char* m_what;
        uint32_t m_first;
        uint32_t m_last;  // 0: end()
        std::vector<uint32_t> m_expected;
    } cases[] = {
        {"first through third", 1, 3, {4, 5}},
        {"one position", 3, 3, {1, 2, 4, 5}},
        {"middle to end()", 4, 0, {1, 2, 3}},
        {"everything", 1, 5, {}},
    };
    for (const Case& c : cases) {
        HashSet<uint32_t> set;
        for (uint32_t key = 1; key <= 5; ++key) {
            set.pushBack(key);
        }
        // The end position is taken after the keys are added. A half-open removal would keep key 3
        // in the second case, where first and last are the same position.
        auto first = set.find(c.m_first);
        auto last = c.m_last == 0 ? set.end() : set.find(c.m_last);
        set.remove(first, last);
        EXPECT_EQ(keysInOrder(set), c.m_expected) << c.m_what;
    }
}

TEST(HashSet, CopySwapAndAllocators)
{
    HashSet<uint32_t> source;
    // Thirty keys grow the source to 64 buckets and pushFront leaves them as 29 down to 0.
    // Removing 0 to 19 keeps ten keys but still 64 buckets, while the copy sizes itself for ten
    // and gets 16.
    for (uint32_t key = 0; key < 30; ++key) {
        source.pushFront(key);
    }
    for (uint32_t key = 0; key < 20; ++key) {
        source.remove(key);
    }
    HashSet<uint32_t> copied;
    copied.setAllocator(&g_countingAllocator);
    copied.pushBack(99);
    copied.copy(source);
    EXPECT_EQ(keysInOrder(copied), keysInOrder(source));
    EXPECT_EQ(copied.getBucketCount(), 16u);
    EXPECT_EQ(source.getBucketCount(), 64u);
    EXPECT_EQ(g_liveBlocks, 11);  // 10 keys and the buckets
    copied.copy(copied);
    EXPECT_EQ(keysInOrder(copied), keysInOrder(source));

    HashSet<uint32_t> empty;
    // The raised count shows that swap exchanges contents and allocators but leaves each object's
    // reference count where it was.
    copied.addRef();
    copied.swap(empty);
    EXPECT_TRUE(copied.isEmpty());
    EXPECT_EQ(copied.m_buckets, nullptr);
    EXPECT_EQ(copied.m_allocator, vek_getDefaultAllocator());
    EXPECT_EQ(empty.m_allocator, &g_countingAllocator);
    EXPECT_EQ(keysInOrder(empty), keysInOrder(source));
    EXPECT_EQ(copied.getReferenceCount(), 1u);
    EXPECT_EQ(empty.getReferenceCount(), 0u);
    // The entries moved together with the allocator that made them, so clearing here brings the
    // live count to zero.
    empty.clear();
    EXPECT_EQ(g_liveBlocks, 0);

    HashSet<uint32_t> constructed(source);
    EXPECT_EQ(keysInOrder(constructed), keysInOrder(source));
}

// A key whose buckets or entry the allocator refuses is not added, and the
// set stays as it was.
TEST(HashSet, AnAdditionTheAllocatorRefusesChangesNothing)
{
    // Keys present, and blocks given before the refusal: the first
    // buckets, the first entry, an entry without growth, the grown
    // buckets, the entry after growth.
    const std::pair<uint32_t, int64_t> rows[] = {{0, 0}, {0, 1}, {3, 0}, {5, 0}, {5, 1}};
    for (const auto& [present, blocksLeft] : rows) {
        SCOPED_TRACE(testing::Message() << present << " keys, " << blocksLeft << " blocks");
        {
            HashSet<uint32_t> set;
            set.setAllocator(&g_countingAllocator);
            for (uint32_t key = 0; key < present; ++key) {
                ASSERT_TRUE(set.pushBack(key));
            }
            const int64_t liveBefore = g_liveBlocks;
            g_blocksLeft = blocksLeft;
            EXPECT_FALSE(set.pushBack(present));
            g_blocksLeft = 0;
            EXPECT_FALSE(set.pushFront(present));
            g_blocksLeft = -1;
            EXPECT_EQ(g_liveBlocks, liveBefore);
            EXPECT_EQ(set.getSize(), present);
            // In the row {0, 1} the first buckets are granted and then the entry is refused; the
            // buckets must go back, or an empty set would own some.
            EXPECT_EQ(set.m_buckets == nullptr, present == 0);
            EXPECT_FALSE(set.contains(present));
            // With the limit lifted, the same key goes in, so the refusal left no trace of it.
            EXPECT_TRUE(set.pushBack(present));
            EXPECT_EQ(keysInOrder(set).back(), present);
        }
        EXPECT_EQ(g_liveBlocks, 0);
    }
}

TEST(HashSet, NaNKeysAreNeverFound)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    HashSet<double> set;
    // NaN compares unequal to itself, so the second push finds no present key and adds another
    // entry. Removal by key fails for the same reason, and the entries can go only by position or
    // from an end.
    EXPECT_EQ(set.pushBack(nan), 1);
    EXPECT_EQ(set.pushBack(nan), 1);
    EXPECT_EQ(set.getSize(), 2u);
    EXPECT_FALSE(set.contains(nan));
    EXPECT_EQ(set.remove(nan), 0);
    set.popBack();
    EXPECT_EQ(set.getSize(), 1u);
    auto first = set.begin();
    auto last = set.end();
    set.remove(first, last);
    EXPECT_TRUE(set.isEmpty());
}

}  // namespace test_hash_set
