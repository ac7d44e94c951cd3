/*
 * Brings up the audio module in a fixed order: application data, common step, four dependency
 * modules, then this module's own registrations. Each stage returns 0 on failure, so the
 * registrations run only when everything before them has succeeded. Audio classes are registered
 * twice, once as allocators and once as create functions in the factory table, which is filled
 * under its own lock.
 */
#include "vek_audio/vek_audio_initialize.h"

#include "vek_audio/context/vek_audio_context.h"
#include "vek_audio/devices/vek_audio_device.h"
#include "vek_audio/sounds/vek_device_sound.h"
#include "vek_audio/sounds/vek_sound.h"
#include "vek_common/app/vek_application_data.h"
#include "vek_common/audio/vek_audio_object_factory.h"
#include "vek_common/base/vek_log.h"
#include "vek_common/object/vek_registries.h"
#include "vek_common/text/vek_string.h"
#include "vek_core/vek_core_initialize.h"
#include "vek_project/vek_project_initialize.h"
#include "vek_sample/vek_sample_initialize.h"
#include "vek_system/vek_system_initialize.h"

namespace vek {

namespace {

// The create function of class T as its entry's interface I: a new T with
// reference count 0, owned by the caller.
template <typename T, typename I>
I* vek_audioCreateObject()
{
    // The conversion from T to its interface happens in this return, so the compiler applies any
    // pointer adjustment that base needs; each table entry therefore already returns the interface
    // type.
    return new T();
}

}  // namespace

bool_t audioInitialize(ApplicationData* p_appData)
{
    if (p_appData == nullptr) {
        VEK_LOG_WARN("Application data is NULL, cannot initialize component module: audio");
        return 0;
    }
    // Comes first because the registration calls below are not handed the application data. A
    // different object set earlier is destroyed here, and p_appData stays set even if a later step
    // fails.
    vek_setApplicationData(p_appData);
    if (!p_appData->commonInitialize()) {
        VEK_LOG_WARN("Unable to initialize component module dependency: common");
        return 0;
    }
    // The order matters and the chain stops at the first failure: if sample fails, project and
    // system are not started, while core stays initialised.
    if (!vek_initializeModuleDependency(p_appData, p_appData->m_coreInitialize, &coreInitialize,
                                        &ApplicationData::coreInitialize, "core", VEK_MODULE_NAME,
                                        __PRETTY_FUNCTION__) ||
        !vek_initializeModuleDependency(p_appData, p_appData->m_sampleInitialize, &sampleInitialize,
                                        &ApplicationData::sampleInitialize, "sample", VEK_MODULE_NAME,
                                        __PRETTY_FUNCTION__) ||
        !vek_initializeModuleDependency(p_appData, p_appData->m_projectInitialize, &projectInitialize,
                                        &ApplicationData::projectInitialize, "project", VEK_MODULE_NAME,
                                        __PRETTY_FUNCTION__) ||
        !vek_initializeModuleDependency(p_appData, p_appData->m_systemInitialize, &systemInitialize,
                                        &ApplicationData::systemInitialize, "system", VEK_MODULE_NAME,
                                        __PRETTY_FUNCTION__)) {
        return 0;
    }
    // In the order of the factory table.
    vek_addObjectAllocator<AudioContext>();
    vek_addObjectAllocator<AudioDevice>();
    vek_addObjectAllocator<Sound>();
    vek_addObjectAllocator<DeviceSound>();
    vek_associateSerializerToFileExtension(String("rsn"), String("raw"));
    vek_associateSerializerToFileExtension(String("vsn"), String("vbf"));
    // Deinitialisers run front to back. The dependencies pushed theirs earlier, so audio's runs
    // before theirs.
    p_appData->m_deinitializeFunctions.pushFront(&audioDeinitialize);
    VEK_ASSERT(p_appData->m_audio != NULL);
    AudioFactoryTable& table = *p_appData->m_audio;
    // Held over all four entries, so that a thread taking the lock finds either none of them or
    // the full set.
    table.m_lock.writeLock();
    table.setEntry(VEK_AUDIO_SLOT_AUDIO_CONTEXT, &vek_audioCreateObject<AudioContext, IAudioContext>);
    table.setEntry(VEK_AUDIO_SLOT_AUDIO_DEVICE, &vek_audioCreateObject<AudioDevice, IAudioDevice>);
    table.setEntry(VEK_AUDIO_SLOT_SOUND, &vek_audioCreateObject<Sound, ISound>);
    table.setEntry(VEK_AUDIO_SLOT_DEVICE_SOUND, &vek_audioCreateObject<DeviceSound, IDeviceSound>);
    table.m_lock.unlock();
    return 1;
}

// Changes no state; the lookup only decides whether a warning is logged.
void audioDeinitialize()
{
    if (vek_getApplicationData() == nullptr) {
        VEK_LOG_WARN("Application data is NULL, cannot deinitialize module: audio");
    }
}

}  // namespace vek
