// Creation of a core object through one slot of the core factory table, as
// the interface the slot is typed with. The vek_createObject instances of the
// core interfaces are built on it.
#ifndef VEK_COMMON_OBJECT_VEK_CORE_OBJECT_FACTORY_H
#define VEK_COMMON_OBJECT_VEK_CORE_OBJECT_FACTORY_H

#include "vek_common/app/vek_application_data.h"
#include "vek_common/app/vek_core_factory_slots.h"
#include "vek_common/base/vek_log.h"
#include "vek_common/base/vek_types.h"

// A new object (count 0, owned by the caller) from slot p_slot, or null when
// there is no application data or the slot is still empty (both logged under
// "common" with the factory's signature p_function and p_factoryName). A
// missing core table is a violated precondition. The table's lock is held
// only while the slot is read.
template <typename I>
inline I* vek_createCoreObjectFromSlot(const char* p_function, uint32_t p_slot, const char* p_factoryName)
{
    vek::ApplicationData* appData = vek_getApplicationData();
    if (appData == nullptr) {
        vek_log("common", 0, vek::LOG_LEVEL_WARN, p_function,
                "Application data is NULL, cannot create object from name %s. Return NULL", p_factoryName);
        return nullptr;
    }
    if (appData->m_core == nullptr) {
        vek_assertionFailed("common", p_function, "appData->m_core != NULL");
    }
    typedef I* (*CreateFunction)();
    CreateFunction create = appData->m_core->getEntry<CreateFunction>(p_slot);
    if (create == nullptr) {
        vek_log("common", 0, vek::LOG_LEVEL_WARN, p_function,
                "No creator in the core factory slot %u, cannot create object from name %s. Return NULL", p_slot,
                p_factoryName);
        return nullptr;
    }
    return create();
}

#endif
