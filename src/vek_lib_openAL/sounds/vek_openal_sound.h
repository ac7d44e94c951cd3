// The OpenAL device's device sound: one OpenAL buffer per channel of the
// sound it was made from, handed out by channel type to the sources that
// play or queue it.
#ifndef VEK_LIB_OPENAL_SOUNDS_VEK_OPENAL_SOUND_H
#define VEK_LIB_OPENAL_SOUNDS_VEK_OPENAL_SOUND_H

#include "vek_common/audio/vek_audio_enums.h"
#include "vek_common/audio/vek_w_device_sound.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/object/vek_class_macros.h"
#include "vek_lib_openAL/loader/vek_openal_functions.h"

#include <atomic>
#include <cstdint>

namespace vek {

class IArrayOfObjects;
class IAudioTrack;

class OpenALSound : public WDeviceSound {
public:
    OpenALSound();
    ~OpenALSound() override;
    OpenALSound(const OpenALSound&) = delete;
    OpenALSound& operator=(const OpenALSound&) = delete;

    VEK_CLASS_IDENTITY

    // (Re)creates the buffers p_model needs and loads each from its channel
    // track. Refused (false, buffers kept) while a live source uses them.
    bool_t update(AudioModelEnum p_model, const IArrayOfObjects* p_regular, const IArrayOfObjects* p_subwoofer,
                  const IArrayOfObjects* p_overhead);
    // The buffer that plays p_channel; p_buffer is left alone when refused.
    bool_t getALBufferFromChannel(AudioChannelTypeEnum p_channel, ALuint& p_buffer) const;
    // Deletes every buffer and empties the arrays; refused (warning, false)
    // while a live source uses them.
    virtual bool_t releaseDeviceResources();
    bool_t releaseDeviceResources_This();

    // A source attached or queued one of the buffers (and holds a reference
    // on this device sound) until the matching releaseSourceUse.
    void addSourceUse();
    void releaseSourceUse();
    uint32_t getSourceUseCount() const;

private:
    Array<unsigned int> m_regularChannels;
    Array<unsigned int> m_subwooferChannels;
    Array<unsigned int> m_overheadChannels;
    // The OpenAL context generation the buffers were made in (0: none).
    uint64_t m_alContextGeneration;
    std::atomic<uint32_t> m_sourceUseCount;
};

// alBufferData of the track's samples, taken as one channel.
bool_t uploadOpenALAudioTrack(ALuint p_buffer, IAudioTrack* p_track);

}  // namespace vek

#endif
