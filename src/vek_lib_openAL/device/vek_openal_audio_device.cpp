/*
 * Opens one OpenAL output device, makes its context current and sends it the stored listener,
 * volume and distance model. initialize builds up device, context, listener state, events and
 * registration in that order; deinitialize first stops the events and releases the sound sources
 * while the context still works, then drops the context and the device. The setters need an
 * initialised device and keep a copy of what they send, which is what the next initialize sends
 * again. The mutable getters reach the same members without sending, and updateListener makes up
 * for that.
 */
#include "vek_lib_openAL/device/vek_openal_audio_device.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/guids/vek_class_guids_lib_openal.h"
#include "vek_lib_openAL/device/vek_openal_device_registry.h"
#include "vek_lib_openAL/device/vek_openal_event_callback.h"
#include "vek_lib_openAL/loader/vek_openal_context_generation.h"
#include "vek_lib_openAL/loader/vek_openal_functions.h"
#include "vek_lib_openAL/sources/vek_scoped_lock.h"

#include <cstring>

namespace vek {

namespace {

// OpenAL Soft's event types: the current values, then the ones that older
// releases (1.19) accept instead.
const ALenum kOpenALDeviceEventBufferCompleted = 0x19A4;
const ALenum kOpenALDeviceEventStateChanged = 0x19A5;
const ALenum kOpenALDeviceOldEventBufferCompleted = 0x1222;
const ALenum kOpenALDeviceOldEventStateChanged = 0x1223;

// Compared together with its terminator, 12 bytes in all, so a longer name that merely begins like
// this is not chosen.
const char kOpenALDevicePreferredName[] = "OpenAL Soft";

// A reference on the device for one scope (none for null); its end may
// destroy the device.
class OpenALDeviceSelfReference {
public:
    explicit OpenALDeviceSelfReference(IObject* p_object) : m_object(p_object)
    {
        if (m_object != nullptr) {
            m_object->addRef();
        }
    }
    ~OpenALDeviceSelfReference()
    {
        if (m_object != nullptr) {
            m_object->release();
        }
    }
    // Not copyable: a copy would release the same reference a second time.
    OpenALDeviceSelfReference(const OpenALDeviceSelfReference&) = delete;
    OpenALDeviceSelfReference& operator=(const OpenALDeviceSelfReference&) = delete;

private:
    IObject* m_object;
};

void vek_openALDeviceSendVector(ALenum p_name, const Vector3<float>& p_vector)
{
    // alListenerfv reads three consecutive floats, so the copy keeps the call independent of
    // Vector3's own layout.
    const ALfloat values[3] = {p_vector.x, p_vector.y, p_vector.z};
    alListenerfv(p_name, values);
}

// Six floats: at, then up.
void vek_openALDeviceSendOrientation(const Orientation3D<float>& p_orientation)
{
    const ALfloat values[6] = {p_orientation.at.x, p_orientation.at.y, p_orientation.at.z,
                               p_orientation.up.x, p_orientation.up.y, p_orientation.up.z};
    alListenerfv(AL_ORIENTATION, values);
}

}  // namespace

// The listener starts at the origin, at rest, looking along -z with +y up, at full gain. These
// values stay in the members until initialize has a context to send them to.
OpenALAudioDevice::OpenALAudioDevice()
    : WAudioDevice(),
      m_settings(),
      m_initialized(0),
      m_alContext(nullptr),
      m_alDevice(nullptr),
      m_masterVolume(1.0f),
      m_distanceModel(VEK_DISTANCE_MODEL_LINEAR_DISTANCE_CLAMPED),
      m_listenerPosition(0.0f, 0.0f, 0.0f),
      m_listenerVelocity(0.0f, 0.0f, 0.0f),
      m_listenerOrientation(Vector3<float>(0.0f, 0.0f, -1.0f), Vector3<float>(0.0f, 1.0f, 0.0f)),
      m_alEventStateChanged(0),
      m_alEventBufferCompleted(0),
      m_alContextGeneration(0),
      m_soundSources(),
      m_lastSoundSourceID(0),
      m_mutex(),
      m_soundSourcesByALSource(),
      m_destroying(0),
      m_openALEventsSinceStopCheck(0),
      m_lastStopCheckTime(0)
{
    WAudioDevice::initObjectInterface();
}

OpenALAudioDevice::~OpenALAudioDevice()
{
    // Set before deinitialize runs: taking and releasing a reference on an object already being
    // destroyed could start its destruction again.
    m_destroying = 1;
    if (m_initialized) {
        deinitialize();
    }
}

VEK_DEFINE_CLASS_IDENTITY(OpenALAudioDevice, WAudioDevice, VEK_OPENAL_AUDIO_DEVICE_CLASS_GUID)

bool_t OpenALAudioDevice::isInitializedOrWarn(const char* p_signature) const
{
    if (!m_initialized) {
        // Logged under the caller's signature, so the warning names the refused call and not this
        // helper.
        vek_log(VEK_MODULE_NAME, 0, 2, p_signature, "This audio device has not been initialized yet");
        return 0;
    }
    return 1;
}

void OpenALAudioDevice::applyOpenALDistanceModel(const char* p_signature)
{
    // Stays AL_NONE for an unsupported value, which turns distance attenuation off.
    ALenum model = AL_NONE;
    if (m_distanceModel >= VEK_DISTANCE_MODEL_INVERSE_DISTANCE && m_distanceModel <= 6) {
        // OpenAL's six distance models have consecutive values from AL_INVERSE_DISTANCE, 0xD001. A
        // stored value of 4 gives 0xD001 + 3 = 0xD004, AL_LINEAR_DISTANCE_CLAMPED.
        model = static_cast<ALenum>(AL_INVERSE_DISTANCE + (m_distanceModel - 1));
    } else {
        vek_log(VEK_MODULE_NAME, 0, 2, p_signature, "Unsupported distance model:%d", static_cast<int>(m_distanceModel));
    }
    alDistanceModel(model);
}

// Waits for an event being delivered: afterwards the event thread no longer
// enters this device.
void OpenALAudioDevice::disableOpenALEvents()
{
    const ALenum enabled[2] = {m_alEventStateChanged, m_alEventBufferCompleted};
    // The two types are enabled as a pair or not at all, so testing the first is enough.
    if (enabled[0] != 0) {
        alEventControlSOFT(2, enabled, AL_FALSE);
    }
    alEventCallbackSOFT(nullptr, nullptr);
    m_alEventStateChanged = 0;
    m_alEventBufferCompleted = 0;
}

void OpenALAudioDevice::enableOpenALEvents()
{
    m_alEventStateChanged = 0;
    m_alEventBufferCompleted = 0;
    // Clears an error left by earlier calls, which the check below would otherwise take for a
    // refusal of the event types.
    alGetError();
    const ALenum current[2] = {kOpenALDeviceEventStateChanged, kOpenALDeviceEventBufferCompleted};
    alEventControlSOFT(2, current, AL_TRUE);
    if (alGetError() == AL_NO_ERROR) {
        m_alEventStateChanged = current[0];
        m_alEventBufferCompleted = current[1];
        return;
    }
    // The failed check above has also cleared the error, so this second try is judged on its own.
    // If it is refused too, both members stay 0 and initialize still succeeds.
    const ALenum older[2] = {kOpenALDeviceOldEventStateChanged, kOpenALDeviceOldEventBufferCompleted};
    alEventControlSOFT(2, older, AL_TRUE);
    if (alGetError() == AL_NO_ERROR) {
        m_alEventStateChanged = older[0];
        m_alEventBufferCompleted = older[1];
    }
}

bool_t OpenALAudioDevice::initialize(IWindow*, const AudioDeviceSettings& p_settings)
{
    if (m_initialized) {
        VEK_LOG_WARN("This audio device has been already initialized");
        return 0;
    }
    const ALCchar* chosen = nullptr;
    const ALCchar* names = alcGetString(nullptr, ALC_DEVICE_SPECIFIER);
    if (names != nullptr) {
        // The list is a run of terminated names closed by an empty one. For "A\0BC\0\0" the names
        // start at offsets 0 and 2, and the empty string at offset 5 ends the loop.
        for (const ALCchar* name = names; *name != '\0'; name += std::strlen(name) + 1) {
            VEK_LOG_DEBUG("Audio device: %s", name);
            if (std::memcmp(name, kOpenALDevicePreferredName, sizeof(kOpenALDevicePreferredName)) == 0) {
                chosen = name;
                break;
            }
        }
    }
    VEK_LOG_INFO("Selected audio device: %s", chosen != nullptr ? chosen : "default");
    // With no preferred name found, null asks OpenAL for its default device.
    m_alDevice = alcOpenDevice(chosen);
    if (m_alDevice == nullptr) {
        VEK_LOG_WARN("Unable to initialize OpenAL device with error:%d", static_cast<int>(alcGetError(nullptr)));
        return 0;
    }
    m_alContext = alcCreateContext(m_alDevice, nullptr);
    if (m_alContext == nullptr) {
        VEK_LOG_WARN("Unable to initialize OpenAL context with error:%d", static_cast<int>(alcGetError(nullptr)));
        alcCloseDevice(m_alDevice);
        m_alDevice = nullptr;
        return 0;
    }
    if (!alcMakeContextCurrent(m_alContext)) {
        VEK_LOG_WARN("Unable to make process-wide current OpenAL context with error:%d",
                     static_cast<int>(alcGetError(nullptr)));
        // Undone in reverse order, because OpenAL does not close a device that still has a
        // context.
        alcDestroyContext(m_alContext);
        alcCloseDevice(m_alDevice);
        m_alContext = nullptr;
        m_alDevice = nullptr;
        return 0;
    }
    // The number is kept so that deinitialize can tell whether the current generation is still
    // this device's own.
    m_alContextGeneration = openALBeginContextGeneration();
    // Listener calls act on the current context, so the stored values can only be sent from here
    // on. This also brings back what was set before an earlier deinitialize.
    alListenerf(AL_GAIN, m_masterVolume);
    vek_openALDeviceSendVector(AL_POSITION, m_listenerPosition);
    vek_openALDeviceSendVector(AL_VELOCITY, m_listenerVelocity);
    vek_openALDeviceSendOrientation(m_listenerOrientation);
    applyOpenALDistanceModel(__PRETTY_FUNCTION__);
    // The event types are settled before the callback goes in, so no event reaches this device
    // while they are still being tried.
    enableOpenALEvents();
    alEventCallbackSOFT(openALEventCallback, this);
    m_initialized = 1;
    m_settings = p_settings;
    openALRegisterInitializedDevice(this);
    return 1;
}

bool_t OpenALAudioDevice::deinitialize()
{
    if (!m_initialized) {
        VEK_LOG_WARN("This audio device has not been initialized before, cannot deinitialize");
        return 0;
    }
    // Turning the events off waits for the one being delivered; from inside a report that would be
    // a wait for itself.
    if (openALIsHandlingEvent()) {
        VEK_LOG_WARN("Unable to deinitialize from inside a sound source report");
        return 0;
    }
    // The sources may hold the last references to this device (through
    // their device sounds): it stays alive until this returns.
    OpenALDeviceSelfReference self(m_destroying ? nullptr : getTopLevelInterface());
    // Events off first: the stops below report nothing, and no event is
    // being handled while the sources go.
    if (m_alDevice != nullptr) {
        disableOpenALEvents();
    }
    // Must come before the context is dropped, since stopping the sources takes OpenAL calls.
    releaseSoundSources();
    {
        ScopedLock<RecursiveMutex> lock(m_mutex);
        // Source IDs count from 1 again after the next initialize.
        m_lastSoundSourceID = 0;
    }
    // OpenAL does not destroy a context that is still current, so it is detached first.
    if (!alcMakeContextCurrent(nullptr)) {
        VEK_LOG_WARN("Unable to remove process-wide current OpenAL context");
        return 0;
    }
    // A generation begun since then by another device is left alone.
    if (openALCurrentContextGeneration() == m_alContextGeneration) {
        openALEndContextGeneration();
    }
    m_alContextGeneration = 0;
    if (m_alContext != nullptr) {
        alcDestroyContext(m_alContext);
        m_alContext = nullptr;
    }
    if (m_alDevice != nullptr) {
        alcCloseDevice(m_alDevice);
        m_alDevice = nullptr;
    }
    m_initialized = 0;
    openALUnregisterInitializedDevice(this);
    return 1;
}

void OpenALAudioDevice::queryDeviceMap(HashMap<uint32_t, uint32_t>& p_map)
{
    // No devices are reported: whatever the map held is dropped. The choice of device is made by
    // name in initialize.
    p_map.clear();
}

float OpenALAudioDevice::getMasterVolume() const
{
    return m_masterVolume;
}

bool_t OpenALAudioDevice::setMasterVolume(float p_volume)
{
    if (!isInitializedOrWarn(__PRETTY_FUNCTION__)) {
        return 0;
    }
    // Sent as given; the stored copy is what the next initialize applies.
    alListenerf(AL_GAIN, p_volume);
    m_masterVolume = p_volume;
    return 1;
}

const Vector3<float>& OpenALAudioDevice::getListenerPosition() const
{
    return m_listenerPosition;
}

// Writing through the reference changes only the stored value, even before initialize. OpenAL
// learns of it at the next updateListener or initialize.
Vector3<float>& OpenALAudioDevice::getMutableListenerPosition()
{
    return m_listenerPosition;
}

bool_t OpenALAudioDevice::setListenerPosition(const Vector3<float>& p_position)
{
    if (!isInitializedOrWarn(__PRETTY_FUNCTION__)) {
        return 0;
    }
    m_listenerPosition = p_position;
    vek_openALDeviceSendVector(AL_POSITION, m_listenerPosition);
    return 1;
}

const Vector3<float>& OpenALAudioDevice::getListenerVelocity() const
{
    return m_listenerVelocity;
}

// As with the position, a change made here is not sent until updateListener or initialize.
Vector3<float>& OpenALAudioDevice::getMutableListenerVelocity()
{
    return m_listenerVelocity;
}

bool_t OpenALAudioDevice::setListenerVelocity(const Vector3<float>& p_velocity)
{
    if (!isInitializedOrWarn(__PRETTY_FUNCTION__)) {
        return 0;
    }
    m_listenerVelocity = p_velocity;
    vek_openALDeviceSendVector(AL_VELOCITY, m_listenerVelocity);
    return 1;
}

const Orientation3D<float>& OpenALAudioDevice::getListenerOrientation() const
{
    return m_listenerOrientation;
}

// A change to at or up made here also waits for updateListener or initialize.
Orientation3D<float>& OpenALAudioDevice::getMutableListenerOrientation()
{
    return m_listenerOrientation;
}

bool_t OpenALAudioDevice::setListenerOrientation(const Orientation3D<float>& p_orientation)
{
    if (!isInitializedOrWarn(__PRETTY_FUNCTION__)) {
        return 0;
    }
    m_listenerOrientation = p_orientation;
    // Both vectors go in one call, neither normalised nor checked here; OpenAL needs them not to
    // be parallel.
    vek_openALDeviceSendOrientation(m_listenerOrientation);
    return 1;
}

bool_t OpenALAudioDevice::updateListener()
{
    if (!isInitializedOrWarn(__PRETTY_FUNCTION__)) {
        return 0;
    }
    // All three are sent, since writes through the mutable getters leave no mark. Volume and
    // distance model have no such getter, so their setters have already sent them.
    vek_openALDeviceSendVector(AL_POSITION, m_listenerPosition);
    vek_openALDeviceSendVector(AL_VELOCITY, m_listenerVelocity);
    vek_openALDeviceSendOrientation(m_listenerOrientation);
    return 1;
}

DistanceModelEnum OpenALAudioDevice::getDistanceModel() const
{
    return m_distanceModel;
}

bool_t OpenALAudioDevice::setDistanceModel(DistanceModelEnum p_distanceModel)
{
    if (!isInitializedOrWarn(__PRETTY_FUNCTION__)) {
        return 0;
    }
    // Stored first because applyOpenALDistanceModel reads the member, not an argument.
    m_distanceModel = p_distanceModel;
    applyOpenALDistanceModel(__PRETTY_FUNCTION__);
    return 1;
}

}  // namespace vek
