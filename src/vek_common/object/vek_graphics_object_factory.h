// Creation of a graphics object through one slot of the graphics function
// table, as the interface the slot is typed with. The vek_createObject
// instances of the graphics interfaces are built on it:
//
//   template <>
//   inline vek::ITexture2D* vek_createObject<vek::ITexture2D>()
//   {
//       return vek_createGraphicsObjectFromSlot<vek::ITexture2D>(__PRETTY_FUNCTION__,
//                                                                vek::VEK_GRAPHICS_SLOT_TEXTURE_2D, "Texture2D");
//   }
#ifndef VEK_COMMON_OBJECT_VEK_GRAPHICS_OBJECT_FACTORY_H
#define VEK_COMMON_OBJECT_VEK_GRAPHICS_OBJECT_FACTORY_H

#include "vek_common/app/vek_application_data.h"
#include "vek_common/app/vek_graphics_factory_slots.h"
#include "vek_common/base/vek_log.h"
#include "vek_common/base/vek_types.h"

static_assert(vek::VEK_GRAPHICS_SLOT_COUNT == vek::GraphicsFactoryTable::kSlotCount,
              "the graphics slots fill the graphics function table");

// A new object (count 0, owned by the caller) from slot p_slot, or null when
// there is no application data or the slot is still empty (both logged under
// "common" with the factory's signature p_function and the class name
// p_factoryName); an empty slot is never called. A missing graphics table is
// a violated precondition. The table's lock is held only while the slot is
// read; the create function runs after it.
template <typename I>
inline I* vek_createGraphicsObjectFromSlot(const char* p_function, uint32_t p_slot, const char* p_factoryName)
{
    vek::ApplicationData* appData = vek_getApplicationData();
    if (appData == nullptr) {
        vek_log("common", 0, vek::LOG_LEVEL_WARN, p_function,
                "Application data is NULL, cannot create object from name %s. Return NULL", p_factoryName);
        return nullptr;
    }
    if (appData->m_graphics == nullptr) {
        vek_assertionFailed("common", p_function, "appData->m_graphics != NULL");
    }
    typedef I* (*CreateFunction)();
    CreateFunction create = appData->m_graphics->getEntry<CreateFunction>(p_slot);
    if (create == nullptr) {
        vek_log("common", 0, vek::LOG_LEVEL_WARN, p_function,
                "No creator in the graphics factory slot %u, cannot create object from name %s. Return NULL", p_slot,
                p_factoryName);
        return nullptr;
    }
    return create();
}

#endif
