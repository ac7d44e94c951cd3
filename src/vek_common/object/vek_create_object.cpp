#include "vek_common/object/vek_create_object.h"

#include "vek_common/app/vek_application_data.h"
#include "vek_common/app/vek_core_factory_slots.h"
#include "vek_common/base/vek_log.h"

template <>
vek::IObject* vek_createObject<vek::IObject>()
{
    vek::ApplicationData* appData = vek_getApplicationData();
    if (appData == nullptr) {
        VEK_LOG_WARN("Application data is NULL, cannot create object from name %s. Return NULL", "Object");
        return nullptr;
    }
    VEK_ASSERT(appData->m_core != NULL);
    typedef vek::IObject* (*CreateFunction)();
    CreateFunction create = appData->m_core->getEntry<CreateFunction>(vek::VEK_CORE_SLOT_OBJECT);
    return create != nullptr ? create() : nullptr;
}
