// The audio device over OpenAL: one output device and one context, made
// current for the whole process, with the listener, the master volume and
// the distance model, which survive deinitialize and are applied again by
// the next initialize. It makes the device sounds (OpenALSound) and owns the
// sound sources with their buffer queues; OpenAL's event thread reports
// through openALEventCallback.
#ifndef VEK_LIB_OPENAL_DEVICE_VEK_OPENAL_AUDIO_DEVICE_H
#define VEK_LIB_OPENAL_DEVICE_VEK_OPENAL_AUDIO_DEVICE_H

#include "vek_common/audio/vek_w_audio_device.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/object/vek_class_macros.h"
#include "vek_lib_openAL/loader/vek_openal_functions.h"

#include <cstdint>

namespace vek {

class OpenALSound;

class OpenALAudioDevice : public WAudioDevice {
public:
    OpenALAudioDevice();
    ~OpenALAudioDevice() override;
    OpenALAudioDevice(const OpenALAudioDevice&) = delete;
    OpenALAudioDevice& operator=(const OpenALAudioDevice&) = delete;

    VEK_CLASS_IDENTITY

    bool_t initialize(IWindow* p_window, const AudioDeviceSettings& p_settings) override;
    bool_t deinitialize() override;
    void queryDeviceMap(HashMap<uint32_t, uint32_t>& p_map) override;

    // Device sounds (vek_openal_audio_device_sounds.cpp). Every device sound
    // is an OpenALSound made here; a live source's device sound is neither
    // reloaded nor deleted (warning, false).
    IDeviceSound* createDeviceSoundFromSystemResource(ISound* p_sound) override;
    bool_t updateDeviceSoundFromSystemResource(IDeviceSound* p_deviceSound, ISound* p_sound) override;
    // Deletes the buffers; the device sound stays with its owner.
    bool_t deleteDeviceSound(IDeviceSound* p_deviceSound) override;

    float getMasterVolume() const override;
    // No clamping.
    bool_t setMasterVolume(float p_volume) override;
    const Vector3<float>& getListenerPosition() const override;
    Vector3<float>& getMutableListenerPosition() override;
    bool_t setListenerPosition(const Vector3<float>& p_position) override;
    const Vector3<float>& getListenerVelocity() const override;
    Vector3<float>& getMutableListenerVelocity() override;
    bool_t setListenerVelocity(const Vector3<float>& p_velocity) override;
    const Orientation3D<float>& getListenerOrientation() const override;
    Orientation3D<float>& getMutableListenerOrientation() override;
    bool_t setListenerOrientation(const Orientation3D<float>& p_orientation) override;
    // Sends the stored position, velocity and orientation again.
    bool_t updateListener() override;
    // The value last requested, also an unsupported one.
    DistanceModelEnum getDistanceModel() const override;
    // Stores the value, then applies it; an unsupported value applies no
    // distance model (with a warning) and still succeeds.
    bool_t setDistanceModel(DistanceModelEnum p_distanceModel) override;

    // Sound sources (vek_openal_audio_device_sources.cpp) and their queues
    // (vek_openal_audio_device_queues.cpp).


private:
    bool_t isInitializedOrWarn(const char* p_signature) const;
    void applyOpenALDistanceModel(const char* p_signature);
    void enableOpenALEvents();
    OpenALSound* ownOpenALSound(IDeviceSound* p_deviceSound, const char* p_refusal, const char* p_signature);

    AudioDeviceSettings m_settings;
    bool_t m_initialized;
    ALCcontext* m_alContext;
    ALCdevice* m_alDevice;
    float m_masterVolume;
    DistanceModelEnum m_distanceModel;
    Vector3<float> m_listenerPosition;
    Vector3<float> m_listenerVelocity;
    Orientation3D<float> m_listenerOrientation;
    // The OpenAL event types enabled by initialize (state changed, buffer
    // completed); 0 when none could be enabled.
    int32_t m_alEventStateChanged;
    int32_t m_alEventBufferCompleted;
    // The generation of the context this device made current (0: none).
    uint64_t m_alContextGeneration;

    // Sound-source members.

};

}  // namespace vek

#endif
