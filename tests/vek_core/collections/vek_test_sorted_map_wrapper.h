// A wrapper of an ISortedMapOfObjects<K> implementation for the tests: a
// WObject that forwards the map's own operations to the map it holds.
#ifndef VEK_TEST_SORTED_MAP_WRAPPER_H
#define VEK_TEST_SORTED_MAP_WRAPPER_H

#include "vek_common/collections/vek_i_sorted_map_of_objects.h"
#include "vek_common/object/vek_w_object.h"

namespace vek_test {

using namespace vek;

// Takes over the creator's reference of p_map and becomes its top-level
// interface.
template <typename K>
class TestSortedMapWrapper : public WObject, public ISortedMapOfObjects<K> {
public:
    typedef typename ISortedMapOfObjects<K>::iterator iterator;
    typedef typename ISortedMapOfObjects<K>::const_iterator const_iterator;

    explicit TestSortedMapWrapper(ISortedMapOfObjects<K>* p_map) : m_map(p_map)
    {
        m_interfaceObject = p_map;
        p_map->setTopLevelInterface(this);
    }

    using WObject::copy;
    using WObject::getReserved;

    void copy(const ISortedMapOfObjects<K>* p_src, bool_t p_deep) override { m_map->copy(p_src, p_deep); }
    iterator begin() override { return m_map->begin(); }
    const_iterator begin() const override { return constMap()->begin(); }
    iterator end() override { return m_map->end(); }
    const_iterator end() const override { return constMap()->end(); }
    bool_t isEmpty() const override { return m_map->isEmpty(); }
    uint64_t getCount() const override { return m_map->getCount(); }
    bool_t insert(const K& p_key, IObject* p_object, IObject** p_previous) override
    {
        return m_map->insert(p_key, p_object, p_previous);
    }
    bool_t remove(const K& p_key) override { return m_map->remove(p_key); }
    IObject* get(const K& p_key) const override { return m_map->get(p_key); }
    SortedMapOfObjectsReserved<K>* getReserved() override { return m_map->getReserved(); }

private:
    const ISortedMapOfObjects<K>* constMap() const { return m_map; }

    ISortedMapOfObjects<K>* m_map;
};

}  // namespace vek_test

#endif
