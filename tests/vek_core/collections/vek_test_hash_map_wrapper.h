// A wrapper of an IHashMapOfObjects<K> implementation for the tests: a
// WObject that forwards the map's own operations to the map it holds.
#ifndef VEK_TEST_HASH_MAP_WRAPPER_H
#define VEK_TEST_HASH_MAP_WRAPPER_H

#include "vek_common/collections/vek_i_hash_map_of_objects.h"
#include "vek_common/object/vek_w_object.h"

namespace vek_test {

using namespace vek;

// Takes over the creator's reference of p_map and becomes its top-level
// interface.
template <typename K>
class TestHashMapWrapper : public WObject, public IHashMapOfObjects<K> {
public:
    // IHashMapOfObjects<K> depends on K, so plain lookup in this template does not find its member
    // names; the typedefs let the signatures below use them.
    typedef typename IHashMapOfObjects<K>::iterator iterator;
    typedef typename IHashMapOfObjects<K>::const_iterator const_iterator;

    explicit TestHashMapWrapper(IHashMapOfObjects<K>* p_map) : m_map(p_map)
    {
        // m_interfaceObject and m_map point to the same object: one is WObject's handle on it, the
        // other keeps the map's type for the forwarding calls.
        m_interfaceObject = p_map;
        // Called through p_map without a check, so p_map must not be null.
        p_map->setTopLevelInterface(this);
    }

    using WObject::copy;
    using WObject::getReserved;

    void copy(const IHashMapOfObjects<K>* p_src, bool_t p_deep) override { m_map->copy(p_src, p_deep); }
    iterator begin() override { return m_map->begin(); }
    const_iterator begin() const override { return constMap()->begin(); }
    iterator end() override { return m_map->end(); }
    const_iterator end() const override { return constMap()->end(); }
    bool_t isEmpty() const override { return m_map->isEmpty(); }
    uint64_t getCount() const override { return m_map->getCount(); }
    IObject* front() override { return m_map->front(); }
    // Both front overloads return IObject*, so calling through m_map here would still compile but
    // would run the held map's non-const one.
    IObject* front() const override { return constMap()->front(); }
    IObject* back() override { return m_map->back(); }
    IObject* back() const override { return constMap()->back(); }
    // The wrapper takes no reference on p_object and passes p_existing on as given, null included.
    bool_t pushFront(const K& p_key, IObject* p_object, IObject** p_existing) override
    {
        return m_map->pushFront(p_key, p_object, p_existing);
    }
    bool_t popFront() override { return m_map->popFront(); }
    bool_t pushBack(const K& p_key, IObject* p_object, IObject** p_existing) override
    {
        return m_map->pushBack(p_key, p_object, p_existing);
    }
    bool_t popBack() override { return m_map->popBack(); }
    // p_position must come from the held map; begin, end and find here return that map's own
    // iterators, so theirs fit.
    bool_t insert(const K& p_key, const iterator& p_position, bool_t p_after, IObject* p_object,
                  IObject** p_existing) override
    {
        return m_map->insert(p_key, p_position, p_after, p_object, p_existing);
    }
    // The iterator goes on by reference, so a change the held map makes to it reaches the caller.
    bool_t remove(iterator& p_position) override { return m_map->remove(p_position); }
    bool_t remove(const K& p_key) override { return m_map->remove(p_key); }
    bool_t remove(iterator& p_first, iterator& p_last) override { return m_map->remove(p_first, p_last); }
    // m_map keeps its address; the exchange is left to the held map, which gets p_other itself.
    void swap(IHashMapOfObjects<K>* p_other) override { m_map->swap(p_other); }
    iterator find(const K& p_key) override { return m_map->find(p_key); }
    const_iterator find(const K& p_key) const override { return constMap()->find(p_key); }
    bool_t contains(const K& p_key) const override { return m_map->contains(p_key); }
    HashMapOfObjectsReserved<K>* getReserved() override { return m_map->getReserved(); }

private:
    // Inside a const method m_map is a constant pointer to a non-const map, so m_map->begin()
    // would choose the non-const overload. The added const selects the const one.
    const IHashMapOfObjects<K>* constMap() const { return m_map; }

    IHashMapOfObjects<K>* m_map;
};

}  // namespace vek_test

#endif
