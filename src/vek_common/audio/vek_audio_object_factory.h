// Creation of the audio module's objects through its factory table
// (ApplicationData::m_audio), which the audio module's initialiser fills.
// The vek_createObject instances of IAudioContext, IAudioDevice, ISound and
// IDeviceSound are built on it.
#ifndef VEK_COMMON_AUDIO_VEK_AUDIO_OBJECT_FACTORY_H
#define VEK_COMMON_AUDIO_VEK_AUDIO_OBJECT_FACTORY_H

#include "vek_common/app/vek_application_data.h"
#include "vek_common/base/vek_log.h"
#include "vek_common/base/vek_types.h"

#include <cstdint>

namespace vek {

// The entries of the audio factory table, in order.
enum AudioFactorySlot : uint32_t {
    VEK_AUDIO_SLOT_AUDIO_CONTEXT = 0,
    VEK_AUDIO_SLOT_AUDIO_DEVICE = 1,
    VEK_AUDIO_SLOT_SOUND = 2,
    VEK_AUDIO_SLOT_DEVICE_SOUND = 3,
};

}  // namespace vek

// A new object (count 0, owned by the caller) from entry p_slot, or null when
// there is no application data or the entry is still empty (the audio module
// not initialised yet); both are logged under "common" with the factory's
// signature p_function and p_factoryName. A missing audio table is a violated
// precondition. The table's lock is held only while the entry is read.
template <typename I>
inline I* vek_createAudioObjectFromSlot(const char* p_function, uint32_t p_slot, const char* p_factoryName)
{
    vek::ApplicationData* appData = vek_getApplicationData();
    if (appData == nullptr) {
        vek_log("common", 0, vek::LOG_LEVEL_WARN, p_function,
                "Application data is NULL, cannot create object from name %s. Return NULL", p_factoryName);
        return nullptr;
    }
    if (appData->m_audio == nullptr) {
        vek_assertionFailed("common", p_function, "appData->m_audio != NULL");
    }
    typedef I* (*CreateFunction)();
    CreateFunction create = appData->m_audio->getEntry<CreateFunction>(p_slot);
    if (create == nullptr) {
        vek_log("common", 0, vek::LOG_LEVEL_WARN, p_function,
                "No creator in the audio factory slot %u, cannot create object from name %s. Return NULL", p_slot,
                p_factoryName);
        return nullptr;
    }
    return create();
}

#endif
