/*
 * Sets up and tears down the audio context, and passes master volume, listener and distance model
 * calls to its device. The order is setDevice, initialize, operations, deinitialize: the device
 * cannot be changed while m_initialized is set, and the operations start with a guard that refuses
 * them while it is not. Both teardown paths delete the slots one by one before they let go of the
 * device, and hold the mutex only to pick the next slot id.
 */
#include "vek_audio/context/vek_audio_context.h"

#include "vek_common/base/vek_log.h"

#include <type_traits>

namespace vek {

namespace {

class AudioContextPart : public StepsClassPart<AudioContext, AudioContextReserved> {
public:
    using StepsClassPart<AudioContext, AudioContextReserved>::StepsClassPart;
};

}  // namespace

VEK_DEFINE_CLASS_LIFETIME(AudioContext, WObject, AudioContextPart, AudioContextReserved, getAudioContextReserved,
                          VEK_AUDIO_CONTEXT_CLASS_GUID, WObject::initObjectInterface())

void AudioContext::init_Backwards()
{
    // With both counters at 0, vek_nextAudioContextID hands out 1 first, and 0 stays free to mean
    // no identifier.
    m_initialized = 0;
    m_lastAudioRenderingSlotID = 0;
    m_lastSoundPlaybackID = 0;
    m_device = nullptr;
}

void AudioContext::release_Backwards()
{
    // Here p_stop is 0, so a refused source does not put the slot back. The map therefore shrinks
    // on every round and the loop ends.
    for (;;) {
        uint32_t slotID = 0;
        {
            std::lock_guard<std::mutex> lock(m_playbacksMutex);
            if (m_audioRenderingSlots.isEmpty()) {
                break;
            }
            slotID = m_audioRenderingSlots.begin()->m_first;
        }
        // The lock's scope has closed by now: deleteSlot takes the mutex itself and calls the
        // device, and std::mutex must not be locked twice by one thread.
        deleteSlot(slotID, 0, __PRETTY_FUNCTION__);
    }
    {
        std::lock_guard<std::mutex> lock(m_playbacksMutex);
        // The map is only an index, so clearing it drops pointers and destroys no playback.
        m_soundPlaybacks.clear();
    }
    // The device goes last because deleting the slots still needs it for their sources.
    if (m_device != nullptr) {
        m_device->release();
        m_device = nullptr;
    }
}

IAudioDevice* AudioContext::getDevice(bool_t p_addReference)
{
    if (p_addReference && m_device != nullptr) {
        m_device->addRef();
    }
    return m_device;
}

void AudioContext::setDevice(IAudioDevice* p_device)
{
    if (m_initialized) {
        VEK_LOG_WARN("The context has been initialized, unable to change device");
        return;
    }
    // The new device gains its reference before the old one loses its own, so setting the same
    // device again cannot destroy it in between. Null is accepted and leaves the context without a
    // device.
    if (p_device != nullptr) {
        p_device->addRef();
    }
    if (m_device != nullptr) {
        m_device->release();
    }
    m_device = p_device;
}

bool_t AudioContext::initialize(IWindow* p_window, const AudioDeviceSettings& p_settings)
{
    if (m_initialized) {
        VEK_LOG_WARN("This audio context has been already initialized");
        return 0;
    }
    if (m_device == nullptr) {
        VEK_LOG_WARN("Unable to initialize without a device");
        return 0;
    }
    // A refusal leaves m_initialized at 0, so the caller may try again or set another device.
    if (!m_device->initialize(p_window, p_settings)) {
        VEK_LOG_WARN("Unable to initialize the audio device");
        return 0;
    }
    m_initialized = 1;
    return 1;
}

bool_t AudioContext::deinitialize()
{
    if (!m_initialized) {
        VEK_LOG_WARN("This audio context has not been initialized before, cannot deinitialize");
        return 0;
    }
    VEK_ASSERT(m_device != NULL);
    // A slot is destroyed, and leaves both maps, once its sources are gone;
    // at a refusal the slots left stay whole and reachable.
    for (;;) {
        uint32_t slotID = 0;
        {
            std::lock_guard<std::mutex> lock(m_playbacksMutex);
            if (m_audioRenderingSlots.isEmpty()) {
                m_soundPlaybacks.clear();
                break;
            }
            slotID = m_audioRenderingSlots.begin()->m_first;
        }
        // Only SLOT_KEPT stops the work. SLOT_ABSENT just means that the slot went away after its
        // id was read, and the loop picks the next one.
        if (deleteSlot(slotID, 1, __PRETTY_FUNCTION__) == SLOT_KEPT) {
            return 0;
        }
    }
    // If the device refuses, the context stays initialised but without slots, so a repeated call
    // comes straight back to this step.
    if (!m_device->deinitialize()) {
        VEK_LOG_WARN("Unable to deinitialize the audio device");
        return 0;
    }
    m_initialized = 0;
    return 1;
}

bool_t AudioContext::updateDeviceSoundFromSystemResource(IDeviceSound* p_deviceSound, ISound* p_sound)
{
    VEK_AUDIO_CONTEXT_GUARD(0);
    if (p_sound == nullptr) {
        VEK_LOG_WARN("System resource is NULL. Unable to create device sound");
        return 0;
    }
    if (p_deviceSound == nullptr) {
        VEK_LOG_WARN("Device sound is NULL. Unable to update");
        return 0;
    }
    return m_device->updateDeviceSoundFromSystemResource(p_deviceSound, p_sound);
}

IDeviceSound* AudioContext::createDeviceSoundFromSystemResource(ISound* p_sound)
{
    VEK_AUDIO_CONTEXT_GUARD(nullptr);
    if (p_sound == nullptr) {
        VEK_LOG_WARN("System resource is NULL. Unable to create device sound");
        return nullptr;
    }
    IDeviceSound* deviceSound = m_device->createDeviceSoundFromSystemResource(p_sound);
    if (deviceSound == nullptr) {
        return nullptr;
    }
    IAudioContext* self = this;
    // The caller gets null on failure and could not release the new device sound, so it is
    // released here.
    if (!self->updateDeviceSoundFromSystemResource(deviceSound, p_sound)) {
        deviceSound->release();
        return nullptr;
    }
    deviceSound->setSound(p_sound);
    return deviceSound;
}

float AudioContext::getMasterVolume() const
{
    VEK_AUDIO_CONTEXT_GUARD(0.0f);
    return m_device->getMasterVolume();
}

bool_t AudioContext::setMasterVolume(float p_volume)
{
    VEK_AUDIO_CONTEXT_GUARD(0);
    return m_device->setMasterVolume(p_volume);
}

// The listener getters hand out a static of their own while not initialised.
#define VEK_AUDIO_CONTEXT_LISTENER_GETTER(p_type, p_name, p_const)   \
    p_type& AudioContext::p_name() p_const                           \
    {                                                                \
        static std::remove_const_t<p_type> s_fallback{};             \
        VEK_AUDIO_CONTEXT_GUARD(s_fallback);                         \
        return m_device->p_name();                                   \
    }
// These getters return references, so the fallback has to outlive the call, which is why it is
// static.
VEK_AUDIO_CONTEXT_LISTENER_GETTER(const Vector3<float>, getListenerPosition, const)
VEK_AUDIO_CONTEXT_LISTENER_GETTER(Vector3<float>, getMutableListenerPosition, )
VEK_AUDIO_CONTEXT_LISTENER_GETTER(const Vector3<float>, getListenerVelocity, const)
VEK_AUDIO_CONTEXT_LISTENER_GETTER(Vector3<float>, getMutableListenerVelocity, )
VEK_AUDIO_CONTEXT_LISTENER_GETTER(const Orientation3D<float>, getListenerOrientation, const)
VEK_AUDIO_CONTEXT_LISTENER_GETTER(Orientation3D<float>, getMutableListenerOrientation, )
#undef VEK_AUDIO_CONTEXT_LISTENER_GETTER

bool_t AudioContext::setListenerPosition(const Vector3<float>& p_position)
{
    VEK_AUDIO_CONTEXT_GUARD(0);
    return m_device->setListenerPosition(p_position);
}

bool_t AudioContext::setListenerVelocity(const Vector3<float>& p_velocity)
{
    VEK_AUDIO_CONTEXT_GUARD(0);
    return m_device->setListenerVelocity(p_velocity);
}

bool_t AudioContext::setListenerOrientation(const Orientation3D<float>& p_orientation)
{
    VEK_AUDIO_CONTEXT_GUARD(0);
    return m_device->setListenerOrientation(p_orientation);
}

bool_t AudioContext::updateListener()
{
    VEK_AUDIO_CONTEXT_GUARD(0);
    return m_device->updateListener();
}

DistanceModelEnum AudioContext::getDistanceModel() const
{
    VEK_AUDIO_CONTEXT_GUARD(static_cast<DistanceModelEnum>(0));
    return m_device->getDistanceModel();
}

bool_t AudioContext::setDistanceModel(DistanceModelEnum p_distanceModel)
{
    VEK_AUDIO_CONTEXT_GUARD(0);
    return m_device->setDistanceModel(p_distanceModel);
}

}  // namespace vek
