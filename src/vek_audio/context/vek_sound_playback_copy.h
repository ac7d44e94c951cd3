// What the audio context copies out of its records under its mutex, so that
// it can call the device without holding the mutex.
#ifndef VEK_AUDIO_CONTEXT_VEK_SOUND_PLAYBACK_COPY_H
#define VEK_AUDIO_CONTEXT_VEK_SOUND_PLAYBACK_COPY_H

#include "vek_audio/context/vek_sound_playback.h"
#include "vek_common/base/vek_log.h"

#include <cstddef>
#include <vector>

namespace vek {

// A short list kept inline; past N elements it moves to the heap.
template <typename T, size_t N>
class AudioContextInlineList {
public:
    AudioContextInlineList() : m_size(0) {}
    AudioContextInlineList(const AudioContextInlineList&) = delete;
    AudioContextInlineList& operator=(const AudioContextInlineList&) = delete;

    void clear()
    {
        m_size = 0;
        m_heap.clear();
    }
    void pushBack(const T& p_value)
    {
        if (m_size < N) {
            m_inline[m_size] = p_value;
        } else {
            if (m_size == N) {
                m_heap.assign(m_inline, m_inline + N);
            }
            m_heap.push_back(p_value);
        }
        ++m_size;
    }
    size_t getSize() const { return m_size; }
    bool isEmpty() const { return m_size == 0; }
    T* getData() { return m_size > N ? m_heap.data() : m_inline; }
    const T* getData() const { return m_size > N ? m_heap.data() : m_inline; }
    const T& operator[](size_t p_index) const { return getData()[p_index]; }

private:
    T m_inline[N];
    size_t m_size;
    std::vector<T> m_heap;
};

typedef AudioContextInlineList<PlaybackSoundSource, 8> PlaybackSourceList;

// One playback as an operation needs it, with its slot's factors when the
// slot was found.
struct SoundPlaybackCopy {
    bool_t m_isForListener;
    bool_t m_isStream;
    uint32_t m_audioRenderingSlotID;
    float m_volume;
    float m_pitch;
    Vector3<float> m_panning;  // zero for listener playbacks
    AudioChannelTypeEnum m_speakerChannel;  // NONE for listener playbacks
    SoundPlaybackStateEnum m_state;
    SoundEventCallback m_soundEventCallback;
    QueueBufferCallback m_queueBufferCallback;
    PlaybackSourceList m_soundSources;
    bool_t m_slotFound;
    float m_slotVolume;
    float m_slotPitch;
};

// Copies p_playback (and p_slot's factors, when not null) into p_copy.
void vek_copySoundPlayback(const SoundPlayback& p_playback, const AudioRenderingSlot* p_slot,
                           SoundPlaybackCopy& p_copy);

// Calls p_apply(sourceID) for each copied source in order; at the first
// false logs p_refusal (playback id, source id) as a warning of p_function
// and returns 0.
template <typename Apply>
bool_t vek_applyToPlaybackSources(const SoundPlaybackCopy& p_copy, uint32_t p_soundPlaybackID,
                                  const char* p_function, const char* p_refusal, Apply p_apply)
{
    for (size_t index = 0; index < p_copy.m_soundSources.getSize(); ++index) {
        const uint32_t sourceID = p_copy.m_soundSources[index].soundSourceID;
        if (!p_apply(sourceID)) {
            vek_log(VEK_MODULE_NAME, 0, LOG_LEVEL_WARN, p_function, p_refusal, p_soundPlaybackID, sourceID);
            return 0;
        }
    }
    return 1;
}

}  // namespace vek

#endif
