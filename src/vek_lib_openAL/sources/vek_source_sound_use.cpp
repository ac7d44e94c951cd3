/*
 * Pairs two counts on one device sound: the reference is taken before the source use and given
 * back after it, so the object is alive whenever its use count changes.
 */
#include "vek_lib_openAL/sources/vek_source_sound_use.h"

#include "vek_common/audio/vek_i_device_sound.h"
#include "vek_common/object/vek_class_macros.h"
#include "vek_lib_openAL/sounds/vek_openal_sound.h"

namespace vek {

namespace {

OpenALSound* vek_sourceSoundUseOpenALSound(IDeviceSound* p_deviceSound)
{
    // Where this gives null, both callers skip the source use and count just the reference.
    return const_cast<OpenALSound*>(vek_classObjectOf<OpenALSound>(p_deviceSound));
}

}  // namespace

IDeviceSound* holdDeviceSoundForSource(IDeviceSound* p_deviceSound)
{
    if (p_deviceSound == nullptr) {
        return nullptr;
    }
    // Each successful hold needs its own release, since both counts go up every time.
    p_deviceSound->addRef();
    OpenALSound* sound = vek_sourceSoundUseOpenALSound(p_deviceSound);
    if (sound != nullptr) {
        sound->addSourceUse();
    }
    return p_deviceSound;
}

void releaseDeviceSoundForSource(IDeviceSound* p_deviceSound)
{
    if (p_deviceSound == nullptr) {
        return;
    }
    // The use goes first: the release may destroy the sound.
    OpenALSound* sound = vek_sourceSoundUseOpenALSound(p_deviceSound);
    if (sound != nullptr) {
        sound->releaseSourceUse();
    }
    p_deviceSound->release();
}

}  // namespace vek
