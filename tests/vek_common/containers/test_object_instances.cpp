/*
 * Runs hash maps, hash multi-maps, sorted maps and the sorted map's marker lists over many key
 * types, with object pointers as values. KeyTraits supplies keys by index together with a
 * separately written hash and order, and checkTable and checkSubtree use these to test the
 * containers' internals after a sequence of operations. The typed tests repeat one script per key
 * type; the plain tests at the end work through hashes, buckets and orders with fixed numbers.
 * Stored pointers lead into raw byte pools, so nothing here may dereference them.
 */
#include "vek_common/base/vek_test_log_capture.h"
#include "vek_common/base/vek_log.h"
#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/containers/vek_hash_multi_map.h"
#include "vek_common/containers/vek_hash_set.h"
#include "vek_common/containers/vek_sorted_map.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/text/vek_wrapped_string.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

namespace test_object_instances {

using vek_test::LogCapture;
using vek_test::LoggedLine;
using vek_test::loggedLines;

namespace {

using vek::IObject;
using vek::String;
using vek::WrappedString;

// The containers never look behind the pointers they hold: stand-ins from
// two pools serve as stored objects and as pointer keys.
alignas(16) unsigned char g_objectPool[16 * 4096];
alignas(16) unsigned char g_keyPool[16 * 4096];

IObject* objectAt(size_t p_index)
{
    // The index wraps at 4096, so callers may pass larger numbers, but objectAt(4096) is the same
    // pointer as objectAt(0).
    return reinterpret_cast<IObject*>(g_objectPool + 16 * (p_index % 4096));
}

template <typename T>
T* keyPointerAt(size_t p_index)
{
    // There is no wrap here: a wrapped index would silently repeat a key, so the index has to stay
    // below 4096.
    return reinterpret_cast<T*>(g_keyPool + 16 * p_index);
}

// The fold h = h * 101 + byte, one byte at a time.
uint32_t fold(const void* p_data, size_t p_size)
{
    const unsigned char* bytes = static_cast<const unsigned char*>(p_data);
    uint32_t hash = 0;
    for (size_t i = 0; i < p_size; ++i) {
        // Unsigned arithmetic wraps modulo 2^32. For "abc": 97, then 97 * 101 + 98 = 9895, then
        // 9895 * 101 + 99 = 999494.
        hash = hash * 101u + bytes[i];
    }
    return hash;
}

// Text keys order shorter first, then by unsigned bytes.
bool textLess(const char* p_a, size_t p_aLength, const char* p_b, size_t p_bLength)
{
    if (p_aLength != p_bLength) {
        return p_aLength < p_bLength;
    }
    // Equal lengths reach this line. Two empty texts are equal, and the length test keeps memcmp
    // from being called with pointers that may be null. So "b" comes before "aa", and "aa" before
    // "ab".
    return p_aLength != 0 && std::memcmp(p_a, p_b, p_aLength) < 0;
}

// Per key type: distinct keys by index, the expected hash and order written
// out apart from the containers' own, and the type as GCC spells it.
template <typename K>
struct KeyTraits;

// Numbers: the key's own < orders them; 32-bit integers hash to their value.
template <typename K>
struct NumberTraits {
    static uint32_t hash(const K& p_key)
    {
        // A float also has four bytes but is not integral, so it is folded like the 8-byte types.
        // The fold would tell -0.0 from +0.0 where the containers do not, so it serves for keys
        // from make, which gives no -0.0.
        if constexpr (sizeof(K) == 4 && std::is_integral_v<K>) {
            return static_cast<uint32_t>(p_key);
        } else {
            return fold(&p_key, sizeof(K));
        }
    }
    static bool less(const K& p_a, const K& p_b) { return p_a < p_b; }
};

template <>
struct KeyTraits<int> : NumberTraits<int> {
    static int make(size_t p_index)
    {
        // Magnitudes grow with the index and odd indexes turn negative: 1, -7920, 15839. The
        // sorted order is therefore far from the insertion order.
        int magnitude = static_cast<int>(p_index) * 7919 + 1;
        return p_index % 2 == 0 ? magnitude : -magnitude;
    }
    static const char* name() { return "int"; }
};

template <>
struct KeyTraits<long> : NumberTraits<long> {
    // The multiplier is odd, so indexes map to distinct 64-bit patterns, and the conversion to
    // long makes some of the keys negative.
    static long make(size_t p_index) { return static_cast<long>(p_index * 0x9E3779B97F4A7C15ull); }
    static const char* name() { return "long int"; }
};

template <>
struct KeyTraits<unsigned int> : NumberTraits<unsigned int> {
    // The product wraps modulo 2^32, and with an odd multiplier distinct indexes still give
    // distinct keys.
    static unsigned int make(size_t p_index) { return static_cast<unsigned int>(p_index) * 2654435761u; }
    static const char* name() { return "unsigned int"; }
};

template <>
struct KeyTraits<unsigned long> : NumberTraits<unsigned long> {
    static unsigned long make(size_t p_index) { return p_index * 0xC2B2AE3D27D4EB4Full; }
    static const char* name() { return "long unsigned int"; }
};

// Index 0 gives +0.0; odd indexes give negative keys.
template <>
struct KeyTraits<float> : NumberTraits<float> {
    static float make(size_t p_index)
    {
        // Index 2 gives 1.0 and index 1 gives -0.25. The signs keep the two halves apart, so no
        // key repeats.
        return p_index % 2 == 0 ? static_cast<float>(p_index) * 0.5f : static_cast<float>(p_index) * -0.25f;
    }
    static const char* name() { return "float"; }
};

template <>
struct KeyTraits<double> : NumberTraits<double> {
    static double make(size_t p_index)
    {
        return p_index % 2 == 0 ? static_cast<double>(p_index) * 0.1 : static_cast<double>(p_index) * -1e-3;
    }
    static const char* name() { return "double"; }
};

// Hexadecimal texts of varying length.
std::string textOf(size_t p_index)
{
    // A 32-bit number needs at most 8 hexadecimal digits and the terminator. Index 0 gives "0" and
    // index 1 gives "9e3779b1", so lengths vary and the shorter-first order is exercised.
    char text[32];
    std::snprintf(text, sizeof(text), "%x", static_cast<unsigned int>(p_index * 2654435761u));
    return text;
}

template <>
struct KeyTraits<String> {
    static String make(size_t p_index) { return String(textOf(p_index).c_str()); }
    static uint32_t hash(const String& p_key) { return fold(p_key.getData(), p_key.getLength()); }
    static bool less(const String& p_a, const String& p_b)
    {
        return textLess(p_a.getData(), p_a.getLength(), p_b.getData(), p_b.getLength());
    }
    static const char* name() { return "vek::String"; }
};

// Views on texts that live as long as the test program.
template <>
struct KeyTraits<WrappedString> {
    static WrappedString make(size_t p_index)
    {
        // emplace keeps the text already there, so asking for an index again gives a view of the
        // same bytes. std::map does not move its elements when others are added, so earlier views
        // stay valid.
        static std::map<size_t, std::string> s_texts;
        const std::string& text = s_texts.emplace(p_index, textOf(p_index)).first->second;
        return WrappedString(text.data(), text.size());
    }
    static uint32_t hash(const WrappedString& p_key) { return fold(p_key.getData(), p_key.getLength()); }
    static bool less(const WrappedString& p_a, const WrappedString& p_b)
    {
        return textLess(p_a.getData(), p_a.getLength(), p_b.getData(), p_b.getLength());
    }
    static const char* name() { return "vek::WrappedString"; }
};

// Four keys share each first half, so the second half often decides.
template <>
struct KeyTraits<GUID_t> {
    static GUID_t make(size_t p_index)
    {
        GUID_t guid;
        // Indexes 4 to 7 share a first half. Their second halves differ in the value repeated
        // through the bytes: remainder 3 gives bytes of 3, with 0xF3 in the lowest.
        uint64_t first = (p_index / 4) * 0x9E3779B97F4A7C15ull;
        uint64_t second = (p_index % 4) * 0x0101010101010101ull + 0xF0;
        std::memcpy(guid.m_bytes, &first, 8);
        std::memcpy(guid.m_bytes + 8, &second, 8);
        return guid;
    }
    static uint32_t hash(const GUID_t& p_key) { return fold(p_key.m_bytes, 16); }
    // Byte 7 is the most significant of the first half, byte 15 of the second.
    static bool less(const GUID_t& p_a, const GUID_t& p_b)
    {
        // Compares the first half from byte 7 down to 0, and moves on to bytes 15 down to 8 only
        // when all eight are equal.
        for (int half = 0; half < 16; half += 8) {
            for (int i = half + 7; i >= half; --i) {
                if (p_a.m_bytes[i] != p_b.m_bytes[i]) {
                    return p_a.m_bytes[i] < p_b.m_bytes[i];
                }
            }
        }
        return false;
    }
    static const char* name() { return "GUID_t"; }
};

// Pointer keys: by address, never by what they point to; the order of
// indexes is the order of addresses.
template <typename P>
struct PointerTraits {
    // Folds the bytes of the address itself, so two pointers to equal contents hash as different
    // keys.
    static uint32_t hash(P p_key) { return fold(&p_key, sizeof(p_key)); }
    // std::less orders unrelated pointers consistently, which the built-in < does not promise.
    static bool less(P p_a, P p_b) { return std::less<const void*>()(p_a, p_b); }
};

template <>
struct KeyTraits<unsigned char*> : PointerTraits<unsigned char*> {
    // Keys one byte apart, unlike the 16-byte steps of the other pointer types, which gives runs
    // of neighbouring addresses.
    static unsigned char* make(size_t p_index) { return g_keyPool + p_index; }
    static const char* name() { return "unsigned char*"; }
};

template <>
struct KeyTraits<String*> : PointerTraits<String*> {
    static String* make(size_t p_index) { return keyPointerAt<String>(p_index); }
    static const char* name() { return "vek::String*"; }
};

template <>
struct KeyTraits<IObject*> : PointerTraits<IObject*> {
    static IObject* make(size_t p_index) { return keyPointerAt<IObject>(p_index); }
    static const char* name() { return "vek::IObject*"; }
};

// Hands the KeyTraits order to std::map and std::sort, so the references follow the same rule as
// the checks and not a key type's own operator<.
struct TraitsLess {
    template <typename K>
    bool operator()(const K& p_a, const K& p_b) const
    {
        return KeyTraits<K>::less(p_a, p_b);
    }
};

// Buckets a table grows to for p_size keys: 8 holds 5, then doubling at
// more than seven tenths.
uint64_t bucketsFor(uint64_t p_size)
{
    uint64_t count = 8;
    // The division rounds down: 16 buckets hold 11 keys, 256 hold 179, and so 200 keys need 512.
    while (p_size > count * 7 / 10) {
        count *= 2;
    }
    return count;
}

template <typename Entry>
const auto& keyOf(const Entry* p_entry)
{
    // Multi-map entries have m_values and keep their key in m_key, while map entries keep it in
    // m_first. The test is made at compile time, so the member an entry lacks is never named.
    if constexpr (requires { p_entry->m_values; }) {
        return p_entry->m_key;
    } else {
        return p_entry->m_first;
    }
}

// Bucket index that holds the entry, or -1.
template <typename Map, typename Entry>
int64_t bucketHolding(const Map& p_map, const Entry* p_entry)
{
    // Walks the chains and compares addresses without using the hash, so that a wrongly placed
    // entry is still found where it really is.
    for (uint64_t i = 0; i < p_map.m_bucketCount; ++i) {
        for (const Entry* chained = p_map.m_buckets[i]; chained != nullptr; chained = chained->m_bucketNext) {
            if (chained == p_entry) {
                return static_cast<int64_t>(i);
            }
        }
    }
    return -1;
}

// The order's links, the m_last rule, the bucket count the growth rule
// gives for the keys held (no removals in between when p_exactBuckets), every
// entry once in the bucket of its stored hash (in the map's order when only
// appended to), and stored hashes as the reference fold computes them.
// Returns the keys in order.
template <typename K, typename Map>
std::vector<K> checkTable(const Map& p_map, bool p_exactBuckets, bool p_bucketsInOrder = false)
{
    std::vector<K> keys;
    // An empty table must own no buckets. Returning here also keeps the empty case away from the
    // modulo below.
    if (p_map.m_size == 0) {
        EXPECT_EQ(p_map.m_first, nullptr);
        EXPECT_EQ(p_map.m_last, nullptr);
        EXPECT_EQ(p_map.m_buckets, nullptr);
        EXPECT_EQ(p_map.m_bucketCount, 0u);
        return keys;
    }
    // Removals leave the bucket count as it was, so after them the exact count depends on the past
    // and only the load limit is checked.
    if (p_exactBuckets) {
        EXPECT_EQ(p_map.m_bucketCount, bucketsFor(p_map.m_size)) << "keys: " << p_map.m_size;
    }
    EXPECT_LE(p_map.m_size, p_map.m_bucketCount * 7 / 10);
    EXPECT_EQ(p_map.m_last == nullptr, p_map.m_size < 2);
    const void* previous = nullptr;
    // Numbers the entries by their place in the ordered list. The chain walk uses this to
    // recognise entries and, for tables that were only appended to, to compare their order.
    std::map<const void*, size_t> ordinals;
    for (auto* entry = p_map.m_first; entry != nullptr; entry = entry->m_next) {
        ordinals.emplace(entry, ordinals.size());
    }
    uint64_t chained = 0;
    for (uint64_t i = 0; i < p_map.m_bucketCount; ++i) {
        size_t lastOrdinal = 0;
        for (auto* entry = p_map.m_buckets[i]; entry != nullptr; entry = entry->m_bucketNext) {
            EXPECT_EQ(entry->m_hash % p_map.m_bucketCount, i);
            EXPECT_EQ(ordinals.count(entry), 1u);
            // The head of a chain has no predecessor to compare with. The entries after it must
            // come later in the list, so growth has to preserve the order inside chains as well.
            if (p_bucketsInOrder && entry != p_map.m_buckets[i]) {
                EXPECT_GT(ordinals[entry], lastOrdinal);
            }
            lastOrdinal = ordinals[entry];
            ++chained;
        }
    }
    // Each chained entry is known to the list and sits in the bucket of its hash, so equal totals
    // mean that none was left out of the chains.
    EXPECT_EQ(chained, p_map.m_size);
    for (auto* entry = p_map.m_first; entry != nullptr; entry = entry->m_next) {
        EXPECT_EQ(entry->m_prev, previous);
        previous = entry;
        keys.push_back(keyOf(entry));
        // Compared with the hash from KeyTraits, not with one the container computes again.
        EXPECT_EQ(entry->m_hash, KeyTraits<K>::hash(keyOf(entry)));
    }
    EXPECT_EQ(keys.size(), p_map.m_size);
    if (p_map.m_size >= 2) {
        EXPECT_EQ(p_map.m_last, previous);
    }
    return keys;
}

template <typename K>
std::vector<K> makeKeys(size_t p_first, size_t p_count)
{
    std::vector<K> keys;
    // The range is half open: makeKeys(0, 7) gives indexes 0 to 6.
    for (size_t i = p_first; i < p_first + p_count; ++i) {
        keys.push_back(KeyTraits<K>::make(i));
    }
    return keys;
}

template <typename K>
bool sameKeys(const std::vector<K>& p_a, const std::vector<K>& p_b)
{
    // Two keys are equal when neither orders before the other, so no key type needs an operator==
    // here. The sizes are compared first because std::equal with three iterators would read past a
    // shorter second vector.
    return p_a.size() == p_b.size() && std::equal(p_a.begin(), p_a.end(), p_b.begin(), [](const K& a, const K& b) {
               return !KeyTraits<K>::less(a, b) && !KeyTraits<K>::less(b, a);
           });
}

typedef testing::Types<int, long, unsigned int, unsigned long, float, double, String, WrappedString, GUID_t,
                       unsigned char*, String*, IObject*>
    ObjectKeyTypes;
// The same key types as above, except GUID_t.
typedef testing::Types<int, long, unsigned int, unsigned long, float, double, String, WrappedString, unsigned char*,
                       String*, IObject*>
    MultiMapKeyTypes;

struct KeyTypeNames {
    template <typename K>
    static std::string GetName(int)
    {
        std::string name = KeyTraits<K>::name();
        for (char& c : name) {
            // Test names may hold letters, digits and underscores, so "vek::String*" becomes
            // "vek__String_" and stays distinct from "vek__String".
            if (c == ':' || c == '*' || c == ' ') {
                c = '_';
            }
        }
        return name;
    }
};

// ---------------------------------------------------------------- hash maps

template <typename K>
class ObjectHashMap : public testing::Test {};
TYPED_TEST_SUITE(ObjectHashMap, ObjectKeyTypes, KeyTypeNames);

// 200 keys pass the growth points up to 512 buckets; the order is that of
// insertion, every key is found with its object, and a present key is
// reported with the address of its value, changing nothing.
TYPED_TEST(ObjectHashMap, GrowthOrderAndPresentKeys)
{
    typedef TypeParam K;
    vek::HashMap<K, IObject*> map;
    const std::vector<K> keys = makeKeys<K>(0, 200);
    for (size_t i = 0; i < keys.size(); ++i) {
        ASSERT_EQ(map.insert(keys[i], objectAt(i)), 1) << i;
        // The count is checked after each insertion, so growing one key early or late fails at
        // that key: the fifth must still leave 8 buckets and the sixth must give 16.
        ASSERT_EQ(map.getBucketCount(), bucketsFor(i + 1)) << i;
    }
    EXPECT_EQ(map.getBucketCount(), 512u);
    EXPECT_TRUE(sameKeys(checkTable<K>(map, true, true), keys));
    for (size_t i = 0; i < keys.size(); ++i) {
        auto found = map.find(keys[i]);
        ASSERT_FALSE(found == map.end()) << i;
        EXPECT_EQ(found->m_second, objectAt(i));
        EXPECT_EQ(map.contains(keys[i]), 1);
    }
    EXPECT_FALSE(map.contains(KeyTraits<K>::make(500)));

    IObject** existing = nullptr;
    // The refused insertion hands back the address of the stored value and does not overwrite it,
    // so the object is still number 7 and not 999.
    EXPECT_EQ(map.insert(keys[7], objectAt(999), &existing), 0);
    EXPECT_EQ(existing, &map.find(keys[7])->m_second);
    EXPECT_EQ(*existing, objectAt(7));
    existing = nullptr;
    // keys[0] is already at the front, and the address reported must be that of its own value.
    EXPECT_EQ(map.insertFront(keys[0], nullptr, &existing), 0);
    EXPECT_EQ(existing, &map.front());
    EXPECT_EQ(map.getSize(), 200u);

    // Null objects are stored like any other.
    EXPECT_EQ(map.insert(KeyTraits<K>::make(200), nullptr), 1);
    // front() and back() also give null for an empty map, so contains is what tells a stored null
    // from an absent key.
    EXPECT_EQ(map.back(), nullptr);
    EXPECT_EQ(map.contains(KeyTraits<K>::make(200)), 1);

    // A copy has the order and objects with buckets of its own; a swap
    // moves everything.
    vek::HashMap<K, IObject*> copy;
    // Gives the target an entry of its own, which the copy has to replace: the total checked below
    // is 201 and not 202.
    copy.insert(KeyTraits<K>::make(300), nullptr);
    copy.copy(map);
    EXPECT_TRUE(sameKeys(checkTable<K>(copy, true, true), checkTable<K>(map, true)));
    EXPECT_NE(copy.m_buckets, map.m_buckets);
    EXPECT_EQ(copy.find(keys[9])->m_second, objectAt(9));
    vek::HashMap<K, IObject*> empty;
    // Afterwards the copied map must be as empty as a new one, buckets included.
    empty.swap(copy);
    EXPECT_EQ(empty.getSize(), 201u);
    EXPECT_EQ(copy.isEmpty(), 1);
    EXPECT_EQ(copy.m_buckets, nullptr);
}

// insertFront reverses, insertAtPosition places before or after an entry
// and appends at the end; growth on the way keeps the order.
TYPED_TEST(ObjectHashMap, PlacedOrders)
{
    typedef TypeParam K;
    vek::HashMap<K, IObject*> map;
    const std::vector<K> keys = makeKeys<K>(0, 12);
    // The sixth key passes the limit of 8 buckets, so the table grows while keys are being added
    // at the front.
    for (size_t i = 0; i < 6; ++i) {
        map.insertFront(keys[i], objectAt(i));
    }
    std::vector<K> expected = {keys[5], keys[4], keys[3], keys[2], keys[1], keys[0]};
    EXPECT_TRUE(sameKeys(checkTable<K>(map, true), expected));

    // The position stays on keys[3] through both insertions. Flag 0 puts keys[6] before it and
    // flag 1 puts keys[7] after it, giving 4, 6, 3, 7, 2.
    auto position = map.find(keys[3]);
    map.insertAtPosition(keys[6], position, 0, objectAt(6));
    map.insertAtPosition(keys[7], position, 1, objectAt(7));
    auto begin = map.begin();
    map.insertAtPosition(keys[8], begin, 0, objectAt(8));
    // The end position has no entry to stand beside, so the key is appended even with the flag set
    // to after.
    auto end = map.end();
    map.insertAtPosition(keys[9], end, 1, objectAt(9));
    auto last = map.end();
    --last;
    map.insertAtPosition(keys[10], last, 1, objectAt(10));
    expected = {keys[8], keys[5], keys[4], keys[6], keys[3], keys[7], keys[2], keys[1], keys[0], keys[9], keys[10]};
    EXPECT_TRUE(sameKeys(checkTable<K>(map, true), expected));
    EXPECT_EQ(map.front(), objectAt(8));
    EXPECT_EQ(map.back(), objectAt(10));
}

// Removal by key, by position, at both ends and by range keeps the order
// and the buckets; the last key takes the buckets with it.
TYPED_TEST(ObjectHashMap, Removals)
{
    typedef TypeParam K;
    vek::HashMap<K, IObject*> map;
    std::vector<K> keys = makeKeys<K>(0, 60);
    for (size_t i = 0; i < keys.size(); ++i) {
        map.insert(keys[i], objectAt(i));
    }
    std::vector<K> expected;
    for (size_t i = 0; i < keys.size(); ++i) {
        // Drops 20 of the 60 keys, and the second removal of the same key must report 0.
        if (i % 3 == 1) {
            EXPECT_EQ(map.remove(keys[i]), 1) << i;
            EXPECT_EQ(map.remove(keys[i]), 0) << i;
        } else {
            expected.push_back(keys[i]);
        }
    }
    EXPECT_TRUE(sameKeys(checkTable<K>(map, false), expected));
    // The 40 keys left would fit in 64 buckets, so an exact check is no longer possible and
    // checkTable is called with false.
    EXPECT_EQ(map.getBucketCount(), 128u);  // removals never shrink

    auto position = map.find(expected[5]);
    map.remove(position);
    // The expected vector repeats each removal by position, so one comparison covers the three
    // kinds of removal together.
    expected.erase(expected.begin() + 5);
    map.popFront();
    expected.erase(expected.begin());
    map.popBack();
    expected.pop_back();
    EXPECT_TRUE(sameKeys(checkTable<K>(map, false), expected));

    // A range includes its last position.
    auto first = map.find(expected[2]);
    auto last = map.find(expected[4]);
    // The result is 1 because the entry at the last position was itself removed. Three keys go:
    // expected[2], expected[3] and expected[4].
    EXPECT_EQ(map.remove(first, last), 1);
    expected.erase(expected.begin() + 2, expected.begin() + 5);
    EXPECT_TRUE(sameKeys(checkTable<K>(map, false), expected));

    // To the end: everything from the first position on, and no entry at
    // the last position was removed.
    first = map.find(expected[10]);
    last = map.end();
    EXPECT_EQ(map.remove(first, last), 0);
    expected.resize(10);
    EXPECT_TRUE(sameKeys(checkTable<K>(map, false), expected));

    first = map.begin();
    last = map.end();
    EXPECT_EQ(map.remove(first, last), 0);
    checkTable<K>(map, true);
    EXPECT_EQ(map.isEmpty(), 1);
    EXPECT_EQ(map.front(), nullptr);
    // Emptying by range gave up the buckets, so the next key starts again at 8.
    map.insert(keys[0], objectAt(0));
    EXPECT_EQ(map.getBucketCount(), 8u);
    first = map.begin();
    // The same object is passed as both ends, so the removal must not lose track of the last
    // position while it advances the first.
    EXPECT_EQ(map.remove(first, first), 1);
    checkTable<K>(map, true);
}

// ---------------------------------------------------------------- multi-maps

template <typename K>
class ObjectHashMultiMap : public testing::Test {};
TYPED_TEST_SUITE(ObjectHashMultiMap, MultiMapKeyTypes, KeyTypeNames);

// Rounds of values over 30 keys: one entry per key in first-insertion order,
// values in the order added, growth by keys only; removals count values.
TYPED_TEST(ObjectHashMultiMap, ValuesPerKeyGrowthAndRemoval)
{
    typedef TypeParam K;
    vek::HashMultiMap<K, IObject*> map;
    const std::vector<K> keys = makeKeys<K>(0, 30);
    for (size_t round = 0; round < 3; ++round) {
        for (size_t i = 0; i < keys.size(); ++i) {
            // Starts at 2, which is neither of the two answers compared below, so the call has to
            // write it.
            bool_t existed = 2;
            vek::Array<IObject*>* values = map.insert(keys[i], objectAt(round * 100 + i), &existed);
            ASSERT_EQ(existed, round == 0 ? 0 : 1);
            ASSERT_EQ(values->getSize(), round + 1);
            // Thirty keys need 64 buckets. The later rounds add 60 more values under the same
            // keys, and the count must stay there.
            ASSERT_EQ(map.getBucketCount(), bucketsFor(round == 0 ? i + 1 : keys.size()));
        }
    }
    EXPECT_TRUE(sameKeys(checkTable<K>(map, true, true), keys));
    for (size_t i = 0; i < keys.size(); ++i) {
        ASSERT_EQ(map.count(keys[i]), 3u);
        const vek::Array<IObject*>& values = map.find(keys[i])->m_values;
        for (size_t round = 0; round < 3; ++round) {
            EXPECT_EQ(values.m_data[round], objectAt(round * 100 + i));
        }
    }

    // A new key at the front; more values under it do not move it.
    const K front = KeyTraits<K>::make(30);
    map.insertFront(front, nullptr, nullptr);
    // The key already has an entry, so insert adds a second value to it and leaves the entry at
    // the front.
    map.insert(front, objectAt(1));
    EXPECT_EQ(map.front()->getSize(), 2u);
    EXPECT_EQ(map.front()->m_data[0], nullptr);

    // Removal reports how many values went with the key, and 0 once the key is gone.
    EXPECT_EQ(map.remove(front), 2u);
    EXPECT_EQ(map.remove(front), 0u);
    EXPECT_EQ(map.popBack(), 3u);
    auto first = map.find(keys[3]);
    auto last = map.find(keys[5]);
    // Three keys with three values each go, yet the result is 3 and not 9. Below, a range that
    // runs to end() gives 0.
    EXPECT_EQ(map.removeRange(first, last), 3u);
    std::vector<K> expected(keys.begin(), keys.end() - 1);
    expected.erase(expected.begin() + 3, expected.begin() + 6);
    EXPECT_TRUE(sameKeys(checkTable<K>(map, false), expected));

    // A copy replaces what the target held, key by key and value by value;
    // a key whose values were emptied does not come across.
    map.find(expected[1])->m_values.clear();
    vek::HashMultiMap<K, IObject*> copy;
    copy.insert(KeyTraits<K>::make(31), nullptr);
    copy.copy(map);
    std::vector<K> copied = expected;
    copied.erase(copied.begin() + 1);
    EXPECT_TRUE(sameKeys(checkTable<K>(copy, true, true), copied));
    EXPECT_EQ(copy.count(expected[2]), 3u);
    // expected[2] is still keys[2], and its third value came from round 2, hence 202.
    EXPECT_EQ(copy.find(expected[2])->m_values.m_data[2], objectAt(200 + 2));

    first = map.begin();
    last = map.end();
    EXPECT_EQ(map.removeRange(first, last), 0u);
    checkTable<K>(map, true);
    EXPECT_EQ(map.m_lastEntry, nullptr);
    map.insert(keys[0], nullptr);
    EXPECT_EQ(map.getBucketCount(), 8u);
}

// ---------------------------------------------------------------- sorted maps

template <typename K>
using ObjectTree = vek::SortedMap<K, IObject*>;

// Checks order, exact balances and the AVL bound; returns the height.
template <typename K>
int checkSubtree(const typename ObjectTree<K>::Node* p_node, uint64_t& p_count)
{
    if (p_node == nullptr) {
        return 0;
    }
    // Only direct children are compared here. Order across whole subtrees is covered by the walk
    // tests, which compare the full sequence.
    if (p_node->m_left != nullptr) {
        EXPECT_TRUE(KeyTraits<K>::less(p_node->m_left->m_key, p_node->m_key));
    }
    if (p_node->m_right != nullptr) {
        EXPECT_TRUE(KeyTraits<K>::less(p_node->m_key, p_node->m_right->m_key));
    }
    int left = checkSubtree<K>(p_node->m_left, p_count);
    int right = checkSubtree<K>(p_node->m_right, p_count);
    // The stored balance is the right height minus the left one. It is recomputed from the real
    // heights, so a wrong update after a rotation or removal shows even while the tree still looks
    // level.
    EXPECT_EQ(p_node->m_balance, right - left);
    EXPECT_LE(std::abs(right - left), 1);
    // Adds to the caller's counter, which has to start at zero.
    ++p_count;
    return 1 + std::max(left, right);
}

template <typename K>
const typename ObjectTree<K>::Node* rootOf(ObjectTree<K>& p_map)
{
    // A position keeps the path from the root down to its node, so the first marker of begin() is
    // the root. The path is empty when the map is.
    typename ObjectTree<K>::iterator it = p_map.begin();
    return it.m_path.isEmpty() ? nullptr : it.m_path.front().m_node;
}

template <typename K>
class ObjectSortedMap : public testing::Test {};
TYPED_TEST_SUITE(ObjectSortedMap, ObjectKeyTypes, KeyTypeNames);

// Random insertions, replacements and removals: the tree stays a valid AVL
// tree, and walking it (with positions and marker paths), forEach and
// lookups give what std::map gives under the key type's order.
TYPED_TEST(ObjectSortedMap, WalksEqualStdMapOnRandomKeys)
{
    typedef TypeParam K;
    // The fixed seed repeats the same operations on each run, so a failing step can be reached
    // again.
    std::mt19937_64 random(20261217);
    ObjectTree<K> map;
    std::map<K, IObject*, TraitsLess> reference;
    const size_t keyRange = 600;
    for (int step = 0; step < 3000; ++step) {
        const size_t index = random() % keyRange;
        const K key = KeyTraits<K>::make(index);
        // About two steps in three set a key and the rest remove one. With 600 possible keys in
        // 3000 steps, many sets replace a value and some removals find nothing.
        if (random() % 3 != 0) {
            IObject* object = objectAt(random() % 4096);
            map.set(key, object);
            reference[key] = object;
        } else {
            map.remove(key);
            reference.erase(key);
        }
    }
    uint64_t nodes = 0;
    const int height = checkSubtree<K>(rootOf(map), nodes);
    // Stops here on a mismatch, because the parallel walk below relies on both sides having the
    // same number of entries.
    ASSERT_EQ(nodes, reference.size());
    ASSERT_EQ(map.getSize(), reference.size());

    auto expected = reference.begin();
    uint32_t index = 0;
    for (typename ObjectTree<K>::iterator it = map.begin(); it != map.end(); it++, ++expected, ++index) {
        ASSERT_NE(expected, reference.end());
        EXPECT_EQ(it.m_index, index);
        EXPECT_FALSE(KeyTraits<K>::less(it->m_key, expected->first) || KeyTraits<K>::less(expected->first, it->m_key));
        EXPECT_EQ(it->m_value, expected->second);
        // The node a position stands on ends its path and is still unvisited; an ancestor that was
        // already passed is marked visited.
        EXPECT_EQ(it.m_path.back().m_visited, 0);
        // The path holds one node per level at most, so finished nodes have to be dropped during
        // the walk.
        EXPECT_LE(it.m_path.getSize(), static_cast<uint64_t>(height));
        EXPECT_EQ(it.m_path.front().m_node, rootOf(map));
    }
    EXPECT_EQ(expected, reference.end());
    EXPECT_EQ(index, map.getSize());

    const ObjectTree<K>& constMap = map;
    expected = reference.begin();
    for (auto it = constMap.begin(); it != constMap.end(); ++it, ++expected) {
        EXPECT_EQ(it->m_value, expected->second);
    }

    // The lambda captures nothing and reaches the values through this static. It is cleared first
    // because it outlives the test body.
    static std::vector<IObject*> s_visited;
    s_visited.clear();
    map.forEach([](K, IObject* p_value) { s_visited.push_back(p_value); });
    std::vector<IObject*> values;
    for (const auto& entry : reference) {
        values.push_back(entry.second);
    }
    EXPECT_EQ(s_visited, values);

    for (size_t i = 0; i < keyRange; ++i) {
        const K key = KeyTraits<K>::make(i);
        auto found = reference.find(key);
        EXPECT_EQ(map.contains(key), found != reference.end() ? 1 : 0);
        // No null was stored, so null stands for an absent key here.
        EXPECT_EQ(map.get(key), found != reference.end() ? found->second : nullptr);
        const K other = KeyTraits<K>::make((i * 7 + 3) % keyRange);
        // compare must return exactly -1, 0 or 1, derived here from the separately written order.
        const int32_t order = KeyTraits<K>::less(key, other) ? -1 : KeyTraits<K>::less(other, key) ? 1 : 0;
        EXPECT_EQ(map.compare(key, other), order);
    }
}

// The seven smallest keys inserted in ascending order make a perfect tree
// around the fourth; positions carry their paths, and the copy a step
// returns is independent of the position it came from.
TYPED_TEST(ObjectSortedMap, MarkerPaths)
{
    typedef TypeParam K;
    std::vector<K> keys = makeKeys<K>(0, 7);
    // After sorting, objectAt(i) belongs to the i-th smallest key for each key type, so the
    // expected paths can be written once.
    std::sort(keys.begin(), keys.end(), TraitsLess());
    ObjectTree<K> map;
    for (size_t i = 0; i < keys.size(); ++i) {
        map.set(keys[i], objectAt(i));
    }
    uint64_t nodes = 0;
    // Ascending insertion would give a chain of height 7 without rebalancing; a height of 3 is the
    // least that seven nodes allow.
    EXPECT_EQ(checkSubtree<K>(rootOf(map), nodes), 3);
    const typename ObjectTree<K>::Node* root = rootOf(map);
    EXPECT_EQ(root->m_value, objectAt(3));
    EXPECT_EQ(root->m_balance, 0);
    EXPECT_EQ(root->m_left->m_balance, 0);
    EXPECT_EQ(root->m_right->m_balance, 0);

    typename ObjectTree<K>::iterator it = map.begin();
    std::vector<IObject*> path;
    for (auto marker = it.m_path.begin(); marker != it.m_path.end(); ++marker) {
        path.push_back(marker->m_node->m_value);
        EXPECT_EQ(marker->m_visited, 0);
    }
    // The way down to the smallest key runs from the fourth over the second to the first, and none
    // of them has been passed yet.
    EXPECT_EQ(path, (std::vector<IObject*>{objectAt(3), objectAt(1), objectAt(0)}));
    for (size_t i = 0; i < keys.size(); ++i) {
        EXPECT_LE(it.m_path.getSize(), 3u);
        // The step returns the previous position with a path of its own, so the copy stays usable
        // after the original moves on.
        typename ObjectTree<K>::iterator old = it++;
        EXPECT_EQ(old->m_value, objectAt(i));
        EXPECT_EQ(old.m_index, i);
        if (i == 3) {
            // Past the root: the root stays on the path, visited.
            EXPECT_EQ(it.m_path.front().m_node, root);
            EXPECT_EQ(it.m_path.front().m_visited, 1);
            // Both positions now stand on the fifth key. Clearing the path of one must leave the
            // other's three markers in place, which would fail if they shared a list.
            ++old;
            EXPECT_EQ(old->m_value, objectAt(4));
            old.m_path.clear();
            EXPECT_EQ(it->m_value, objectAt(4));
            EXPECT_EQ(it.m_path.getSize(), 3u);
        }
    }
    EXPECT_TRUE(it == map.end());
    EXPECT_EQ(it.m_path.isEmpty(), 1);

    // Replacing a value keeps positions valid; they show the new value.
    it = map.begin();
    // The value is replaced inside the existing node, so the position taken before still reaches
    // it.
    map.set(keys[0], nullptr);
    EXPECT_EQ(it->m_value, nullptr);
    EXPECT_EQ(map.getSize(), 7u);

    ObjectTree<K> single;
    EXPECT_TRUE(single.begin() == single.end());
    single.set(keys[2], objectAt(2));
    // The cast selects the const begin(), which gives the const_iterator under test.
    typename ObjectTree<K>::const_iterator begin = static_cast<const ObjectTree<K>&>(single).begin();
    EXPECT_EQ(begin.m_path.getSize(), 1u);
    typename ObjectTree<K>::const_iterator step = begin;
    EXPECT_TRUE(step++ == begin);
    EXPECT_TRUE(step == static_cast<const ObjectTree<K>&>(single).end());
    // The index counts steps taken, so one past a single entry it equals the map's size.
    EXPECT_EQ(step.m_index, 1u);
}

// ---------------------------------------------------------------- marker lists


// Empty pops and a removal at the end of a non-empty marker list warn once,
// with the function's signature naming the instance.
template <typename List>
void expectMarkerListWarnings(const std::string& p_element)
{
    // GCC spells a template function's signature with its arguments in this form, and the logged
    // function name is compared with the whole of it.
    const std::string with = " [with T = " + p_element + "]";
    struct Case {
        const char* m_operation;
        std::string m_signature;
        const char* m_message;
    };
    // The range case expects the signature of the one-position remove: the walk reaches the end
    // and the warning comes from there.
    const Case cases[] = {
        {"popFront", "void vek::List<T>::popFront()" + with, "Cannot pop further, the list is empty"},
        {"popBack", "void vek::List<T>::popBack()" + with, "Cannot pop further, the list is empty"},
        {"remove", "void vek::List<T>::remove(iterator&)" + with, "Unable to remove NULL entry from the list"},
        {"removeRange", "void vek::List<T>::remove(iterator&)" + with, "Unable to remove NULL entry from the list"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_operation);
        List list;
        // An empty list answers with a default marker that has no node and is not visited.
        EXPECT_EQ(list.front().m_node, nullptr);
        EXPECT_EQ(list.back().m_visited, 0);
        LogCapture capture;
        const std::string operation = c.m_operation;
        if (operation == "popFront") {
            list.popFront();
        } else if (operation == "popBack") {
            list.popBack();
        } else {
            // The visited values 1, 0, 1 tell the markers apart, since all their nodes are null.
            list.pushBack({nullptr, 1});
            list.pushBack({nullptr, 0});
            list.pushBack({nullptr, 1});
            auto end = list.end();
            if (operation == "remove") {
                list.remove(end);
                EXPECT_EQ(list.getSize(), 3u);
            } else {
                auto first = list.begin();
                // Starting at the second marker makes the range warn at the end; started at the
                // first, it would empty the list silently. The marker left over must be the first
                // one.
                ++first;
                list.remove(first, end);
                EXPECT_EQ(list.getSize(), 1u);
                EXPECT_EQ(list.front().m_visited, 1);
            }
        }
        ASSERT_EQ(loggedLines().size(), 1u);
        const LoggedLine& line = loggedLines()[0];
        EXPECT_EQ(line.m_module, "common");
        EXPECT_EQ(line.m_level, 2);
        EXPECT_EQ(line.m_message, c.m_message);
#if defined(__GNUC__) && !defined(__clang__)
        // Other compilers word the signature differently, so for them it is enough that the
        // element type and the operation appear in it.
        EXPECT_EQ(line.m_function, c.m_signature);
#else
        EXPECT_NE(line.m_function.find("NodeMarker"), std::string::npos) << line.m_function;
        EXPECT_NE(line.m_function.find(operation == "removeRange" ? "remove" : c.m_operation), std::string::npos);
#endif
    }
}

template <typename K>
class ObjectMarkerList : public testing::Test {};
TYPED_TEST_SUITE(ObjectMarkerList, ObjectKeyTypes, KeyTypeNames);

TYPED_TEST(ObjectMarkerList, WarningsNameTheInstance)
{
    typedef TypeParam K;
    const std::string map = std::string("vek::SortedMap<") + KeyTraits<K>::name() + ", vek::IObject*>";
    // The two iterator kinds each have a NodeMarker type of their own, so they make two list
    // instances with different signatures.
    expectMarkerListWarnings<vek::List<typename ObjectTree<K>::iterator::NodeMarker>>(map +
                                                                                      "::iterator::NodeMarker");
    expectMarkerListWarnings<vek::List<typename ObjectTree<K>::const_iterator::NodeMarker>>(
        map + "::const_iterator::NodeMarker");
}

// An empty marker list is silent where it has nothing to remove; removing
// from the first marker to the end empties it without a warning.
TEST(ObjectMarkerList, QuietCases)
{
    LogCapture capture;
    vek::List<ObjectTree<int>::const_iterator::NodeMarker> list;
    auto end = list.end();
    list.remove(end);
    list.pushBack({nullptr, 0});
    list.pushBack({nullptr, 1});
    auto first = list.begin();
    // Taken again after the insertions, because the end() of the empty list does not follow later
    // appends.
    end = list.end();
    list.remove(first, end);
    EXPECT_EQ(list.isEmpty(), 1);
    EXPECT_TRUE(loggedLines().empty());
}

// ---------------------------------------------------------------- worked values

template <typename K>
struct Placement {
    uint32_t m_hash;
    int64_t m_bucket;
    uint64_t m_bucketCount;
};

// Hash and bucket of a key put alone into a map of objects.
template <typename K>
Placement<K> placeAlone(const K& p_key)
{
    vek::HashMap<K, IObject*> map;
    map.insert(p_key, objectAt(0));
    // Copies the numbers out, since the map and its entry are destroyed on return. One key gives
    // the smallest table, 8 buckets.
    return {map.m_first->m_hash, bucketHolding(map, map.m_first), map.getBucketCount()};
}

TEST(ObjectHashKeys, WorkedHashesAndBuckets)
{
    struct Case {
        const char* m_what;
        uint32_t m_hash;
        int64_t m_bucket;
        uint32_t m_expectedHash;
        int64_t m_expectedBucket;
    };
    std::vector<Case> cases;
    // The placement type differs per key type, so the lambda takes it as auto and reduces it to
    // plain numbers that fit one vector.
    auto add = [&cases](const char* p_what, auto p_placement, uint32_t p_hash, int64_t p_bucket) {
        EXPECT_EQ(p_placement.m_bucketCount, 8u) << p_what;
        cases.push_back({p_what, p_placement.m_hash, p_placement.m_bucket, p_hash, p_bucket});
    };
    add("String abc", placeAlone(String("abc")), 999494u, 6);
    // Three of the six bytes count, so the view hashes like the String "abc". 999494 leaves 6
    // modulo 8.
    add("WrappedString abc", placeAlone(WrappedString("abcdef", 3)), 999494u, 6);
    add("empty String", placeAlone(String()), 0u, 0);
    add("empty WrappedString", placeAlone(WrappedString()), 0u, 0);
    // The lowest byte comes first in memory, so 1 is followed by seven zero bytes and each
    // multiplies the fold by 101. The product wraps modulo 2^32.
    add("long 1: 101^7", placeAlone(1L), 2561567949u, 5);
    add("unsigned long 1", placeAlone(1UL), 0x98AE6CCDu, 5);
    // The bytes of 1.0f are 0, 0, 0x80 and 0x3F, so the fold is 128 * 101 + 63 = 12991, which
    // leaves 7 modulo 8.
    add("float 1.0", placeAlone(1.0f), 12991u, 7);
    // Six zero bytes, then 0xF0 and 0x3F: 240 * 101 + 63 = 24303.
    add("double 1.0", placeAlone(1.0), 24303u, 24303 % 8);
    add("int -1", placeAlone(-1), 4294967295u, 7);
    add("int 7", placeAlone(7), 7u, 7);
    add("float +0.0", placeAlone(0.0f), 0u, 0);
    // Folding the raw bytes of -0.0f would give 128, because the sign bit is in the last byte. The
    // expected 0 shows that the map treats it as +0.0 before hashing.
    add("float -0.0 as +0.0", placeAlone(-0.0f), 0u, 0);
    add("double -0.0 as +0.0", placeAlone(-0.0), 0u, 0);
    for (const Case& c : cases) {
        EXPECT_EQ(c.m_hash, c.m_expectedHash) << c.m_what;
        EXPECT_EQ(c.m_bucket, c.m_expectedBucket) << c.m_what;
    }

    // int keys 5 and 13 share bucket 5 of 8 and separate at 16.
    vek::HashMap<int, IObject*> map;
    // Two shared chains in 8 buckets: 5 and 13 in bucket 5, 3 and 11 in bucket 3.
    for (int key : {5, 13, 3, 11}) {
        map.insert(key, objectAt(static_cast<size_t>(key)));
    }
    EXPECT_EQ(bucketHolding(map, &*map.find(5)), 5);
    EXPECT_EQ(bucketHolding(map, &*map.find(13)), 5);
    EXPECT_EQ(bucketHolding(map, &*map.find(11)), 3);
    // Removing one key of a shared chain must leave the other reachable.
    EXPECT_EQ(map.remove(3), 1);
    EXPECT_EQ(map.find(11)->m_second, objectAt(11));
    // Keys 5, 13 and 11 are left, so these three make six and the table doubles. Then 13 modulo 16
    // is 13 and the pair separates.
    for (int key : {1, 2, 4}) {
        map.insert(key, nullptr);
    }
    ASSERT_EQ(map.getBucketCount(), 16u);  // the sixth key
    EXPECT_EQ(bucketHolding(map, &*map.find(5)), 5);
    EXPECT_EQ(bucketHolding(map, &*map.find(13)), 13);
}

// +0.0 and -0.0 are one key at every bucket count, whichever comes first.
template <typename F>
void expectSignedZerosMeet()
{
    // Both signs take the first turn, since the key stored is the one that was inserted first.
    for (F first : {F(0.0), F(-0.0)}) {
        const F second = -first;
        vek::HashMap<F, IObject*> map;
        map.insert(first, objectAt(1));
        // Starts at 1 because index 0 is +0.0 itself. With the zero that makes 201 keys, which
        // takes the table through all sizes up to 512.
        for (size_t i = 1; i <= 200; ++i) {
            map.insert(KeyTraits<F>::make(i), objectAt(i + 1));
        }
        ASSERT_EQ(map.getBucketCount(), 512u);
        IObject** existing = nullptr;
        EXPECT_EQ(map.insert(second, objectAt(9), &existing), 0);
        // The zero went in first, so the value reported for the other sign must be the one at the
        // front.
        EXPECT_EQ(existing, &map.front());
        EXPECT_EQ(map.find(second)->m_second, objectAt(1));
        EXPECT_EQ(map.remove(second), 1);
        EXPECT_FALSE(map.contains(first));

        vek::HashMultiMap<F, IObject*> multi;
        multi.insert(first, objectAt(1));
        for (size_t i = 1; i <= 200; ++i) {
            multi.insert(KeyTraits<F>::make(i), nullptr);
        }
        bool_t existed = 0;
        multi.insert(second, objectAt(2), &existed);
        EXPECT_EQ(existed, 1);
        // Without a key, count() gives the number of keys: the second zero added a value and not a
        // key.
        EXPECT_EQ(multi.count(), 201u);
        EXPECT_EQ(multi.count(first), 2u);

        vek::HashSet<F> set;
        set.pushBack(first);
        for (size_t i = 1; i <= 200; ++i) {
            set.pushBack(KeyTraits<F>::make(i));
        }
        EXPECT_EQ(set.pushBack(second), 0);
        EXPECT_EQ(set.contains(second), 1);

        ObjectTree<F> tree;
        tree.set(first, objectAt(1));
        tree.set(second, objectAt(2));
        EXPECT_EQ(tree.getSize(), 1u);
        // The second set replaced the value under the one zero key.
        EXPECT_EQ(tree.get(first), objectAt(2));
    }
}

TEST(ObjectHashKeys, SignedZerosAreOneKey)
{
    expectSignedZerosMeet<float>();
    expectSignedZerosMeet<double>();
}

// ---------------------------------------------------------------- per-key orders

GUID_t guidWithByte(int p_index, uint8_t p_value)
{
    // All other bytes are zero, so two such keys differ only in the chosen bytes.
    GUID_t guid = {};
    guid.m_bytes[p_index] = p_value;
    return guid;
}

TEST(ObjectSortedMapOrder, KeyTypeExamples)
{
    ObjectTree<GUID_t> guids;
    const GUID_t zero = {};
    const GUID_t byte0 = guidWithByte(0, 1);
    const GUID_t byte0Full = guidWithByte(0, 255);
    const GUID_t byte7 = guidWithByte(7, 1);
    const GUID_t byte8 = guidWithByte(8, 1);
    for (const GUID_t& guid : {byte7, byte8, byte0Full, zero, byte0}) {
        guids.set(guid, nullptr);
    }
    std::vector<GUID_t> order;
    for (auto it = guids.begin(); it != guids.end(); ++it) {
        order.push_back(it->m_key);
    }
    // Byte 8 belongs to the second half, so it weighs less than a 1 in byte 0. Byte 7 tops the
    // first half, so a 1 there outweighs 255 in byte 0.
    EXPECT_EQ(order, (std::vector<GUID_t>{zero, byte8, byte0, byte0Full, byte7}));

    ObjectTree<String> texts;
    for (const char* text : {"ba", "aa", "b", "ab", ""}) {
        texts.set(String(text), nullptr);
    }
    std::vector<std::string> textOrder;
    for (auto it = texts.begin(); it != texts.end(); ++it) {
        textOrder.push_back(it->m_key.getData());
    }
    // Length decides first, so "b" comes before "aa"; bytes decide among texts of equal length.
    EXPECT_EQ(textOrder, (std::vector<std::string>{"", "b", "aa", "ab", "ba"}));

    // Pointer keys: two strings with one text are two keys, in the order of
    // their addresses.
    String strings[2] = {String("same"), String("same")};
    ObjectTree<String*> byAddress;
    byAddress.set(&strings[1], objectAt(1));
    byAddress.set(&strings[0], objectAt(0));
    EXPECT_EQ(byAddress.getSize(), 2u);
    EXPECT_EQ(byAddress.begin()->m_key, &strings[0]);
    vek::HashMap<String*, IObject*> hashed;
    EXPECT_EQ(hashed.insert(&strings[0], nullptr), 1);
    EXPECT_EQ(hashed.insert(&strings[1], nullptr), 1);
    vek::HashMap<String, IObject*> byText;
    EXPECT_EQ(byText.insert(strings[0], nullptr), 1);
    // Keyed by text, the second string equals the first and is refused, while the pointer map
    // above took both.
    EXPECT_EQ(byText.insert(strings[1], nullptr), 0);
}

}  // namespace

}  // namespace test_object_instances
