// One OpenAL source of the OpenAL device, addressed by its sound-source ID:
// it plays one channel of a device sound, or the buffers queued on it.
// Every member is read and written under m_mutex once the source is listed
// by the device; m_alSource never changes after alGenSources.
#ifndef VEK_LIB_OPENAL_SOURCES_VEK_SOUND_SOURCE_H
#define VEK_LIB_OPENAL_SOURCES_VEK_SOUND_SOURCE_H

#include "vek_common/audio/vek_audio_device_types.h"
#include "vek_common/audio/vek_audio_enums.h"
#include "vek_common/base/vek_ref_counted_data.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/math/vek_vector3.h"
#include "vek_common/threads/vek_threading.h"
#include "vek_lib_openAL/loader/vek_openal_containers.h"
#include "vek_lib_openAL/loader/vek_openal_functions.h"

#include <atomic>
#include <cstdint>

namespace vek {

class IAudioContext;
class IDeviceSound;
class SoundBuffer;

class SoundSource : public RefCountedData {
public:
    SoundSource();
    // Deletes the OpenAL source when the context it was made in is still
    // current (no OpenAL call otherwise), gives up the device sound and the
    // queued records without their callbacks.
    ~SoundSource() override;
    SoundSource(const SoundSource&) = delete;
    SoundSource& operator=(const SoundSource&) = delete;

    virtual bool_t isForListener() const = 0;

    // Takes the hold on p_deviceSound (null: none) that the source keeps.
    void attachDeviceSound(IDeviceSound* p_deviceSound);
    // alGenSources, remembering the context generation it was made in.
    void generateALSource();

    // Queues p_buffer and appends its record (under m_mutex); false, and no
    // record, when OpenAL refuses the buffer.
    bool_t queueBuffer(ALuint p_buffer, IDeviceSound* p_deviceSound, QueueBufferCallback p_callback,
                       void* p_userData);

    // The deletion has stopped the source (under m_mutex): from now on its
    // events call nobody.
    void markRemoved();

    // OpenAL's events (event thread; each takes m_mutex). Processed buffers
    // go to their records' callbacks, oldest first; a state change updates
    // m_state and calls m_eventCallback, except for a stop already reported.
    void processOpenALQueuedBuffers();
    void processOpenALSourceState();

    // A state set by the device's controls (under m_mutex, no callback).
    void storeControlState(SoundSourceStateEnum p_state);
    // The device has started the queue (under m_mutex); m_state is left to
    // OpenAL's event.
    void noteQueueStarted();
    // Started, and no stop stored since: worth asking OpenAL whether it has
    // stopped without an event. Read without m_mutex.
    bool_t isStopAwaited() const;
    // A stop whose event OpenAL dropped (its event queue is full when many
    // sources end at once): when the source was started and OpenAL reports
    // it stopped, its played buffers and then the state change are handled
    // as their events would be. Takes m_mutex; with p_wait 0 it gives up
    // (false) when another thread holds it.
    bool_t processMissedOpenALStop(bool_t p_wait);

    IDeviceSound* m_deviceSound;
    float m_volume;
    float m_pitch;
    bool_t m_loop;
    AudioChannelTypeEnum m_soundChannel;
    SoundEventCallback m_eventCallback;
    IAudioContext* m_audioContext;
    uint32_t m_id;
    uint32_t m_playbackID;
    ALuint m_alSource;
    SoundSourceStateEnum m_state;
    List<SoundBuffer*> m_queue;
    mutable RecursiveMutex m_mutex;

private:
    // Stores OpenAL's state p_state; false when it is a stop already
    // reported, which calls nobody.
    bool_t storeOpenALState(ALint p_state);
    // Started, listed, and OpenAL reports it stopped (under m_mutex).
    bool_t isStoppedUnreported() const;
    void callEventCallback();

    // The context generation of m_alSource (0: none made).
    uint64_t m_alContextGeneration;
    bool_t m_removed;
    // Set by a start, cleared when a stop is stored.
    std::atomic<bool> m_stopAwaited;
    // A STOPPED state has reached m_eventCallback and no start came since.
    bool_t m_stopReported;
};

// Plays at the fixed place of one speaker, relative to the listener.
class SoundSourceForDeviceSpeaker : public SoundSource {
public:
    SoundSourceForDeviceSpeaker() : SoundSource(), m_speakerChannel(VEK_AUDIO_CHANNEL_TYPE_MONO) {}

    bool_t isForListener() const override { return 0; }

    AudioChannelTypeEnum m_speakerChannel;
};

// Placed freely in the listener's space, with distance and cone attenuation.
class SoundSourceForListener : public SoundSource {
public:
    SoundSourceForListener()
        : SoundSource(),
          m_position(0.0f, 0.0f, 0.0f),
          m_velocity(0.0f, 0.0f, 0.0f),
          m_direction(0.0f, 0.0f, 0.0f),
          m_innerRadius(0.0f),
          m_outerRadius(0.0f),
          m_innerConeAngle(0.0f),
          m_outerConeAngle(0.0f),
          m_rolloffFactor(0.0f),
          m_minGain(0.0f),
          m_maxGain(0.0f)
    {
    }

    bool_t isForListener() const override { return 1; }

    Vector3<float> m_position;
    Vector3<float> m_velocity;
    Vector3<float> m_direction;
    float m_innerRadius;
    float m_outerRadius;
    float m_innerConeAngle;
    float m_outerConeAngle;
    float m_rolloffFactor;
    float m_minGain;
    float m_maxGain;
};

}  // namespace vek

#endif
