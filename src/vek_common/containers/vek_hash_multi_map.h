// Hash map from each distinct key to the array of every value added under it.
#ifndef VEK_COMMON_CONTAINERS_VEK_HASH_MULTI_MAP_H
#define VEK_COMMON_CONTAINERS_VEK_HASH_MULTI_MAP_H

#include "vek_common/base/vek_log.h"
#include "vek_common/base/vek_memory.h"
#include "vek_common/base/vek_ref_counted_data.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/containers/vek_hash.h"
#include "vek_common/containers/vek_object_key_types.h"

#include <new>
#include <type_traits>

namespace vek {

// One entry per distinct key (m_size counts keys), holding the key and an
// Array of its values in the order they were added; the array uses the
// default allocator, the entries and buckets m_allocator. Keys keep the
// order in which they were first added (insertFront puts a new key first);
// a value added under a present key goes to the end of its array and does
// not move the key. m_lastEntry is the entry the latest insertion found or
// made, so a run of insertions under one key neither hashes nor searches.
template <typename K, typename V, typename H = Hash<K>, typename E = EqualTo<K>>
class HashMultiMapBase : public RefCountedData {
public:
    struct HashMultiMapEntry {
        // The links and the hash first: growth and unlinking touch only them.
        HashMultiMapEntry* m_bucketNext;
        HashMultiMapEntry* m_prev;  // Other names: m_previous
        HashMultiMapEntry* m_next;
        uint32_t m_hash;
        K m_key;
        Array<V> m_values;

        explicit HashMultiMapEntry(const K& p_key) : m_key(p_key) {}
    };
    typedef HashMultiMapEntry Entry;

    // Dereferencing gives the entry: its key and its values.
    class iterator : public HashPosition<iterator, HashMultiMapBase, HashMultiMapEntry> {
    public:
        using HashPosition<iterator, HashMultiMapBase, HashMultiMapEntry>::HashPosition;
        HashMultiMapEntry& operator*() const { return *this->m_entry; }
        HashMultiMapEntry* operator->() const { return this->m_entry; }
    };

    class const_iterator : public HashPosition<const_iterator, const HashMultiMapBase, const HashMultiMapEntry> {
    public:
        using HashPosition<const_iterator, const HashMultiMapBase, const HashMultiMapEntry>::HashPosition;
        const_iterator(const iterator& p_position)
            : HashPosition<const_iterator, const HashMultiMapBase, const HashMultiMapEntry>(
                  p_position.m_map, p_position.m_entry, p_position.m_prev)
        {
        }
        const HashMultiMapEntry& operator*() const { return *this->m_entry; }
        const HashMultiMapEntry* operator->() const { return this->m_entry; }
    };

    HashMultiMapBase()
        : m_first(nullptr),
          m_last(nullptr),
          m_size(0),
          m_buckets(nullptr),
          m_bucketCount(0),
          m_lastEntry(nullptr),
          m_allocator(vek_getDefaultAllocator())
    {
    }

    // A copy is a new multi-map filled by copy().
    HashMultiMapBase(const HashMultiMapBase& p_source) : HashMultiMapBase() { copyEntries(p_source); }

    HashMultiMapBase& operator=(const HashMultiMapBase& p_source)
    {
        copyEntries(p_source);
        return *this;
    }

    ~HashMultiMapBase() override { clearEntries(); }

    // Refused (with a warning) while the multi-map holds keys.
    virtual void setAllocator(Allocator* p_allocator) { Core::setAllocator(*this, p_allocator); }

    virtual iterator begin() { return iterator(this, m_first, nullptr); }
    virtual const_iterator begin() const { return const_iterator(this, m_first, nullptr); }
    virtual iterator end() { return endPosition(); }
    virtual const_iterator end() const { return endPosition(); }

    virtual bool_t isEmpty() const { return m_size == 0; }
    // Number of keys. Other names: getSize
    virtual uint64_t count() const { return m_size; }

    // Values of the first / last key; null when empty.
    virtual Array<V>* front() { return m_first != nullptr ? &m_first->m_values : nullptr; }
    virtual const Array<V>* front() const { return m_first != nullptr ? &m_first->m_values : nullptr; }
    virtual Array<V>* back() { return m_first != nullptr ? &Core::getLastEntry(*this)->m_values : nullptr; }
    virtual const Array<V>* back() const
    {
        return m_first != nullptr ? &Core::getLastEntry(*this)->m_values : nullptr;
    }

    // As insert, but a new key goes to the front of the order.
    // Other names: pushFront
    virtual Array<V>* insertFront(const K& p_key, const V& p_value, bool_t* p_existed)
    {
        return addValue(p_key, p_value, p_existed, false);
    }

    // Removes the first key with its values; returns how many it had.
    virtual uint64_t popFront() { return m_first != nullptr ? removeEntry(m_first, nullptr) : 0; }

    // Adds the value at the end of the key's array; a new key goes to the
    // back of the order. Never refuses. p_existed (when not null) tells
    // whether the key was present. Returns the key's array, valid until the
    // key is removed. Other names: pushBack
    virtual Array<V>* insert(const K& p_key, const V& p_value, bool_t* p_existed)
    {
        return addValue(p_key, p_value, p_existed, true);
    }

    // The same, reporting nothing.
    Array<V>* insert(const K& p_key, const V& p_value) { return addValue(p_key, p_value, nullptr, true); }

    virtual uint64_t popBack() { return m_first != nullptr ? removeEntry(Core::getLastEntry(*this), nullptr) : 0; }

    // Removes the position's key with its values and returns how many it
    // had; the position is unusable afterwards. Past the end: 0.
    virtual uint64_t remove(iterator& p_position)
    {
        return Core::isRemovable(*this, p_position) ? removeEntry(p_position.m_entry, nullptr) : 0;
    }

    // Removes the key with its values; returns how many it had (0 absent).
    virtual uint64_t remove(const K& p_key)
    {
        if (m_size == 0) {
            return 0;
        }
        uint32_t hash = H()(p_key);
        HashMultiMapEntry** slot;
        HashMultiMapEntry* entry = Core::find(*this, hash, Match{p_key, hash}, slot);
        return entry != nullptr ? removeEntry(entry, slot) : 0;
    }

    // Removes p_first through p_last, both included, and returns what the
    // removal of p_last returned. A p_last past the end (or not after
    // p_first) removes everything from p_first on and returns 0.
    // Other names: remove (two positions)
    virtual uint64_t removeRange(iterator& p_first, iterator& p_last)
    {
        if (p_first.m_map != this || p_last.m_map != this) {
            VEK_LOG_WARN("Position belongs to another hash multi-map, nothing removed");
            return 0;
        }
        HashMultiMapEntry* entry = p_first.m_entry;
        while (entry != nullptr) {
            HashMultiMapEntry* next = entry->m_next;
            bool isLast = entry == p_last.m_entry;
            uint64_t removed = removeEntry(entry, nullptr);
            if (isLast) {
                return removed;
            }
            entry = next;
        }
        return 0;
    }

    // Exchanges keys, buckets, the last-entry shortcut and allocators;
    // reference counts stay.
    virtual void swap(HashMultiMapBase& p_other)
    {
        Core::swap(*this, p_other);
        std::swap(m_lastEntry, p_other.m_lastEntry);
    }

    // The same keys and values in the same orders; copying a multi-map
    // onto itself leaves it as it is.
    virtual void copy(const HashMultiMapBase& p_source) { copyEntries(p_source); }

    virtual void clear() { clearEntries(); }

    virtual iterator find(const K& p_key)
    {
        HashMultiMapEntry* entry = findEntry(p_key);
        return entry != nullptr ? iterator(this, entry, entry->m_prev) : endPosition();
    }
    virtual const_iterator find(const K& p_key) const
    {
        const HashMultiMapEntry* entry = findEntry(p_key);
        return entry != nullptr ? const_iterator(this, entry, entry->m_prev) : endPosition();
    }

    // Number of values under the key (0 when absent).
    virtual uint64_t count(const K& p_key) const
    {
        const HashMultiMapEntry* entry = findEntry(p_key);
        return entry != nullptr ? entry->m_values.getSize() : 0;
    }

    uint64_t getBucketCount() const { return m_bucketCount; }

    // Read by callers that walk the order directly; changed only by the map.
    HashMultiMapEntry* m_first;  // Other names: m_head
    HashMultiMapEntry* m_last;   // Other names: m_tail
    uint64_t m_size;
    HashMultiMapEntry** m_buckets;
    uint64_t m_bucketCount;
    HashMultiMapEntry* m_lastEntry;
    Allocator* m_allocator;

private:
    typedef HashTableCore<HashMultiMapBase> Core;

    static constexpr bool c_skipUnequal =
        std::is_same_v<H, Hash<K>> && std::is_same_v<E, EqualTo<K>> && HashSkipsUnequal<K>::value;

    struct Match {
        const K& m_key;
        uint32_t m_hash;

        bool operator()(const HashMultiMapEntry* p_entry) const
        {
            if constexpr (c_skipUnequal) {
                if (p_entry->m_hash != m_hash) {
                    return false;
                }
            }
            return E()(p_entry->m_key, m_key);
        }
    };

    iterator endPosition() { return iterator(this, nullptr, Core::getLastEntry(*this)); }
    const_iterator endPosition() const { return const_iterator(this, nullptr, Core::getLastEntry(*this)); }

    HashMultiMapEntry* findEntry(const K& p_key) const
    {
        if (m_size == 0) {
            return nullptr;
        }
        uint32_t hash = H()(p_key);
        return Core::find(*this, hash, Match{p_key, hash});
    }

    Array<V>* addValue(const K& p_key, const V& p_value, bool_t* p_existed, bool p_atBack)
    {
        HashMultiMapEntry* entry = m_lastEntry;
        if (entry == nullptr || !E()(entry->m_key, p_key)) {
            uint32_t hash = H()(p_key);
            HashMultiMapEntry** slot;
            entry = Core::find(*this, hash, Match{p_key, hash}, slot);
            if (entry == nullptr) {
                Core::makeRoom(*this, hash, slot);
                entry = new (Core::allocateEntry(*this)) HashMultiMapEntry(p_key);
                entry->m_values.pushBack(p_value);
                if (p_atBack) {
                    Core::linkBack(*this, entry);
                } else {
                    Core::linkFront(*this, entry);
                }
                Core::addToBucket(*this, entry, hash, slot);
                m_lastEntry = entry;
                if (p_existed != nullptr) {
                    *p_existed = 0;
                }
                return &entry->m_values;
            }
            m_lastEntry = entry;
        }
        entry->m_values.pushBack(p_value);
        if (p_existed != nullptr) {
            *p_existed = 1;
        }
        return &entry->m_values;
    }

    // p_slot: the bucket link pointing at the entry, or null to look it up.
    uint64_t removeEntry(HashMultiMapEntry* p_entry, HashMultiMapEntry** p_slot)
    {
        uint64_t count = p_entry->m_values.getSize();
        if (m_lastEntry == p_entry) {
            m_lastEntry = nullptr;
        }
        Core::detach(*this, p_entry, p_slot);
        p_entry->~HashMultiMapEntry();
        Core::freeEntry(*this, p_entry);
        return count;
    }

    void clearEntries()
    {
        Core::clear(*this, [](HashMultiMapEntry* p_entry) { p_entry->~HashMultiMapEntry(); });
        m_lastEntry = nullptr;
    }

    void copyEntries(const HashMultiMapBase& p_source)
    {
        if (&p_source == this) {
            return;
        }
        clearEntries();
        for (const HashMultiMapEntry* entry = p_source.m_first; entry != nullptr; entry = entry->m_next) {
            const Array<V>& values = entry->m_values;
            for (size_t i = 0; i < values.m_size; ++i) {
                addValue(entry->m_key, values.m_data[i], nullptr, true);
            }
        }
    }
};

template <typename K, typename V>
class HashMultiMap final : public HashMultiMapBase<K, V, Hash<K>, EqualTo<K>> {
public:
    HashMultiMap() {}
    HashMultiMap(const HashMultiMap& p_source) : HashMultiMapBase<K, V, Hash<K>, EqualTo<K>>(p_source) {}
    HashMultiMap& operator=(const HashMultiMap& p_source)
    {
        HashMultiMapBase<K, V, Hash<K>, EqualTo<K>>::operator=(p_source);
        return *this;
    }
    ~HashMultiMap() override {}
};

// Instances compiled once, in the library (see vek_array.h); those with
// String or WrappedString keys are declared beside those classes.
#define VEK_DECLARE_HASH_MULTI_MAP_INSTANCE(K, V)                        \
    extern template class HashMultiMapBase<K, V, Hash<K>, EqualTo<K>>; \
    extern template class HashMultiMap<K, V>;
#define VEK_DECLARE_OBJECT_HASH_MULTI_MAP_INSTANCE(K) VEK_DECLARE_HASH_MULTI_MAP_INSTANCE(K, IObject*)
VEK_OBJECT_MULTI_MAP_KEY_TYPES(VEK_DECLARE_OBJECT_HASH_MULTI_MAP_INSTANCE)

}  // namespace vek

#endif
