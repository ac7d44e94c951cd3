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
    // track (element i of a channel array must be a track: asserted).
    // Refused (false, buffers kept) for an unsupported model, too few
    // channels, while a live source uses the buffers, or with no current
    // OpenAL context. A failed upload stops at once (false); the buffers
    // loaded before it keep their new data.
    bool_t update(AudioModelEnum p_model, const IArrayOfObjects* p_regular, const IArrayOfObjects* p_subwoofer,
                  const IArrayOfObjects* p_overhead);
    // The buffer that plays p_channel; p_buffer is left alone when refused
    // (an unsupported channel, too few buffers, or buffers of an OpenAL
    // context that is gone).
    bool_t getALBufferFromChannel(AudioChannelTypeEnum p_channel, ALuint& p_buffer) const;
    // Deletes every buffer and empties the arrays; refused (warning, false)
    // while a live source uses them. Buffers whose OpenAL context is no
    // longer current are only forgotten (they went with their context).
    virtual bool_t releaseDeviceResources();
    bool_t releaseDeviceResources_This();

    // A source attached or queued one of the buffers (and holds a reference
    // on this device sound) until the matching releaseSourceUse.
    void addSourceUse();
    void releaseSourceUse();
    uint32_t getSourceUseCount() const;

private:
    // The buffers belong to the OpenAL context that is current.
    bool_t ownsCurrentBuffers() const;
    void dropBuffers(Array<unsigned int>& p_buffers, const char* p_dataAssertion);
    // p_count buffers, kept when p_buffers already holds that many.
    bool_t makeBuffers(Array<unsigned int>& p_buffers, uint32_t p_count, const char* p_dataAssertion);
    bool_t uploadChannel(const IArrayOfObjects* p_channels, uint32_t p_index, ALuint p_buffer);

    Array<unsigned int> m_regularChannels;
    Array<unsigned int> m_subwooferChannels;
    Array<unsigned int> m_overheadChannels;
    // The OpenAL context generation the buffers were made in (0: none).
    uint64_t m_alContextGeneration;
    std::atomic<uint32_t> m_sourceUseCount;
};

// alBufferData of the track's samples, taken as one channel: UINT_8,
// INT_16_LE or FLOAT_32_LE. Refused (warning, false) for another format, a
// data size other than samples x sample size, sizes beyond ALsizei or a rate
// of 0. OpenAL's own error state is not read.
bool_t uploadOpenALAudioTrack(ALuint p_buffer, IAudioTrack* p_track);

}  // namespace vek

#endif
