// Hash map of unique keys that keeps the order in which entries were placed.
#ifndef VEK_COMMON_CONTAINERS_VEK_HASH_MAP_H
#define VEK_COMMON_CONTAINERS_VEK_HASH_MAP_H

#include "vek_common/base/vek_log.h"
#include "vek_common/base/vek_memory.h"
#include "vek_common/base/vek_ref_counted_data.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_hash.h"
#include "vek_common/containers/vek_object_key_types.h"

#include <new>
#include <type_traits>

namespace vek {

// Every entry is one block from m_allocator holding copies of the key and
// the value. Entries are chained in their bucket and linked in one ordered
// list (m_first, m_last), which iteration, front() and back() follow.
// Adding a present key changes nothing and reports the stored value; no
// operation replaces a value. Entries never move until they are removed.
// The bucket chains run through the entries (m_bucketNext), so a bucket
// costs one pointer and no list object of its own.
template <typename K, typename V, typename H = Hash<K>, typename E = EqualTo<K>>
class HashMapBase : public RefCountedData {
public:
    struct HashMapEntry {
        // The links and the hash first: growth and unlinking touch only them.
        HashMapEntry* m_bucketNext;
        HashMapEntry* m_prev;  // Other names: m_previous
        HashMapEntry* m_next;
        uint32_t m_hash;
        K m_first;   // Other names: m_key
        V m_second;  // Other names: m_value

        HashMapEntry(const K& p_key, const V& p_value) : m_first(p_key), m_second(p_value) {}
    };
    typedef HashMapEntry Entry;

    class iterator : public HashPosition<iterator, HashMapBase, HashMapEntry> {
    public:
        using HashPosition<iterator, HashMapBase, HashMapEntry>::HashPosition;
        HashMapEntry& operator*() const { return *this->m_entry; }
        HashMapEntry* operator->() const { return this->m_entry; }
    };

    class const_iterator : public HashPosition<const_iterator, const HashMapBase, const HashMapEntry> {
    public:
        using HashPosition<const_iterator, const HashMapBase, const HashMapEntry>::HashPosition;
        const_iterator(const iterator& p_position)
            : HashPosition<const_iterator, const HashMapBase, const HashMapEntry>(p_position.m_map, p_position.m_entry,
                                                                                  p_position.m_prev)
        {
        }
        const HashMapEntry& operator*() const { return *this->m_entry; }
        const HashMapEntry* operator->() const { return this->m_entry; }
    };

    HashMapBase()
        : m_first(nullptr),
          m_last(nullptr),
          m_size(0),
          m_buckets(nullptr),
          m_bucketCount(0),
          m_allocator(vek_getDefaultAllocator())
    {
    }

    // A copy is a new map filled by copy().
    HashMapBase(const HashMapBase& p_source) : HashMapBase() { copyEntries(p_source); }

    HashMapBase& operator=(const HashMapBase& p_source)
    {
        copyEntries(p_source);
        return *this;
    }

    ~HashMapBase() override { clearEntries(); }

    // Refused (with a warning) while the map holds entries.
    virtual void setAllocator(Allocator* p_allocator) { Core::setAllocator(*this, p_allocator); }

    virtual iterator begin() { return iterator(this, m_first, nullptr); }
    virtual const_iterator begin() const { return const_iterator(this, m_first, nullptr); }
    virtual iterator end() { return endPosition(); }
    virtual const_iterator end() const { return endPosition(); }

    virtual bool_t isEmpty() const { return m_size == 0; }
    // Other names: count
    virtual uint64_t getSize() const { return m_size; }

    // Value of the first / last entry; on an empty map a default value that
    // belongs to the accessor (writing to it changes no map).
    virtual V& front()
    {
        if (m_first != nullptr) {
            return m_first->m_second;
        }
        static V s_default{};
        return s_default;
    }
    virtual const V& front() const
    {
        if (m_first != nullptr) {
            return m_first->m_second;
        }
        static const V s_default{};
        return s_default;
    }
    virtual V& back()
    {
        if (m_first != nullptr) {
            return Core::getLastEntry(*this)->m_second;
        }
        static V s_default{};
        return s_default;
    }
    virtual const V& back() const
    {
        if (m_first != nullptr) {
            return Core::getLastEntry(*this)->m_second;
        }
        static const V s_default{};
        return s_default;
    }

    // The adding operations return 1 when the key was new. A present key
    // gives 0, keeps its value and its place, and its value's address goes
    // to p_existing when that is not null. An allocator that gives no memory
    // (only one set by setAllocator can) also gives 0, with the map as it
    // was and p_existing untouched.
    // Other names: pushFront
    virtual bool_t insertFront(const K& p_key, const V& p_value, V** p_existing = nullptr)
    {
        return addEntry(p_key, p_value, p_existing, kFront, nullptr);
    }

    virtual void popFront()
    {
        if (m_first != nullptr) {
            removeEntry(m_first, nullptr);
        }
    }

    // Appends at the back of the order.
    virtual bool_t insert(const K& p_key, const V& p_value, V** p_existing = nullptr)
    {
        return addEntry(p_key, p_value, p_existing, kBack, nullptr);
    }

    // Adds just before the position's entry, or just after it when p_after
    // is set; a position past the end appends.
    virtual bool_t insertAtPosition(const K& p_key, const iterator& p_position, bool_t p_after, const V& p_value,
                                    V** p_existing = nullptr)
    {
        if (p_position.m_map != this) {
            VEK_LOG_WARN("Position belongs to another hash map, nothing inserted");
            return 0;
        }
        HashMapEntry* before = p_position.m_entry;
        if (p_after && before != nullptr) {
            before = before->m_next;
        }
        if (before == nullptr) {
            return addEntry(p_key, p_value, p_existing, kBack, nullptr);
        }
        return addEntry(p_key, p_value, p_existing, kBefore, before);
    }

    virtual void popBack()
    {
        if (m_first != nullptr) {
            removeEntry(Core::getLastEntry(*this), nullptr);
        }
    }

    // Removes the position's entry; the position is unusable afterwards. A
    // position past the end removes nothing.
    virtual void remove(iterator& p_position)
    {
        if (Core::isRemovable(*this, p_position)) {
            removeEntry(p_position.m_entry, nullptr);
        }
    }

    virtual bool_t remove(const K& p_key)
    {
        if (m_size == 0) {
            return 0;
        }
        uint32_t hash = H()(p_key);
        HashMapEntry** slot;
        HashMapEntry* entry = Core::find(*this, hash, Match{p_key, hash}, slot);
        if (entry == nullptr) {
            return 0;
        }
        removeEntry(entry, slot);
        return 1;
    }

    // Removes p_first through p_last, both included; 1 when the entry at
    // p_last was removed. A p_last past the end (or not after p_first)
    // removes everything from p_first on and gives 0.
    // Other names: removeRange
    virtual bool_t remove(iterator& p_first, iterator& p_last)
    {
        if (p_first.m_map != this || p_last.m_map != this) {
            VEK_LOG_WARN("Position belongs to another hash map, nothing removed");
            return 0;
        }
        HashMapEntry* entry = p_first.m_entry;
        while (entry != nullptr) {
            HashMapEntry* next = entry->m_next;
            bool isLast = entry == p_last.m_entry;
            removeEntry(entry, nullptr);
            if (isLast) {
                return 1;
            }
            entry = next;
        }
        return 0;
    }

    // Exchanges entries, buckets and allocators; reference counts stay.
    virtual void swap(HashMapBase& p_other) { Core::swap(*this, p_other); }

    // This map becomes an ordered copy of p_source (its own allocator and
    // buckets). Copying a map onto itself leaves it as it is.
    virtual void copy(const HashMapBase& p_source) { copyEntries(p_source); }

    virtual void clear() { clearEntries(); }

    virtual iterator find(const K& p_key)
    {
        HashMapEntry* entry = findEntry(p_key);
        return entry != nullptr ? iterator(this, entry, entry->m_prev) : endPosition();
    }
    virtual const_iterator find(const K& p_key) const
    {
        const HashMapEntry* entry = findEntry(p_key);
        return entry != nullptr ? const_iterator(this, entry, entry->m_prev) : endPosition();
    }

    virtual bool_t contains(const K& p_key) const { return findEntry(p_key) != nullptr; }

    uint64_t getBucketCount() const { return m_bucketCount; }

    // Read by callers that walk the order directly; changed only by the map.
    HashMapEntry* m_first;  // Other names: m_head
    HashMapEntry* m_last;   // Other names: m_tail
    uint64_t m_size;
    HashMapEntry** m_buckets;
    uint64_t m_bucketCount;
    Allocator* m_allocator;

private:
    typedef HashTableCore<HashMapBase> Core;

    enum Placement { kBack, kFront, kBefore };

    // Stored hashes are compared first where equal keys always hash alike.
    static constexpr bool c_skipUnequal =
        std::is_same_v<H, Hash<K>> && std::is_same_v<E, EqualTo<K>> && HashSkipsUnequal<K>::value;

    struct Match {
        const K& m_key;
        uint32_t m_hash;

        bool operator()(const HashMapEntry* p_entry) const
        {
            if constexpr (c_skipUnequal) {
                if (p_entry->m_hash != m_hash) {
                    return false;
                }
            }
            return E()(p_entry->m_first, m_key);
        }
    };

    iterator endPosition() { return iterator(this, nullptr, Core::getLastEntry(*this)); }
    const_iterator endPosition() const { return const_iterator(this, nullptr, Core::getLastEntry(*this)); }

    HashMapEntry* findEntry(const K& p_key) const
    {
        if (m_size == 0) {
            return nullptr;
        }
        uint32_t hash = H()(p_key);
        return Core::find(*this, hash, Match{p_key, hash});
    }

    bool_t addEntry(const K& p_key, const V& p_value, V** p_existing, Placement p_placement, HashMapEntry* p_before)
    {
        uint32_t hash = H()(p_key);
        HashMapEntry** slot;
        HashMapEntry* present = Core::find(*this, hash, Match{p_key, hash}, slot);
        if (present != nullptr) {
            if (p_existing != nullptr) {
                *p_existing = &present->m_second;
            }
            return 0;
        }
        if (!Core::makeRoom(*this, hash, slot)) {
            return 0;
        }
        void* memory = Core::allocateEntry(*this);
        if (memory == nullptr) {
            return 0;
        }
        HashMapEntry* entry = new (memory) HashMapEntry(p_key, p_value);
        if (p_placement == kBack) {
            Core::linkBack(*this, entry);
        } else if (p_placement == kFront) {
            Core::linkFront(*this, entry);
        } else {
            Core::linkBefore(*this, entry, p_before);
        }
        Core::addToBucket(*this, entry, hash, slot);
        return 1;
    }

    // p_slot: the bucket link pointing at the entry, or null to look it up.
    void removeEntry(HashMapEntry* p_entry, HashMapEntry** p_slot)
    {
        Core::detach(*this, p_entry, p_slot);
        p_entry->~HashMapEntry();
        Core::freeEntry(*this, p_entry);
    }

    void clearEntries()
    {
        Core::clear(*this, [](HashMapEntry* p_entry) { p_entry->~HashMapEntry(); });
    }

    void copyEntries(const HashMapBase& p_source)
    {
        if (&p_source == this) {
            return;
        }
        clearEntries();
        for (const HashMapEntry* entry = p_source.m_first; entry != nullptr; entry = entry->m_next) {
            addEntry(entry->m_first, entry->m_second, nullptr, kBack, nullptr);
        }
    }
};

template <typename K, typename V>
class HashMap final : public HashMapBase<K, V, Hash<K>, EqualTo<K>> {
public:
    HashMap() {}
    HashMap(const HashMap& p_source) : HashMapBase<K, V, Hash<K>, EqualTo<K>>(p_source) {}
    HashMap& operator=(const HashMap& p_source)
    {
        HashMapBase<K, V, Hash<K>, EqualTo<K>>::operator=(p_source);
        return *this;
    }
    ~HashMap() override {}
};

// Instances compiled once, in the library (see vek_array.h); those with
// String keys or values are declared in vek_string.h, those with
// WrappedString keys in vek_wrapped_string.h.
#define VEK_HASH_MAP_INSTANCES(X) X(GUID_t, GUID_t)
#define VEK_DECLARE_HASH_MAP_INSTANCE(K, V) \
    extern template class HashMapBase<K, V, Hash<K>, EqualTo<K>>; \
    extern template class HashMap<K, V>;
VEK_HASH_MAP_INSTANCES(VEK_DECLARE_HASH_MAP_INSTANCE)

#define VEK_DECLARE_OBJECT_HASH_MAP_INSTANCE(K) VEK_DECLARE_HASH_MAP_INSTANCE(K, IObject*)
VEK_OBJECT_MAP_KEY_TYPES(VEK_DECLARE_OBJECT_HASH_MAP_INSTANCE)

}  // namespace vek

#endif
