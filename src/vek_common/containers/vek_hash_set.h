// Hash set of unique keys that keeps the order in which keys were placed.
#ifndef VEK_COMMON_CONTAINERS_VEK_HASH_SET_H
#define VEK_COMMON_CONTAINERS_VEK_HASH_SET_H

#include "vek_common/base/vek_log.h"
#include "vek_common/base/vek_memory.h"
#include "vek_common/base/vek_ref_counted_data.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_hash.h"

#include <new>
#include <type_traits>

namespace vek {

// The key-only sibling of HashMapBase: one block per key from m_allocator,
// chained in its bucket and linked in one ordered list (m_first, m_last).
// Adding a present key changes nothing and reports the stored key.
template <typename T, typename H = Hash<T>, typename E = EqualTo<T>>
class HashSetBase : public RefCountedData {
public:
    struct HashSetEntry {
        // The links and the hash first: growth and unlinking touch only them.
        HashSetEntry* m_bucketNext;
        HashSetEntry* m_prev;
        HashSetEntry* m_next;
        uint32_t m_hash;
        T m_key;

        explicit HashSetEntry(const T& p_key) : m_key(p_key) {}
    };
    typedef HashSetEntry Entry;

    // Dereferencing gives the key.
    class iterator : public HashPosition<iterator, HashSetBase, HashSetEntry> {
    public:
        using HashPosition<iterator, HashSetBase, HashSetEntry>::HashPosition;
        T& operator*() const { return this->m_entry->m_key; }
        T* operator->() const { return &this->m_entry->m_key; }
    };

    class const_iterator : public HashPosition<const_iterator, const HashSetBase, const HashSetEntry> {
    public:
        using HashPosition<const_iterator, const HashSetBase, const HashSetEntry>::HashPosition;
        const_iterator(const iterator& p_position)
            : HashPosition<const_iterator, const HashSetBase, const HashSetEntry>(p_position.m_map, p_position.m_entry,
                                                                                  p_position.m_prev)
        {
        }
        const T& operator*() const { return this->m_entry->m_key; }
        const T* operator->() const { return &this->m_entry->m_key; }
    };

    HashSetBase()
        : m_first(nullptr),
          m_last(nullptr),
          m_size(0),
          m_buckets(nullptr),
          m_bucketCount(0),
          m_allocator(vek_getDefaultAllocator())
    {
    }

    // A copy is a new set filled by copy().
    HashSetBase(const HashSetBase& p_source) : HashSetBase() { copyEntries(p_source); }

    HashSetBase& operator=(const HashSetBase& p_source)
    {
        copyEntries(p_source);
        return *this;
    }

    ~HashSetBase() override { clearEntries(); }

    // Refused (with a warning) while the set holds keys.
    virtual void setAllocator(Allocator* p_allocator) { Core::setAllocator(*this, p_allocator); }

    virtual iterator begin() { return iterator(this, m_first, nullptr); }
    virtual const_iterator begin() const { return const_iterator(this, m_first, nullptr); }
    virtual iterator end() { return endPosition(); }
    virtual const_iterator end() const { return endPosition(); }

    virtual bool_t isEmpty() const { return m_size == 0; }
    virtual uint64_t getSize() const { return m_size; }

    // First / last key; on an empty set a default value that belongs to the
    // accessor (writing to it changes no set).
    virtual T& front()
    {
        if (m_first != nullptr) {
            return m_first->m_key;
        }
        static T s_default{};
        return s_default;
    }
    virtual const T& front() const
    {
        if (m_first != nullptr) {
            return m_first->m_key;
        }
        static const T s_default{};
        return s_default;
    }
    virtual T& back()
    {
        if (m_first != nullptr) {
            return Core::getLastEntry(*this)->m_key;
        }
        static T s_default{};
        return s_default;
    }
    virtual const T& back() const
    {
        if (m_first != nullptr) {
            return Core::getLastEntry(*this)->m_key;
        }
        static const T s_default{};
        return s_default;
    }

    // The adding operations return 1 when the key was new. A present key
    // gives 0 and keeps its place; the stored key's address goes to
    // p_existing when that is not null. An allocator that gives no memory
    // (only one set by setAllocator can) also gives 0, with the set as it
    // was and p_existing untouched.
    virtual bool_t pushFront(const T& p_key, T** p_existing = nullptr) { return addEntry(p_key, p_existing, false); }

    virtual void popFront()
    {
        if (m_first != nullptr) {
            removeEntry(m_first, nullptr);
        }
    }

    virtual bool_t pushBack(const T& p_key, T** p_existing = nullptr) { return addEntry(p_key, p_existing, true); }

    virtual void popBack()
    {
        if (m_first != nullptr) {
            removeEntry(Core::getLastEntry(*this), nullptr);
        }
    }

    // Removes the position's key; the position is unusable afterwards. A
    // position past the end removes nothing.
    virtual void remove(iterator& p_position)
    {
        if (Core::isRemovable(*this, p_position)) {
            removeEntry(p_position.m_entry, nullptr);
        }
    }

    virtual bool_t remove(const T& p_key)
    {
        if (m_size == 0) {
            return 0;
        }
        uint32_t hash = H()(p_key);
        HashSetEntry** slot;
        HashSetEntry* entry = Core::find(*this, hash, Match{p_key, hash}, slot);
        if (entry == nullptr) {
            return 0;
        }
        removeEntry(entry, slot);
        return 1;
    }

    // Removes p_first through p_last, both included. A p_last past the end
    // (or not after p_first) removes everything from p_first on.
    virtual void remove(iterator& p_first, iterator& p_last)
    {
        if (p_first.m_map != this || p_last.m_map != this) {
            VEK_LOG_WARN("Position belongs to another hash set, nothing removed");
            return;
        }
        HashSetEntry* entry = p_first.m_entry;
        while (entry != nullptr) {
            HashSetEntry* next = entry->m_next;
            bool isLast = entry == p_last.m_entry;
            removeEntry(entry, nullptr);
            if (isLast) {
                break;
            }
            entry = next;
        }
    }

    // Exchanges keys, buckets and allocators; reference counts stay.
    virtual void swap(HashSetBase& p_other) { Core::swap(*this, p_other); }

    // This set becomes an ordered copy of p_source (its own allocator and
    // buckets). Copying a set onto itself leaves it as it is.
    virtual void copy(const HashSetBase& p_source) { copyEntries(p_source); }

    virtual void clear() { clearEntries(); }

    virtual iterator find(const T& p_key)
    {
        HashSetEntry* entry = findEntry(p_key);
        return entry != nullptr ? iterator(this, entry, entry->m_prev) : endPosition();
    }

    virtual bool_t contains(const T& p_key) const { return findEntry(p_key) != nullptr; }

    virtual const_iterator find(const T& p_key) const
    {
        const HashSetEntry* entry = findEntry(p_key);
        return entry != nullptr ? const_iterator(this, entry, entry->m_prev) : endPosition();
    }

    virtual bool_t exists(const T& p_key) const { return findEntry(p_key) != nullptr; }

    uint64_t getBucketCount() const { return m_bucketCount; }

    // Read by callers that walk the order directly; changed only by the set.
    HashSetEntry* m_first;
    HashSetEntry* m_last;
    uint64_t m_size;
    HashSetEntry** m_buckets;
    uint64_t m_bucketCount;
    Allocator* m_allocator;

private:
    typedef HashTableCore<HashSetBase> Core;

    static constexpr bool c_skipUnequal =
        std::is_same_v<H, Hash<T>> && std::is_same_v<E, EqualTo<T>> && HashSkipsUnequal<T>::value;

    struct Match {
        const T& m_key;
        uint32_t m_hash;

        bool operator()(const HashSetEntry* p_entry) const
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

    HashSetEntry* findEntry(const T& p_key) const
    {
        if (m_size == 0) {
            return nullptr;
        }
        uint32_t hash = H()(p_key);
        return Core::find(*this, hash, Match{p_key, hash});
    }

    bool_t addEntry(const T& p_key, T** p_existing, bool p_atBack)
    {
        uint32_t hash = H()(p_key);
        HashSetEntry** slot;
        HashSetEntry* present = Core::find(*this, hash, Match{p_key, hash}, slot);
        if (present != nullptr) {
            if (p_existing != nullptr) {
                *p_existing = &present->m_key;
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
        HashSetEntry* entry = new (memory) HashSetEntry(p_key);
        if (p_atBack) {
            Core::linkBack(*this, entry);
        } else {
            Core::linkFront(*this, entry);
        }
        Core::addToBucket(*this, entry, hash, slot);
        return 1;
    }

    // p_slot: the bucket link pointing at the entry, or null to look it up.
    void removeEntry(HashSetEntry* p_entry, HashSetEntry** p_slot)
    {
        Core::detach(*this, p_entry, p_slot);
        p_entry->~HashSetEntry();
        Core::freeEntry(*this, p_entry);
    }

    void clearEntries()
    {
        Core::clear(*this, [](HashSetEntry* p_entry) { p_entry->~HashSetEntry(); });
    }

    void copyEntries(const HashSetBase& p_source)
    {
        if (&p_source == this) {
            return;
        }
        clearEntries();
        for (const HashSetEntry* entry = p_source.m_first; entry != nullptr; entry = entry->m_next) {
            addEntry(entry->m_key, nullptr, true);
        }
    }
};

template <typename T>
class HashSet final : public HashSetBase<T, Hash<T>, EqualTo<T>> {
public:
    HashSet() {}
    HashSet(const HashSet& p_source) : HashSetBase<T, Hash<T>, EqualTo<T>>(p_source) {}
    HashSet& operator=(const HashSet& p_source)
    {
        HashSetBase<T, Hash<T>, EqualTo<T>>::operator=(p_source);
        return *this;
    }
    ~HashSet() override {}
};

// Instances compiled once, in the library (see vek_array.h).
#define VEK_HASH_SET_INSTANCES(X) X(GUID_t)
#define VEK_DECLARE_HASH_SET_INSTANCE(T) \
    extern template class HashSetBase<T, Hash<T>, EqualTo<T>>; \
    extern template class HashSet<T>;
VEK_HASH_SET_INSTANCES(VEK_DECLARE_HASH_SET_INSTANCE)

}  // namespace vek

#endif
