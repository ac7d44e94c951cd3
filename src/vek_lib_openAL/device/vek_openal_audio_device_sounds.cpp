// The device sounds of the OpenAL device: made from a sound, reloaded, and
// their buffers deleted.
#include "vek_lib_openAL/device/vek_openal_audio_device.h"

#include "vek_common/audio/vek_i_sound.h"
#include "vek_common/base/vek_log.h"
#include "vek_common/guids/vek_class_guids_lib_openal.h"
#include "vek_lib_openAL/sounds/vek_openal_sound.h"

namespace vek {

// Returns a new sound that the caller has to release, or null. The device is set before the update
// because the update refuses a sound whose getDevice(0) is not this device.
IDeviceSound* OpenALAudioDevice::createDeviceSoundFromSystemResource(ISound* p_sound)
{
    if (!isInitializedOrWarn(__PRETTY_FUNCTION__)) {
        return nullptr;
    }
    if (p_sound == nullptr) {
        VEK_LOG_WARN("System resource is NULL. Unable to create device sound");
        return nullptr;
    }
    OpenALSound* deviceSound = new OpenALSound();
    // The same expression as in ownOpenALSound, so that the pointer stored here compares equal
    // there.
    deviceSound->setDevice(dynamic_cast<IAudioDevice*>(getTopLevelInterface()));
    deviceSound->setSound(p_sound);
    if (!updateDeviceSoundFromSystemResource(deviceSound, p_sound)) {
        // A sound that could not be filled is not handed out; this gives up the reference from its
        // creation.
        deviceSound->release();
        return nullptr;
    }
    return deviceSound;
}

// The OpenAL sound behind p_deviceSound when this device made it; null
// (with p_refusal logged) when another device did.
OpenALSound* OpenALAudioDevice::ownOpenALSound(IDeviceSound* p_deviceSound, const char* p_refusal,
                                               const char* p_signature)
{
    if (p_deviceSound->getDevice(0) != dynamic_cast<IAudioDevice*>(getTopLevelInterface())) {
        vek_log(VEK_MODULE_NAME, 0, 2, p_signature, "%s", p_refusal);
        return nullptr;
    }
    if (!p_deviceSound->findClassGUID(VEK_OPENAL_SOUND_CLASS_GUID)) {
        vek_assertionFailed(VEK_MODULE_NAME, p_signature, "p_deviceSound->findClassGUID(VEK_OPENAL_SOUND_CLASS_GUID)");
    }
    OpenALSound* sound = dynamic_cast<OpenALSound*>(p_deviceSound);
    // The cast fails when the interface belongs to an object that is not itself an OpenALSound;
    // the class GUID then asks that object for the one behind it.
    if (sound == nullptr) {
        sound = dynamic_cast<OpenALSound*>(p_deviceSound->queryInterface(VEK_OPENAL_SOUND_CLASS_GUID));
    }
    VEK_ASSERT(sound != NULL);
    return sound;
}

// Serves both the creation and a later reload: the sound object stays the same and only its data
// is loaded again from p_sound. Returns 0 for a null argument, a foreign device sound or a failed
// load.
bool_t OpenALAudioDevice::updateDeviceSoundFromSystemResource(IDeviceSound* p_deviceSound, ISound* p_sound)
{
    if (!isInitializedOrWarn(__PRETTY_FUNCTION__)) {
        return 0;
    }
    if (p_sound == nullptr) {
        VEK_LOG_WARN("System resource is NULL. Unable to create device sound");
        return 0;
    }
    if (p_deviceSound == nullptr) {
        VEK_LOG_WARN("Device sound is NULL. Unable to update");
        return 0;
    }
    OpenALSound* sound = ownOpenALSound(p_deviceSound,
                                        "Device sound has been created by a different audio device. Unable to update",
                                        __PRETTY_FUNCTION__);
    if (sound == nullptr) {
        return 0;
    }
    if (!sound->update(p_sound->getModel(), p_sound->getRegularChannels(), p_sound->getSubwooferChannels(),
                       p_sound->getOverheadChannels())) {
        VEK_LOG_WARN("Unable to update sound data");
        return 0;
    }
    return 1;
}

// Frees the device resources only. The sound object itself is not released here, so the caller's
// reference stays valid and still has to be given up.
bool_t OpenALAudioDevice::deleteDeviceSound(IDeviceSound* p_deviceSound)
{
    if (!isInitializedOrWarn(__PRETTY_FUNCTION__)) {
        return 0;
    }
    if (p_deviceSound == nullptr) {
        VEK_LOG_WARN("Device audio sound is NULL. Unable to delete");
        return 0;
    }
    OpenALSound* sound = ownOpenALSound(p_deviceSound,
                                        "Device sound has been created by a different audio device. Unable to delete",
                                        __PRETTY_FUNCTION__);
    if (sound == nullptr) {
        return 0;
    }
    // A buffer attached to a source cannot be deleted in OpenAL, so the sources using this sound
    // have to go first.
    if (sound->getSourceUseCount() > 0) {
        VEK_LOG_WARN("Device sound is used by %u sound sources. Unable to delete", sound->getSourceUseCount());
        return 0;
    }
    return sound->releaseDeviceResources();
}

}  // namespace vek
