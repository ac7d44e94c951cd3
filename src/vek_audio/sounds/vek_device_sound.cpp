/*
 * Keeps a device sound tied to its device and its source sound by reference counting. The init
 * step nulls both fields, the setters swap references through one helper, and the release step
 * gives back what is still held.
 */
#include "vek_audio/sounds/vek_device_sound.h"

#include "vek_common/audio/vek_i_audio_device.h"
#include "vek_common/audio/vek_i_sound.h"

namespace vek {

namespace {

class DeviceSoundPart : public StepsClassPart<DeviceSound, DeviceSoundReserved> {
public:
    using StepsClassPart<DeviceSound, DeviceSoundReserved>::StepsClassPart;
};

// Adds a reference to p_new, releases the held one, then holds p_new.
template <typename T>
void replaceDeviceSoundReference(T*& p_field, T* p_new)
{
    // The order matters when p_new is already held: a count of 1 goes to 2 and back to 1, while
    // releasing first would reach 0 and destroy the object.
    if (p_new != nullptr) {
        p_new->addRef();
    }
    if (p_field != nullptr) {
        p_field->release();
    }
    p_field = p_new;
}

}  // namespace

VEK_DEFINE_CLASS_LIFETIME(DeviceSound, WObject, DeviceSoundPart, DeviceSoundReserved, getDeviceSoundReserved,
                          VEK_DEVICE_SOUND_CLASS_GUID, WObject::initObjectInterface())

void DeviceSound::init_Backwards()
{
    // The setters and the release step test these fields, so they must be null before either runs.
    m_audioDevice = nullptr;
    m_systemResource = nullptr;
}

// Leaves the members dangling: the end of the object follows.
void DeviceSound::release_Backwards()
{
    if (m_audioDevice != nullptr) {
        m_audioDevice->release();
    }
    if (m_systemResource != nullptr) {
        m_systemResource->release();
    }
}

// Without p_addReference the pointer is borrowed and lasts only while something else holds the
// device.
IAudioDevice* DeviceSound::getDevice(bool_t p_addReference)
{
    if (p_addReference && m_audioDevice != nullptr) {
        m_audioDevice->addRef();
    }
    return m_audioDevice;
}

void DeviceSound::setDevice(IAudioDevice* p_device)
{
    replaceDeviceSoundReference(m_audioDevice, p_device);
}

ISound* DeviceSound::getSound(bool_t p_addReference)
{
    if (p_addReference && m_systemResource != nullptr) {
        m_systemResource->addRef();
    }
    return m_systemResource;
}

void DeviceSound::setSound(ISound* p_sound)
{
    replaceDeviceSoundReference(m_systemResource, p_sound);
}

}  // namespace vek
