// Hash map from each distinct key to the set of distinct values added under it.
#ifndef VEK_COMMON_CONTAINERS_VEK_HASH_MULTI_SET_H
#define VEK_COMMON_CONTAINERS_VEK_HASH_MULTI_SET_H

#include "vek_common/base/vek_log.h"
#include "vek_common/base/vek_memory.h"
#include "vek_common/base/vek_ref_counted_data.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_hash.h"
#include "vek_common/containers/vek_hash_set.h"

#include <new>
#include <type_traits>

namespace vek {

// One entry per distinct key (m_size counts keys), holding the key and a
// HashSet of its values in the order they were first added; the set uses
// the default allocator, the entries and buckets m_allocator. A key is made
// together with its first value; keys keep the order in which they were
// made (insertFront puts a new key first). m_lastEntry is the entry the
// latest insertion found or made, so a run of insertions under one key
// neither hashes nor searches.
template <typename K, typename V, typename H = Hash<K>, typename E = EqualTo<K>>
class HashMultiSetBase : public RefCountedData {
public:
    struct HashMultiSetEntry {
        // The links and the hash first: growth and unlinking touch only them.
        HashMultiSetEntry* m_bucketNext;
        HashMultiSetEntry* m_prev;
        HashMultiSetEntry* m_next;
        uint32_t m_hash;
        K m_key;
        HashSet<V> m_values;

        explicit HashMultiSetEntry(const K& p_key) : m_key(p_key) {}
    };
    typedef HashMultiSetEntry Entry;

    // Dereferencing gives the entry: its key and its values.
    class iterator : public HashPosition<iterator, HashMultiSetBase, HashMultiSetEntry> {
    public:
        using HashPosition<iterator, HashMultiSetBase, HashMultiSetEntry>::HashPosition;
        HashMultiSetEntry& operator*() const { return *this->m_entry; }
        HashMultiSetEntry* operator->() const { return this->m_entry; }
    };

    class const_iterator : public HashPosition<const_iterator, const HashMultiSetBase, const HashMultiSetEntry> {
    public:
        using HashPosition<const_iterator, const HashMultiSetBase, const HashMultiSetEntry>::HashPosition;
        const_iterator(const iterator& p_position)
            : HashPosition<const_iterator, const HashMultiSetBase, const HashMultiSetEntry>(
                  p_position.m_map, p_position.m_entry, p_position.m_prev)
        {
        }
        const HashMultiSetEntry& operator*() const { return *this->m_entry; }
        const HashMultiSetEntry* operator->() const { return this->m_entry; }
    };

    HashMultiSetBase()
        : m_first(nullptr),
          m_last(nullptr),
          m_size(0),
          m_buckets(nullptr),
          m_bucketCount(0),
          m_lastEntry(nullptr),
          m_allocator(vek_getDefaultAllocator())
    {
    }

    // A copy is a new multi-set filled by copy().
    HashMultiSetBase(const HashMultiSetBase& p_source) : HashMultiSetBase() { copyEntries(p_source); }

    HashMultiSetBase& operator=(const HashMultiSetBase& p_source)
    {
        copyEntries(p_source);
        return *this;
    }

    ~HashMultiSetBase() override { clearEntries(); }

    // Refused (with a warning) while the multi-set holds keys.
    virtual void setAllocator(Allocator* p_allocator) { Core::setAllocator(*this, p_allocator); }

    virtual iterator begin() { return iterator(this, m_first, nullptr); }
    virtual const_iterator begin() const { return const_iterator(this, m_first, nullptr); }
    virtual iterator end() { return endPosition(); }
    virtual const_iterator end() const { return endPosition(); }

    virtual bool_t isEmpty() const { return m_size == 0; }
    // Number of keys.
    virtual uint64_t getSize() const { return m_size; }

    // Values of the first / last key; null when empty.
    virtual HashSet<V>* front() { return m_first != nullptr ? &m_first->m_values : nullptr; }
    virtual const HashSet<V>* front() const { return m_first != nullptr ? &m_first->m_values : nullptr; }
    virtual HashSet<V>* back() { return m_first != nullptr ? &Core::getLastEntry(*this)->m_values : nullptr; }
    virtual const HashSet<V>* back() const
    {
        return m_first != nullptr ? &Core::getLastEntry(*this)->m_values : nullptr;
    }

    // As insert, but a new key goes to the front of the order.
    virtual HashSet<V>* insertFront(const K& p_key, const V& p_value, bool_t* p_existed)
    {
        return addValue(p_key, p_value, p_existed, false);
    }

    // Removes the first key with its values.
    virtual void popFront()
    {
        if (m_first != nullptr) {
            removeEntry(m_first, nullptr);
        }
    }

    // Adds the value to the key's set (a value already there stays once); a
    // new key goes to the back of the order. p_existed (when not null) tells
    // whether the key was present, not whether the value was new. Returns
    // the key's set, valid until the key is removed.
    virtual HashSet<V>* insert(const K& p_key, const V& p_value, bool_t* p_existed)
    {
        return addValue(p_key, p_value, p_existed, true);
    }

    virtual void popBack()
    {
        if (m_first != nullptr) {
            removeEntry(Core::getLastEntry(*this), nullptr);
        }
    }

    // Removes the position's key with its values; the position is unusable
    // afterwards. A position past the end removes nothing.
    virtual void remove(iterator& p_position)
    {
        if (Core::isRemovable(*this, p_position)) {
            removeEntry(p_position.m_entry, nullptr);
        }
    }

    // Removes the key with its values; returns how many it had (0 absent).
    virtual uint64_t remove(const K& p_key)
    {
        if (m_size == 0) {
            return 0;
        }
        uint32_t hash = H()(p_key);
        HashMultiSetEntry** slot;
        HashMultiSetEntry* entry = Core::find(*this, hash, Match{p_key, hash}, slot);
        return entry != nullptr ? removeEntry(entry, slot) : 0;
    }

    // Removes p_first through p_last, both included. A p_last past the end
    // (or not after p_first) removes everything from p_first on.
    virtual void remove(iterator p_first, iterator p_last)
    {
        if (p_first.m_map != this || p_last.m_map != this) {
            VEK_LOG_WARN("Position belongs to another hash multi-set, nothing removed");
            return;
        }
        HashMultiSetEntry* entry = p_first.m_entry;
        while (entry != nullptr) {
            HashMultiSetEntry* next = entry->m_next;
            bool isLast = entry == p_last.m_entry;
            removeEntry(entry, nullptr);
            if (isLast) {
                break;
            }
            entry = next;
        }
    }

    // Exchanges keys, buckets, the last-entry shortcut and allocators;
    // reference counts stay.
    virtual void swap(HashMultiSetBase& p_other)
    {
        Core::swap(*this, p_other);
        std::swap(m_lastEntry, p_other.m_lastEntry);
    }

    // The same keys and values in the same orders; copying a multi-set
    // onto itself leaves it as it is.
    virtual void copy(const HashMultiSetBase& p_source) { copyEntries(p_source); }

    virtual void clear() { clearEntries(); }

    virtual iterator find(const K& p_key)
    {
        HashMultiSetEntry* entry = findEntry(p_key);
        return entry != nullptr ? iterator(this, entry, entry->m_prev) : endPosition();
    }
    virtual const_iterator find(const K& p_key) const
    {
        const HashMultiSetEntry* entry = findEntry(p_key);
        return entry != nullptr ? const_iterator(this, entry, entry->m_prev) : endPosition();
    }

    // Number of values under the key (0 when absent).
    virtual uint64_t count(const K& p_key) const
    {
        const HashMultiSetEntry* entry = findEntry(p_key);
        return entry != nullptr ? entry->m_values.m_size : 0;
    }

    uint64_t getBucketCount() const { return m_bucketCount; }

    // Read by callers that walk the order directly; changed only by the set.
    HashMultiSetEntry* m_first;
    HashMultiSetEntry* m_last;
    uint64_t m_size;
    HashMultiSetEntry** m_buckets;
    uint64_t m_bucketCount;
    HashMultiSetEntry* m_lastEntry;
    Allocator* m_allocator;

private:
    typedef HashTableCore<HashMultiSetBase> Core;

    static constexpr bool c_skipUnequal =
        std::is_same_v<H, Hash<K>> && std::is_same_v<E, EqualTo<K>> && HashSkipsUnequal<K>::value;

    struct Match {
        const K& m_key;
        uint32_t m_hash;

        bool operator()(const HashMultiSetEntry* p_entry) const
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

    HashMultiSetEntry* findEntry(const K& p_key) const
    {
        if (m_size == 0) {
            return nullptr;
        }
        uint32_t hash = H()(p_key);
        return Core::find(*this, hash, Match{p_key, hash});
    }

    HashSet<V>* addValue(const K& p_key, const V& p_value, bool_t* p_existed, bool p_atBack)
    {
        HashMultiSetEntry* entry = m_lastEntry;
        if (entry == nullptr || !E()(entry->m_key, p_key)) {
            uint32_t hash = H()(p_key);
            HashMultiSetEntry** slot;
            entry = Core::find(*this, hash, Match{p_key, hash}, slot);
            if (entry == nullptr) {
                Core::makeRoom(*this, hash, slot);
                entry = new (Core::allocateEntry(*this)) HashMultiSetEntry(p_key);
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
    uint64_t removeEntry(HashMultiSetEntry* p_entry, HashMultiSetEntry** p_slot)
    {
        uint64_t count = p_entry->m_values.m_size;
        if (m_lastEntry == p_entry) {
            m_lastEntry = nullptr;
        }
        Core::detach(*this, p_entry, p_slot);
        p_entry->~HashMultiSetEntry();
        Core::freeEntry(*this, p_entry);
        return count;
    }

    void clearEntries()
    {
        Core::clear(*this, [](HashMultiSetEntry* p_entry) { p_entry->~HashMultiSetEntry(); });
        m_lastEntry = nullptr;
    }

    void copyEntries(const HashMultiSetBase& p_source)
    {
        if (&p_source == this) {
            return;
        }
        clearEntries();
        for (const HashMultiSetEntry* entry = p_source.m_first; entry != nullptr; entry = entry->m_next) {
            for (auto* value = entry->m_values.m_first; value != nullptr; value = value->m_next) {
                addValue(entry->m_key, value->m_key, nullptr, true);
            }
        }
    }
};

template <typename K, typename V>
class HashMultiSet final : public HashMultiSetBase<K, V, Hash<K>, EqualTo<K>> {
public:
    HashMultiSet() {}
    HashMultiSet(const HashMultiSet& p_source) : HashMultiSetBase<K, V, Hash<K>, EqualTo<K>>(p_source) {}
    HashMultiSet& operator=(const HashMultiSet& p_source)
    {
        HashMultiSetBase<K, V, Hash<K>, EqualTo<K>>::operator=(p_source);
        return *this;
    }
    ~HashMultiSet() override {}
};

}  // namespace vek

#endif
