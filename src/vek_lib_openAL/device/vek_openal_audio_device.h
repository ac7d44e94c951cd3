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
#include "vek_common/threads/vek_threading.h"
#include "vek_lib_openAL/device/vek_openal_event_callback.h"
#include "vek_lib_openAL/device/vek_openal_source_properties.h"
#include "vek_lib_openAL/loader/vek_openal_containers.h"
#include "vek_lib_openAL/loader/vek_openal_functions.h"
#include "vek_lib_openAL/sources/vek_sound_source_reference.h"

#include <atomic>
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
    // (vek_openal_audio_device_queues.cpp). IDs count from 1 and skip the
    // ones in use; an ID that names no live source fails without a message.
    uint32_t createSoundSourceForDeviceSpeaker(IDeviceSound* p_deviceSound, float p_volume, float p_pitch,
                                               uint64_t p_cursor, bool_t p_loop, AudioChannelTypeEnum p_soundChannel,
                                               AudioChannelTypeEnum p_speakerChannel, SoundEventCallback p_callback,
                                               IAudioContext* p_audioContext, uint32_t p_soundPlaybackID) override;
    uint32_t createSoundSourceForListener(IDeviceSound* p_deviceSound, float p_volume, float p_pitch,
                                          uint64_t p_cursor, bool_t p_loop, AudioChannelTypeEnum p_soundChannel,
                                          const Vector3<float>& p_position, const Vector3<float>& p_velocity,
                                          const Vector3<float>& p_direction, float p_innerRadius, float p_outerRadius,
                                          float p_innerConeAngle, float p_outerConeAngle, float p_rolloffFactor,
                                          float p_minGain, float p_maxGain, SoundEventCallback p_callback,
                                          IAudioContext* p_audioContext, uint32_t p_soundPlaybackID) override;
    bool_t pushBackSoundInSourceQueue(uint32_t p_soundSourceID, IDeviceSound* p_deviceSound,
                                      AudioChannelTypeEnum p_soundChannel, QueueBufferCallback p_callback,
                                      void* p_userData) override;
    // Starts the sources that are not playing, in order; stops at the first
    // unknown ID.
    bool_t playSoundsInSourceQueue(Array<unsigned int> p_soundSourceIDs) override;
    // After it returns, the source's events call nobody.
    bool_t deleteSoundSource(uint32_t p_soundSourceID) override;
    bool_t playSoundSource(uint32_t p_soundSourceID) override;
    bool_t stopSoundSource(uint32_t p_soundSourceID) override;
    bool_t pauseSoundSource(uint32_t p_soundSourceID) override;
    bool_t rewindSoundSource(uint32_t p_soundSourceID) override;
    bool_t seekSoundSource(uint32_t p_soundSourceID, uint64_t p_cursor) override;
    // The cached state: set by the controls and by OpenAL's state changes.
    SoundSourceStateEnum getSoundSourceState(uint32_t p_soundSourceID) const override;
    uint64_t getSoundSourceCursor(uint32_t p_soundSourceID) const override;
    AudioChannelTypeEnum getSoundSourceSoundChannel(uint32_t p_soundSourceID) const override;
    // NONE for a listener source.
    AudioChannelTypeEnum getSoundSourceSpeakerChannel(uint32_t p_soundSourceID) const override;
#define VEK_OPENAL_DECLARE_SOURCE_PROPERTY(p_get, p_set, p_type, p_argument, p_kind, p_member, p_alName) \
    p_type p_get(uint32_t p_soundSourceID) const override;                                              \
    bool_t p_set(uint32_t p_soundSourceID, p_argument p_value) override;
    VEK_OPENAL_SOURCE_PROPERTIES(VEK_OPENAL_DECLARE_SOURCE_PROPERTY)
#undef VEK_OPENAL_DECLARE_SOURCE_PROPERTY

private:
    bool_t isInitializedOrWarn(const char* p_signature) const;
    void applyOpenALDistanceModel(const char* p_signature);
    void enableOpenALEvents();
    void disableOpenALEvents();

    friend void openALEventCallback(ALenum p_eventType, ALuint p_object, ALuint p_param, ALsizei p_length,
                                    const ALchar* p_message, void* p_userParam);
    // Reaches the sources of a device in the tests.
    friend class OpenALAudioDeviceProbe;

    // The source by ID or by OpenAL name, referenced under m_mutex for the
    // caller; empty when none.
    SoundSourceReference findSoundSource(uint32_t p_soundSourceID) const;
    // findSoundSource on an initialized device; before initialize warns
    // under p_signature and finds nothing.
    SoundSourceReference findUsableSoundSource(uint32_t p_soundSourceID, const char* p_signature) const;
    SoundSourceReference findSoundSourceByALSource(ALuint p_alSource) const;
    // The next ID after m_lastSoundSourceID that no live source has.
    uint32_t drawSoundSourceID();
    // Draws the ID, fills the members every source has, makes the OpenAL
    // source and attaches the device sound's buffer. 0 when that buffer is
    // missing: the source is released again.
    uint32_t prepareSoundSource(SoundSource* p_source, IDeviceSound* p_deviceSound, float p_volume, float p_pitch,
                                bool_t p_loop, AudioChannelTypeEnum p_soundChannel, SoundEventCallback p_callback,
                                IAudioContext* p_audioContext, uint32_t p_soundPlaybackID, const char* p_signature);
    // Lists a prepared source in both maps (the creation's reference goes to
    // the ID map); false, and the source released, when its ID or OpenAL
    // name is taken.
    bool_t listSoundSource(SoundSource* p_source, const char* p_signature);
    // True when p_deviceSound is null or made by this device; otherwise the
    // warning "... by a different audio device. <p_refusal>".
    bool_t isOwnDeviceSoundOrWarn(IDeviceSound* p_deviceSound, const char* p_signature, const char* p_refusal);
    bool_t controlSoundSource(uint32_t p_soundSourceID, void(AL_APIENTRY* p_control)(ALuint),
                              SoundSourceStateEnum p_state, const char* p_signature);
    // Takes every source out of both maps, stops it and gives up the maps'
    // references.
    void releaseSoundSources();
    // Stops whose events OpenAL dropped (vek_openal_audio_device_stops.cpp):
    // each started source that OpenAL reports stopped is handled as its
    // state change, under its own mutex and no other. With p_wait 0 the
    // sources another thread holds are left to a later check.
    void processMissedSourceStops(bool_t p_wait);
    // The event thread checks every few events it handles; a source creation
    // checks when no check ran for a few milliseconds, never waiting.
    void noteOpenALEventHandled();
    void checkMissedSourceStopsOnCreation();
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

    // Sources by ID; m_mutex guards both maps and m_lastSoundSourceID. Each
    // map holds a reference on each source. The mutex is never held while a
    // source's own mutex is taken or an OpenAL call is made.
    HashMap<unsigned int, SoundSource*> m_soundSources;
    uint32_t m_lastSoundSourceID;
    mutable RecursiveMutex m_mutex;
    HashMap<unsigned int, SoundSource*> m_soundSourcesByALSource;
    // Set by the destructor: deinitialize then takes no reference on it.
    bool_t m_destroying;
    // Events handled since the event thread last looked for missed stops,
    // and the steady-clock time (nanoseconds) when a look last ended or a
    // creation's began.
    std::atomic<uint32_t> m_openALEventsSinceStopCheck;
    std::atomic<int64_t> m_lastStopCheckTime;
};

}  // namespace vek

#endif
