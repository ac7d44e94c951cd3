// A wrapper of an IHashMultiMapOfObjects<K> implementation for the tests: a
// WObject that forwards the map's own operations to the map it holds.
#ifndef VEK_TEST_HASH_MULTI_MAP_WRAPPER_H
#define VEK_TEST_HASH_MULTI_MAP_WRAPPER_H

#include "vek_common/collections/vek_i_hash_multi_map_of_objects.h"
#include "vek_common/object/vek_w_object.h"

namespace vek_test {

using namespace vek;

// Takes over the creator's reference of p_map and becomes its top-level
// interface.
template <typename K>
class TestHashMultiMapWrapper : public WObject, public IHashMultiMapOfObjects<K> {
public:
    // The base depends on K, so its iterator types need typename and a full qualification once
    // here; the overrides below can then name them briefly.
    typedef typename IHashMultiMapOfObjects<K>::iterator iterator;
    typedef typename IHashMultiMapOfObjects<K>::const_iterator const_iterator;

    explicit TestHashMultiMapWrapper(IHashMultiMapOfObjects<K>* p_map) : m_map(p_map)
    {
        // Stored as WObject's handle on the map, while m_map holds the same address under the
        // map's type. Both must go on naming one object.
        m_interfaceObject = p_map;
        p_map->setTopLevelInterface(this);
    }

    using WObject::copy;
    using WObject::getReserved;

    void copy(const IHashMultiMapOfObjects<K>* p_src, bool_t p_deep) override { m_map->copy(p_src, p_deep); }
    iterator begin() override { return m_map->begin(); }
    // Through m_map this would call the non-const begin and yield an iterator instead of a
    // const_iterator.
    const_iterator begin() const override { return constMap()->begin(); }
    iterator end() override { return m_map->end(); }
    const_iterator end() const override { return constMap()->end(); }
    bool_t isEmpty() const override { return m_map->isEmpty(); }
    uint64_t getCount() const override { return m_map->getCount(); }
    Array<IObject*>* front() override { return m_map->front(); }
    // A non-const list pointer converts to a const one, so leaving out constMap() would compile
    // and silently call the other overload.
    const Array<IObject*>* front() const override { return constMap()->front(); }
    Array<IObject*>* back() override { return m_map->back(); }
    const Array<IObject*>* back() const override { return constMap()->back(); }
    // The returned list pointer is the held map's answer, not a copy made here; p_existed is
    // passed on unread.
    Array<IObject*>* pushFront(const K& p_key, IObject* p_object, bool_t* p_existed) override
    {
        return m_map->pushFront(p_key, p_object, p_existed);
    }
    uint64_t popFront() override { return m_map->popFront(); }
    Array<IObject*>* pushBack(const K& p_key, IObject* p_object, bool_t* p_existed) override
    {
        return m_map->pushBack(p_key, p_object, p_existed);
    }
    uint64_t popBack() override { return m_map->popBack(); }
    // The removals return a uint64_t where the single-value map's wrapper returns a bool_t, since
    // one key can hold several objects.
    uint64_t remove(iterator& p_position) override { return m_map->remove(p_position); }
    uint64_t remove(const K& p_key) override { return m_map->remove(p_key); }
    // Both iterators must belong to the held map, and they are passed by reference so that it can
    // update them.
    uint64_t remove(iterator& p_first, iterator& p_last) override { return m_map->remove(p_first, p_last); }
    void swap(IHashMultiMapOfObjects<K>* p_other) override { m_map->swap(p_other); }
    iterator find(const K& p_key) override { return m_map->find(p_key); }
    const_iterator find(const K& p_key) const override { return constMap()->find(p_key); }
    uint64_t countOf(const K& p_key) const override { return m_map->countOf(p_key); }
    // This is the held map's private part, so work done through it acts on that map directly.
    HashMultiMapOfObjectsReserved<K>* getReserved() override { return m_map->getReserved(); }

private:
    // Needed only where the interface has a const and a non-const overload; isEmpty, getCount and
    // countOf are const alone and go through m_map.
    const IHashMultiMapOfObjects<K>* constMap() const { return m_map; }

    // A plain pointer that this class never releases itself.
    IHashMultiMapOfObjects<K>* m_map;
};

}  // namespace vek_test

#endif
