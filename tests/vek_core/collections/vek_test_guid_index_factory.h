// Stand-ins for the core factory's GUID maps, for tests of the tree nodes'
// GUID indexes: the factory slot is refilled with a function that gives no
// map, or only one.
#ifndef VEK_TEST_GUID_INDEX_FACTORY_H
#define VEK_TEST_GUID_INDEX_FACTORY_H

#include "vek_common/app/vek_application_data.h"
#include "vek_common/collections/vek_i_hash_map_of_objects.h"
#include "vek_core/collections/vek_hash_map_of_objects.h"

namespace vek_test {

using namespace vek;

typedef IHashMapOfObjects<GUID_t>* (*CreateIndex)();

// GUID indexes come from p_create from here on.
inline void setIndexFactory(CreateIndex p_create)
{
    CoreFactoryTable* table = vek_getApplicationData()->m_core;
    table->m_lock.writeLock();
    table->setEntry(VEK_CORE_SLOT_HASH_MAP_OF_OBJECTS_GUID, p_create);
    table->m_lock.unlock();
}

inline IHashMapOfObjects<GUID_t>* createNoIndex()
{
    return nullptr;
}

inline IHashMapOfObjects<GUID_t>* createOneIndex()
{
    static int s_calls = 0;
    return s_calls++ == 0 ? new HashMapOfObjects<GUID_t>() : nullptr;
}

}  // namespace vek_test

#endif
