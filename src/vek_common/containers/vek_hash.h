// Key hashing and equality of the hash containers, and the bucket chains and
// positions they share.
#ifndef VEK_COMMON_CONTAINERS_VEK_HASH_H
#define VEK_COMMON_CONTAINERS_VEK_HASH_H

#include "vek_common/base/vek_log.h"
#include "vek_common/base/vek_memory.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_pair.h"

#include <cstring>
#include <type_traits>
#include <utility>

// The fold h = h * 101 + byte over p_size bytes taken as unsigned, from
// p_hash, wrapping at 32 bits. Eight and four bytes go in one step with
// independent products (powers of 101 modulo 2^32); the result is the same
// as the byte loop.
inline uint32_t vek_hashBytes(const void* p_data, size_t p_size, uint32_t p_hash = 0)
{
    const unsigned char* bytes = static_cast<const unsigned char*>(p_data);
    uint32_t hash = p_hash;
    while (p_size >= 8) {
        hash = hash * 1020325089u + bytes[0] * 2561567949u + bytes[1] * 663228489u + bytes[2] * 1920165909u +
               bytes[3] * 104060401u + bytes[4] * 1030301u + bytes[5] * 10201u + bytes[6] * 101u + bytes[7];
        bytes += 8;
        p_size -= 8;
    }
    if (p_size >= 4) {
        hash = hash * 104060401u + bytes[0] * 1030301u + bytes[1] * 10201u + bytes[2] * 101u + bytes[3];
        bytes += 4;
        p_size -= 4;
    }
    while (p_size != 0) {
        hash = hash * 101u + *bytes;
        ++bytes;
        --p_size;
    }
    return hash;
}

namespace vek {

// Hash of a key: the fold of its stored bytes in memory order (64-bit
// integers, float and double, enumerations, pointers by address, GUID_t,
// records). Integers of 32 bits or fewer hash to their value and a Pair to
// the sum of its members' hashes; String and WrappedString hash to the fold
// of their characters (their specialisations sit beside those classes).
template <typename K>
struct Hash {
    uint32_t operator()(const K& p_key) const { return vek_hashBytes(&p_key, sizeof(K)); }
};

#define VEK_DECLARE_INTEGER_HASH(T)                                                                   \
    template <>                                                                                       \
    struct Hash<T> {                                                                                  \
        uint32_t operator()(T p_key) const { return static_cast<uint32_t>(static_cast<int32_t>(p_key)); } \
    };

// Signed types sign-extend to 32 bits; unsigned ones zero-extend.
VEK_DECLARE_INTEGER_HASH(char)
VEK_DECLARE_INTEGER_HASH(signed char)
VEK_DECLARE_INTEGER_HASH(short)
VEK_DECLARE_INTEGER_HASH(int)

#undef VEK_DECLARE_INTEGER_HASH

#define VEK_DECLARE_UNSIGNED_HASH(T)                                                 \
    template <>                                                                      \
    struct Hash<T> {                                                                 \
        uint32_t operator()(T p_key) const { return static_cast<uint32_t>(p_key); } \
    };

VEK_DECLARE_UNSIGNED_HASH(unsigned char)
VEK_DECLARE_UNSIGNED_HASH(unsigned short)
VEK_DECLARE_UNSIGNED_HASH(unsigned int)

#undef VEK_DECLARE_UNSIGNED_HASH

// Floating-point keys fold their bytes, except that -0.0 hashes as +0.0:
// the two are equal keys, so they must meet in one bucket whatever the
// bucket count.
template <>
struct Hash<float> {
    uint32_t operator()(float p_key) const
    {
        if (p_key == 0.0f) {
            p_key = 0.0f;
        }
        return vek_hashBytes(&p_key, sizeof(p_key));
    }
};

template <>
struct Hash<double> {
    uint32_t operator()(double p_key) const
    {
        if (p_key == 0.0) {
            p_key = 0.0;
        }
        return vek_hashBytes(&p_key, sizeof(p_key));
    }
};

template <typename A, typename B>
struct Hash<Pair<A, B>> {
    uint32_t operator()(const Pair<A, B>& p_key) const
    {
        return Hash<A>()(p_key.m_first) + Hash<B>()(p_key.m_second);
    }
};

// Key equality: the type's own == (numbers as numbers, so a NaN equals
// nothing; pointers by address); a Pair member by member; texts by content
// (beside their classes).
template <typename K>
struct EqualTo {
    bool operator()(const K& p_left, const K& p_right) const { return p_left == p_right; }
};

template <typename A, typename B>
struct EqualTo<Pair<A, B>> {
    bool operator()(const Pair<A, B>& p_left, const Pair<A, B>& p_right) const
    {
        return EqualTo<A>()(p_left.m_first, p_right.m_first) && EqualTo<B>()(p_left.m_second, p_right.m_second);
    }
};

// Whether equal keys always have equal hashes, so that a bucket walk may
// pass over an entry whose stored hash differs without comparing keys.
// Only worth it where comparing keys costs more than comparing two words.
// Not for numbers (comparing them costs no more than comparing hashes) nor
// for records, whose padding bytes take part in the hash.
template <typename K>
struct HashSkipsUnequal {
    static constexpr bool value = false;
};

template <>
struct HashSkipsUnequal<GUID_t> {
    static constexpr bool value = true;
};

// Keys whose hash follows equality, for the members of a Pair.
template <typename K>
struct HashFollowsEquality {
    static constexpr bool value =
        HashSkipsUnequal<K>::value || std::is_integral_v<K> || std::is_enum_v<K> || std::is_pointer_v<K>;
};

template <typename A, typename B>
struct HashSkipsUnequal<Pair<A, B>> {
    static constexpr bool value = HashFollowsEquality<A>::value && HashFollowsEquality<B>::value;
};

// Position in a hash container: {container, current entry (null past the
// end), entry before it}. Equal only when all three fields are.
template <typename Derived, typename Owner, typename Entry>
class HashPosition {
public:
    Owner* m_map;
    Entry* m_entry;
    Entry* m_prev;  // Other names: m_previous

    HashPosition() : m_map(nullptr), m_entry(nullptr), m_prev(nullptr) {}
    HashPosition(Owner* p_map, Entry* p_entry, Entry* p_prev) : m_map(p_map), m_entry(p_entry), m_prev(p_prev) {}

    Derived& operator++()
    {
        if (m_entry != nullptr) {
            m_prev = m_entry;
            m_entry = m_entry->m_next;
        }
        return static_cast<Derived&>(*this);
    }
    Derived operator++(int)
    {
        Derived previous = static_cast<Derived&>(*this);
        ++*this;
        return previous;
    }
    Derived& operator--()
    {
        if (m_prev != nullptr) {
            m_entry = m_prev;
            m_prev = m_prev->m_prev;
        }
        return static_cast<Derived&>(*this);
    }
    Derived operator--(int)
    {
        Derived previous = static_cast<Derived&>(*this);
        --*this;
        return previous;
    }
    bool operator==(const HashPosition& p_other) const
    {
        return m_map == p_other.m_map && m_entry == p_other.m_entry && m_prev == p_other.m_prev;
    }
    bool operator!=(const HashPosition& p_other) const { return !(*this == p_other); }
};

// The table work shared by the hash containers. A Table has the fields
// m_first, m_last (null while fewer than two entries), m_size, m_buckets,
// m_bucketCount and m_allocator, and names its entry type Entry; an entry
// has m_hash, m_prev, m_next (the container's order) and m_bucketNext.
//
// A bucket is a chain of entries through m_bucketNext, in the order they were
// pushed into it; the bucket of a hash is the hash modulo the bucket count,
// its low bits, as the count is always a power of two. The first entry makes
// 8 buckets; an addition that would bring the entries above
// bucketCount * 7 / 10 doubles them first; the buckets go when the last
// entry does.
template <typename Table>
struct HashTableCore {
    typedef typename Table::Entry Entry;

    static uint64_t getBucketIndex(const Table& p_table, uint32_t p_hash)
    {
        return static_cast<uint64_t>(p_hash) & (p_table.m_bucketCount - 1);
    }

    static Entry* getLastEntry(const Table& p_table)
    {
        return p_table.m_last != nullptr ? p_table.m_last : p_table.m_first;
    }

    // First entry of the hash's bucket that p_match accepts, or null.
    template <typename Match>
    static Entry* find(const Table& p_table, uint32_t p_hash, Match p_match)
    {
        if (p_table.m_size == 0) {
            return nullptr;
        }
        Entry* entry = p_table.m_buckets[getBucketIndex(p_table, p_hash)];
        while (entry != nullptr && !p_match(entry)) {
            entry = entry->m_bucketNext;
        }
        return entry;
    }

    // As find; p_slot then holds the link that points at the match, or the
    // bucket's end link when there is none (null when the table is empty).
    template <typename Match>
    static Entry* find(Table& p_table, uint32_t p_hash, Match p_match, Entry**& p_slot)
    {
        if (p_table.m_size == 0) {
            p_slot = nullptr;
            return nullptr;
        }
        Entry** slot = &p_table.m_buckets[getBucketIndex(p_table, p_hash)];
        while (*slot != nullptr) {
            if (p_match(*slot)) {
                p_slot = slot;
                return *slot;
            }
            slot = &(*slot)->m_bucketNext;
        }
        p_slot = slot;
        return nullptr;
    }

    // Makes room for one more entry of the given hash (first buckets or
    // growth) and points p_slot at the end of its bucket. p_slot comes from
    // find: it stays when the buckets do not change. False, with the table
    // as it was, when the allocator gives no memory for the buckets.
    static bool makeRoom(Table& p_table, uint32_t p_hash, Entry**& p_slot)
    {
        if (p_table.m_size == 0) {
            Entry** buckets = allocateBuckets(p_table, 8);
            if (buckets == nullptr) {
                return false;
            }
            p_table.m_buckets = buckets;
            p_table.m_bucketCount = 8;
        } else if (p_table.m_size + 1 > p_table.m_bucketCount * 7 / 10) {
            if (!grow(p_table)) {
                return false;
            }
        } else {
            return true;
        }
        p_slot = &p_table.m_buckets[getBucketIndex(p_table, p_hash)];
        while (*p_slot != nullptr) {
            p_slot = &(*p_slot)->m_bucketNext;
        }
        return true;
    }

    // Null when the allocator gives no memory.
    static Entry** allocateBuckets(Table& p_table, uint64_t p_count)
    {
        void* block = vek_allocateWithAllocator(p_table.m_allocator, p_count * sizeof(Entry*));
        if (block == nullptr) {
            return nullptr;
        }
        std::memset(block, 0, p_count * sizeof(Entry*));
        return static_cast<Entry**>(block);
    }

    static void releaseBuckets(Table& p_table)
    {
        vek_freeWithAllocator(p_table.m_allocator, p_table.m_buckets);
        p_table.m_buckets = nullptr;
        p_table.m_bucketCount = 0;
    }

    // Doubles the buckets and files every entry again by its stored hash.
    // Walking the order backwards and pushing at the front of each bucket
    // leaves every bucket in the order of the entries. False, with the old
    // buckets kept, when the new ones cannot be allocated.
    static bool grow(Table& p_table)
    {
        uint64_t count = p_table.m_bucketCount * 2;
        Entry** buckets = allocateBuckets(p_table, count);
        if (buckets == nullptr) {
            return false;
        }
        vek_freeWithAllocator(p_table.m_allocator, p_table.m_buckets);
        p_table.m_buckets = buckets;
        p_table.m_bucketCount = count;
        for (Entry* entry = getLastEntry(p_table); entry != nullptr; entry = entry->m_prev) {
            Entry** head = &buckets[static_cast<uint64_t>(entry->m_hash) & (count - 1)];
            entry->m_bucketNext = *head;
            *head = entry;
        }
        return true;
    }

    // Puts a new entry at the end of its bucket (p_slot from makeRoom) and
    // counts it; the caller has linked it into the order.
    static void addToBucket(Table& p_table, Entry* p_entry, uint32_t p_hash, Entry** p_slot)
    {
        p_entry->m_hash = p_hash;
        p_entry->m_bucketNext = nullptr;
        *p_slot = p_entry;
        ++p_table.m_size;
    }

    static void linkBack(Table& p_table, Entry* p_entry)
    {
        p_entry->m_next = nullptr;
        if (p_table.m_first == nullptr) {
            p_entry->m_prev = nullptr;
            p_table.m_first = p_entry;
            return;
        }
        Entry* last = getLastEntry(p_table);
        p_entry->m_prev = last;
        last->m_next = p_entry;
        p_table.m_last = p_entry;
    }

    static void linkFront(Table& p_table, Entry* p_entry)
    {
        p_entry->m_prev = nullptr;
        p_entry->m_next = p_table.m_first;
        if (p_table.m_first != nullptr) {
            p_table.m_first->m_prev = p_entry;
            if (p_table.m_last == nullptr) {
                p_table.m_last = p_table.m_first;
            }
        }
        p_table.m_first = p_entry;
    }

    // Links p_entry just before p_position, an entry of the table.
    static void linkBefore(Table& p_table, Entry* p_entry, Entry* p_position)
    {
        if (p_position == p_table.m_first) {
            linkFront(p_table, p_entry);
            return;
        }
        p_entry->m_prev = p_position->m_prev;
        p_entry->m_next = p_position;
        p_position->m_prev->m_next = p_entry;
        p_position->m_prev = p_entry;
    }

    // Takes an entry out of the order and out of its bucket (p_slot is the
    // link pointing at it, or null to look it up) and uncounts it; the
    // buckets go with the last entry. The caller destroys and frees it.
    static void detach(Table& p_table, Entry* p_entry, Entry** p_slot)
    {
        if (p_slot == nullptr) {
            p_slot = &p_table.m_buckets[getBucketIndex(p_table, p_entry->m_hash)];
            while (*p_slot != p_entry) {
                p_slot = &(*p_slot)->m_bucketNext;
            }
        }
        *p_slot = p_entry->m_bucketNext;

        if (p_entry == p_table.m_first) {
            p_table.m_first = p_entry->m_next;
        }
        if (p_entry == p_table.m_last) {
            p_table.m_last = p_entry->m_prev;
        }
        if (p_table.m_first == p_table.m_last) {
            p_table.m_last = nullptr;
        }
        if (p_entry->m_prev != nullptr) {
            p_entry->m_prev->m_next = p_entry->m_next;
        }
        if (p_entry->m_next != nullptr) {
            p_entry->m_next->m_prev = p_entry->m_prev;
        }
        if (--p_table.m_size == 0) {
            releaseBuckets(p_table);
        }
    }

    // Whether p_position names an entry of p_table that can be removed.
    template <typename Position>
    static bool isRemovable(const Table& p_table, const Position& p_position)
    {
        if (p_position.m_map != &p_table) {
            VEK_LOG_WARN("Position belongs to another container, nothing removed");
            return false;
        }
        return p_position.m_entry != nullptr;
    }

    // Destroys (p_destroy) and frees every entry in order, then the buckets.
    template <typename Destroy>
    static void clear(Table& p_table, Destroy p_destroy)
    {
        if (p_table.m_first == nullptr) {
            return;
        }
        Entry* entry = p_table.m_first;
        while (entry != nullptr) {
            Entry* next = entry->m_next;
            p_destroy(entry);
            vek_freeWithAllocator(p_table.m_allocator, entry);
            entry = next;
        }
        releaseBuckets(p_table);
        p_table.m_first = nullptr;
        p_table.m_last = nullptr;
        p_table.m_size = 0;
    }

    // Null when the allocator gives no memory; an empty table then gives up
    // the buckets that makeRoom made for the entry.
    static Entry* allocateEntry(Table& p_table)
    {
        Entry* entry = static_cast<Entry*>(vek_allocateWithAllocator(p_table.m_allocator, sizeof(Entry)));
        if (entry == nullptr && p_table.m_size == 0) {
            releaseBuckets(p_table);
        }
        return entry;
    }

    static void freeEntry(Table& p_table, Entry* p_entry) { vek_freeWithAllocator(p_table.m_allocator, p_entry); }

    // Entries and buckets go back to the allocator that made them, so the
    // allocator changes only while the table is empty.
    static void setAllocator(Table& p_table, Allocator* p_allocator)
    {
        if (p_table.m_size != 0) {
            VEK_LOG_WARN("Cannot change the allocator of a container that holds entries");
            return;
        }
        p_table.m_allocator = p_allocator;
    }

    static void swap(Table& p_table, Table& p_other)
    {
        std::swap(p_table.m_first, p_other.m_first);
        std::swap(p_table.m_last, p_other.m_last);
        std::swap(p_table.m_size, p_other.m_size);
        std::swap(p_table.m_buckets, p_other.m_buckets);
        std::swap(p_table.m_bucketCount, p_other.m_bucketCount);
        std::swap(p_table.m_allocator, p_other.m_allocator);
    }
};

}  // namespace vek

#endif
