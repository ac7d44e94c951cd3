/*
 * Brings the module up in stages, each of which ends the start with 0 when it fails: the core, the
 * sample and audio modules, then the OpenAL library. The device class and the deinitialiser are
 * registered last, so a failed start adds neither. Shutdown goes the other way, with the devices
 * first and the library after them.
 */
#include "vek_lib_openAL/vek_lib_openAL_initialize.h"

#include "vek_audio/vek_audio_initialize.h"
#include "vek_common/app/vek_application_data.h"
#include "vek_common/base/vek_log.h"
#include "vek_common/object/vek_registries.h"
#include "vek_core/vek_core_initialize.h"
#include "vek_lib_openAL/device/vek_openal_audio_device.h"
#include "vek_lib_openAL/device/vek_openal_device_registry.h"
#include "vek_lib_openAL/loader/vek_openal_functions.h"
#include "vek_sample/vek_sample_initialize.h"

namespace vek {

bool_t libOpenALInitialize(ApplicationData* p_appData)
{
    if (!vek_startComponentModuleOnCore(p_appData, VEK_MODULE_NAME, __PRETTY_FUNCTION__, "libOpenAL")) {
        return 0;
    }
    if (!vek_initializeModuleDependency(p_appData, p_appData->m_sampleInitialize, &sampleInitialize,
                                        &ApplicationData::sampleInitialize, "sample", VEK_MODULE_NAME,
                                        __PRETTY_FUNCTION__)) {
        return 0;
    }
    if (!vek_initializeModuleDependency(p_appData, p_appData->m_audioInitialize, &audioInitialize,
                                        &ApplicationData::audioInitialize, "audio", VEK_MODULE_NAME,
                                        __PRETTY_FUNCTION__)) {
        return 0;
    }
    // Opened after the dependencies, so that their failure returns before this call has opened
    // anything.
    if (!openALLoadLibrary(p_appData->m_librariesDirectory, __PRETTY_FUNCTION__)) {
        return 0;
    }
    vek_addObjectAllocator<OpenALAudioDevice>();
    p_appData->m_deinitializeFunctions.pushFront(&openALDeinitialize);
    return 1;
}

void openALDeinitialize()
{
    if (vek_getApplicationData() == nullptr) {
        VEK_LOG_WARN("Application data is NULL, cannot deinitialize module: libOpenAL");
        return;
    }
    // The devices must go while the library's entry points are still loaded, hence before the
    // unload.
    openALDeinitializeRegisteredDevices(__PRETTY_FUNCTION__);
    openALUnloadLibrary();
}

}  // namespace vek
