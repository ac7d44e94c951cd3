/*
 * Implements each device operation as a refusal, so that a back-end overrides only what it
 * supports and the rest still links and answers predictably. Operations that report success return
 * 0, creations return null or ID 0, and getters return fixed values. No setter stores its
 * argument, so a getter's answer does not depend on earlier calls, except for the mutable listener
 * getters, whose static objects keep what callers write into them.
 */
#include "vek_audio/devices/vek_audio_device.h"

namespace vek {

namespace {

// Adds nothing to its base but the inherited constructors; the unnamed namespace keeps the name
// local to this file.
class AudioDevicePart : public StepsClassPart<AudioDevice, AudioDeviceReserved> {
public:
    using StepsClassPart<AudioDevice, AudioDeviceReserved>::StepsClassPart;
};

}  // namespace

VEK_DEFINE_CLASS_LIFETIME(AudioDevice, WObject, AudioDevicePart, AudioDeviceReserved, getAudioDeviceReserved,
                          VEK_AUDIO_DEVICE_CLASS_GUID, WObject::initObjectInterface())

void AudioDevice::init_Backwards()
{
}

// The steps have nothing to undo, because no operation here acquires a resource or takes a
// reference.
void AudioDevice::release_Backwards()
{
}

// A back-end that does not override this one reports failure at start-up, whatever window and
// settings it is given.
bool_t AudioDevice::initialize(IWindow*, const AudioDeviceSettings&)
{
    return 0;
}

bool_t AudioDevice::deinitialize()
{
    return 0;
}

void AudioDevice::queryDeviceMap(HashMap<uint32_t, uint32_t>& p_map)
{
    // Without this, entries left from an earlier query would look like devices that exist.
    p_map.clear();
}

bool_t AudioDevice::updateDeviceSoundFromSystemResource(IDeviceSound*, ISound*)
{
    return 0;
}

IDeviceSound* AudioDevice::createDeviceSoundFromSystemResource(ISound*)
{
    // Callers have to test for null before using the result; the given sound is not touched and
    // gains no reference.
    return nullptr;
}

bool_t AudioDevice::deleteDeviceSound(IDeviceSound*)
{
    return 0;
}

float AudioDevice::getMasterVolume() const
{
    // Stays at zero after any setMasterVolume call, since that setter drops its argument.
    return 0.0f;
}

bool_t AudioDevice::setMasterVolume(float)
{
    return 0;
}

const Vector3<float>& AudioDevice::getListenerPosition() const
{
    // The function returns a reference, so the vector must outlive the call; a plain local would
    // dangle. It is built once, on the first call.
    static const Vector3<float> s_position(0.0f, 0.0f, 0.0f);
    return s_position;
}

Vector3<float>& AudioDevice::getMutableListenerPosition()
{
    // A different object from the one getListenerPosition returns: after writing x = 5 here, that
    // getter still answers 0, while the next call of this one shows 5, even on another AudioDevice
    // that does not override it.
    static Vector3<float> s_position(0.0f, 0.0f, 0.0f);
    return s_position;
}

bool_t AudioDevice::setListenerPosition(const Vector3<float>&)
{
    // The static vectors above are left as they are, so a refused position cannot be read back.
    return 0;
}

const Vector3<float>& AudioDevice::getListenerVelocity() const
{
    static const Vector3<float> s_velocity(0.0f, 0.0f, 0.0f);
    return s_velocity;
}

Vector3<float>& AudioDevice::getMutableListenerVelocity()
{
    // Kept between calls and separate from the constant velocity above, just like the mutable
    // position.
    static Vector3<float> s_velocity(0.0f, 0.0f, 0.0f);
    return s_velocity;
}

bool_t AudioDevice::setListenerVelocity(const Vector3<float>&)
{
    return 0;
}

const Orientation3D<float>& AudioDevice::getListenerOrientation() const
{
    // No value is given here, so the answer is whatever orientation the type's default constructor
    // builds.
    static const Orientation3D<float> s_orientation;
    return s_orientation;
}

Orientation3D<float>& AudioDevice::getMutableListenerOrientation()
{
    static Orientation3D<float> s_orientation;
    return s_orientation;
}

bool_t AudioDevice::setListenerOrientation(const Orientation3D<float>&)
{
    return 0;
}

bool_t AudioDevice::updateListener()
{
    return 0;
}

uint32_t AudioDevice::createSoundSourceForDeviceSpeaker(IDeviceSound*, float, float, uint64_t, bool_t,
                                                        AudioChannelTypeEnum, AudioChannelTypeEnum,
                                                        SoundEventCallback, IAudioContext*, uint32_t)
{
    // No source is made and the callback and context are not kept, so no event will be reported
    // for this call. The 0 is the failure answer, not the ID of a source to play or delete.
    return 0;
}

uint32_t AudioDevice::createSoundSourceForListener(IDeviceSound*, float, float, uint64_t, bool_t, AudioChannelTypeEnum,
                                                   const Vector3<float>&, const Vector3<float>&,
                                                   const Vector3<float>&, float, float, float, float, float, float,
                                                   float, SoundEventCallback, IAudioContext*, uint32_t)
{
    // Fails in the same way as the speaker variant; the placement vectors are not read.
    return 0;
}

bool_t AudioDevice::pushBackSoundInSourceQueue(uint32_t, IDeviceSound*, AudioChannelTypeEnum, QueueBufferCallback,
                                               void*)
{
    // The sound is not queued and gains no reference, and the queue callback is not called, so the
    // caller still has to deal with its buffer.
    return 0;
}

// The ID list is taken by value, so an override works on its own Array object; the signature has
// to match the interface for the override to hold.
bool_t AudioDevice::playSoundsInSourceQueue(Array<unsigned int>)
{
    return 0;
}

bool_t AudioDevice::deleteSoundSource(uint32_t)
{
    return 0;
}

bool_t AudioDevice::playSoundSource(uint32_t)
{
    return 0;
}

bool_t AudioDevice::stopSoundSource(uint32_t)
{
    return 0;
}

bool_t AudioDevice::pauseSoundSource(uint32_t)
{
    return 0;
}

bool_t AudioDevice::rewindSoundSource(uint32_t)
{
    return 0;
}

bool_t AudioDevice::seekSoundSource(uint32_t, uint64_t)
{
    return 0;
}

SoundSourceStateEnum AudioDevice::getSoundSourceState(uint32_t) const
{
    // The cast is needed because C++ does not convert an integer to an enum implicitly.
    return static_cast<SoundSourceStateEnum>(0);
}

uint64_t AudioDevice::getSoundSourceCursor(uint32_t) const
{
    return 0;
}

// A source value of an absent device: the getter answers p_value, the setter
// fails.
#define VEK_AUDIO_DEVICE_ABSENT_VALUE(p_type, p_get, p_set, p_value) \
    p_type AudioDevice::p_get(uint32_t) const                        \
    {                                                                \
        return p_value;                                              \
    }                                                                \
    bool_t AudioDevice::p_set(uint32_t, p_type)                      \
    {                                                                \
        return 0;                                                    \
    }

// Each line expands to a getter and setter pair. This one yields getSoundSourceVolume, answering
// 0.0f for any ID, and setSoundSourceVolume, taking an ID and a float and returning 0. The name
// and type must match the interface, or the definition has no declaration to belong to.
VEK_AUDIO_DEVICE_ABSENT_VALUE(float, getSoundSourceVolume, setSoundSourceVolume, 0.0f)
VEK_AUDIO_DEVICE_ABSENT_VALUE(float, getSoundSourcePitch, setSoundSourcePitch, 0.0f)
VEK_AUDIO_DEVICE_ABSENT_VALUE(bool_t, getSoundSourceLoop, setSoundSourceLoop, 0)
VEK_AUDIO_DEVICE_ABSENT_VALUE(float, getSoundSourceInnerRadius, setSoundSourceInnerRadius, 0.0f)
VEK_AUDIO_DEVICE_ABSENT_VALUE(float, getSoundSourceOuterRadius, setSoundSourceOuterRadius, 0.0f)
VEK_AUDIO_DEVICE_ABSENT_VALUE(float, getSoundSourceInnerConeAngle, setSoundSourceInnerConeAngle, 0.0f)
VEK_AUDIO_DEVICE_ABSENT_VALUE(float, getSoundSourceOuterConeAngle, setSoundSourceOuterConeAngle, 0.0f)
VEK_AUDIO_DEVICE_ABSENT_VALUE(float, getSoundSourceRolloffFactor, setSoundSourceRolloffFactor, 0.0f)
VEK_AUDIO_DEVICE_ABSENT_VALUE(float, getSoundSourceMinGain, setSoundSourceMinGain, 0.0f)
VEK_AUDIO_DEVICE_ABSENT_VALUE(float, getSoundSourceMaxGain, setSoundSourceMaxGain, 0.0f)

#undef VEK_AUDIO_DEVICE_ABSENT_VALUE

AudioChannelTypeEnum AudioDevice::getSoundSourceSoundChannel(uint32_t) const
{
    // The two channel getters are written out because they have no setter beside them, and the
    // macro above would define one.
    return VEK_AUDIO_CHANNEL_TYPE_NONE;
}

AudioChannelTypeEnum AudioDevice::getSoundSourceSpeakerChannel(uint32_t) const
{
    return VEK_AUDIO_CHANNEL_TYPE_NONE;
}

// A source vector of an absent device: a new zero vector, the setter fails.
#define VEK_AUDIO_DEVICE_ABSENT_VECTOR(p_get, p_set)            \
    Vector3<float> AudioDevice::p_get(uint32_t) const           \
    {                                                           \
        return Vector3<float>(0.0f, 0.0f, 0.0f);                \
    }                                                           \
    bool_t AudioDevice::p_set(uint32_t, const Vector3<float>&)  \
    {                                                           \
        return 0;                                               \
    }

// Vectors need their own macro because the setter takes a const reference, while the getter
// returns by value and so shares no state between callers, unlike the listener getters.
VEK_AUDIO_DEVICE_ABSENT_VECTOR(getSoundSourcePosition, setSoundSourcePosition)
VEK_AUDIO_DEVICE_ABSENT_VECTOR(getSoundSourceVelocity, setSoundSourceVelocity)
VEK_AUDIO_DEVICE_ABSENT_VECTOR(getSoundSourceDirection, setSoundSourceDirection)

#undef VEK_AUDIO_DEVICE_ABSENT_VECTOR

DistanceModelEnum AudioDevice::getDistanceModel() const
{
    // A fixed answer: setDistanceModel fails even when asked for this same model.
    return VEK_DISTANCE_MODEL_INVERSE_DISTANCE;
}

bool_t AudioDevice::setDistanceModel(DistanceModelEnum)
{
    return 0;
}

}  // namespace vek
