// Single channels in and out of a track, and appending a track.
#include "vek_common/audio/vek_audio_channel_layouts.h"
#include "vek_common/audio/vek_audio_enum_names.h"
#include "vek_common/base/vek_log.h"
#include "vek_sample/track/vek_audio_track.h"
#include "vek_sample/track/vek_audio_track_layout.h"

#include <cstring>

namespace vek {

namespace {

// Copies p_frames samples of width W from p_src (p_srcStride bytes apart)
// to p_dst (p_dstStride bytes apart).
template <size_t W>
void copyStrided(const uint8_t* p_src, size_t p_srcStride, uint8_t* p_dst, size_t p_dstStride, uint64_t p_frames)
{
    // W is a compile-time constant, so each copy has a fixed size, and since memcpy works on bytes
    // neither pointer has to be aligned for the sample type.
    for (uint64_t i = 0; i < p_frames; ++i) {
        std::memcpy(p_dst, p_src, W);
        p_src += p_srcStride;
        p_dst += p_dstStride;
    }
}

// Chooses between one block copy and a walk sample by sample. Separate strides let it serve both
// directions: getChannel passes a wide source stride and a tight destination, setChannel the
// reverse. For 16-bit stereo that is width 2 with strides 4 and 2.
void copySamples(uint32_t p_width, const uint8_t* p_src, size_t p_srcStride, uint8_t* p_dst, size_t p_dstStride,
                 uint64_t p_frames)
{
    // Both sides are packed, as when the track is mono, so the samples form one run. The product
    // fits because the callers cap p_frames by the bytes the buffers hold.
    if (p_srcStride == p_width && p_dstStride == p_width) {
        std::memcpy(p_dst, p_src, static_cast<size_t>(p_frames * p_width));
        return;
    }
    switch (p_width) {
        case 1:
            copyStrided<1>(p_src, p_srcStride, p_dst, p_dstStride, p_frames);
            break;
        case 2:
            copyStrided<2>(p_src, p_srcStride, p_dst, p_dstStride, p_frames);
            break;
        case 4:
            copyStrided<4>(p_src, p_srcStride, p_dst, p_dstStride, p_frames);
            break;
        // Every width besides 1, 2 and 4 is copied as 8 bytes here, so a new sample width needs a
        // case of its own before it can be used with strides.
        default:
            copyStrided<8>(p_src, p_srcStride, p_dst, p_dstStride, p_frames);
            break;
    }
}

}  // namespace

// Splits one channel out into a mono track of the same length, rate and format. The channel's
// place in a frame comes from m_order, so the order must describe how the samples really lie;
// reorderInto depends on this when it changes the order before calling.
bool_t AudioTrack::getChannel(IAudioTrack* p_dstTrack, AudioChannelTypeEnum p_channel) const
{
    const uint32_t width = vek_getAudioSampleWidth(m_format);
    if (width == 0) {
        VEK_LOG_WARN("Unable to get channel from unsupported audio format:%s(%d)",
                     vek_getAudioSampleFormatName(m_format), static_cast<int>(m_format));
        return 0;
    }
    if (m_data.m_data == nullptr) {
        VEK_LOG_WARN("Unable to get channel from NULL data");
        return 0;
    }
    if (p_dstTrack == nullptr) {
        VEK_LOG_WARN("Unable to get channel into NULL audio track");
        return 0;
    }
    // The checks above leave the destination alone, but from here its old content is replaced,
    // even when the channel turns out not to exist below and 0 is returned.
    p_dstTrack->clear();
    p_dstTrack->init(m_numOfSamples, m_samplesPerSec, m_format, VEK_AUDIO_MODEL_MONO, VEK_AUDIO_ORDER_MONO);
    uint32_t index = 0;
    if (m_model == VEK_AUDIO_MODEL_MONO) {
        if (p_channel != VEK_AUDIO_CHANNEL_TYPE_MONO) {
            VEK_LOG_WARN("Unable to get channel of type:%s(%d) from audio format:%s(%d)",
                         vek_getAudioChannelTypeName(p_channel), static_cast<int>(p_channel),
                         vek_getAudioSampleFormatName(m_format), static_cast<int>(m_format));
            return 0;
        }
    } else if (!vek_getAudioChannelIndexFromType(m_order, p_channel, index)) {
        VEK_LOG_WARN("Unable to get channel of type:%s(%d) from audio order:%s(%d)",
                     vek_getAudioChannelTypeName(p_channel), static_cast<int>(p_channel),
                     vek_getAudioOrderDisplayName(m_order), static_cast<int>(m_order));
        return 0;
    }
    // A mono track is taken whole, as one channel.
    const uint64_t stride = m_model == VEK_AUDIO_MODEL_MONO ? width : uint64_t(m_numOfChannels) * width;
    // Counts the frames whose sample for this channel lies wholly in m_data, which may hold less
    // than m_numOfSamples says. With 16-bit stereo, index 1 and 10 bytes, the stride is 4 and the
    // offset 2, giving (10 - 2 - 2) / 4 + 1 = 2 frames even if the track names 3.
    uint64_t frames = vek_getFramesInside(m_numOfSamples, m_data.m_size, stride, uint64_t(index) * width, width);
    // The second limit is the room the destination really has after init. If either side leaves 0
    // frames, the copy is skipped and the call still returns 1.
    frames = vek_minBytes(frames, p_dstTrack->getDataSize() / width);
    if (frames != 0) {
        copySamples(width, m_data.m_data + uint64_t(index) * width, static_cast<size_t>(stride),
                    p_dstTrack->getData(), width, frames);
    }
    return 1;
}

// Writes a mono track's samples over one channel and leaves the bytes of the others as they are.
// Nothing is converted, so sample count, rate and format must already be equal. The source is read
// as packed samples, one per frame, so callers have to pass a mono track such as getChannel fills.
bool_t AudioTrack::setChannel(const IAudioTrack* p_srcTrack, AudioChannelTypeEnum p_channel)
{
    if (p_srcTrack == nullptr) {
        VEK_LOG_WARN("Unable to set channel from NULL audio track");
        return 0;
    }
    if (p_srcTrack->getNumOfSamples() != m_numOfSamples) {
        VEK_LOG_WARN("Unable to set audio channel with a number of samples:%d not equal to the audio track number of "
                     "samples:%d",
                     static_cast<int>(p_srcTrack->getNumOfSamples()), static_cast<int>(m_numOfSamples));
        return 0;
    }
    if (p_srcTrack->getSamplesPerSec() != m_samplesPerSec) {
        VEK_LOG_WARN("Unable to set audio channel with samples per sec:%d not equal to the audio track samples per "
                     "sec:%d",
                     static_cast<int>(p_srcTrack->getSamplesPerSec()), static_cast<int>(m_samplesPerSec));
        return 0;
    }
    const AudioFormatEnum srcFormat = p_srcTrack->getFormat();
    if (srcFormat != m_format) {
        VEK_LOG_WARN("Unable to set audio channel with format:%s(%d) not equal to audio track format:%s(%d)",
                     vek_getAudioSampleFormatName(srcFormat), static_cast<int>(srcFormat),
                     vek_getAudioSampleFormatName(m_format), static_cast<int>(m_format));
        return 0;
    }
    const uint32_t width = vek_getAudioSampleWidth(m_format);
    if (width == 0) {
        VEK_LOG_WARN("Unable to set channel to unsupported audio format:%s(%d)", vek_getAudioSampleFormatName(m_format),
                     static_cast<int>(m_format));
        return 0;
    }
    uint32_t index = 0;
    if (m_model == VEK_AUDIO_MODEL_MONO) {
        if (p_channel != VEK_AUDIO_CHANNEL_TYPE_MONO) {
            VEK_LOG_WARN("Unable to set channel of type:%s(%d) to audio format:%s(%d)",
                         vek_getAudioChannelTypeName(p_channel), static_cast<int>(p_channel),
                         vek_getAudioSampleFormatName(m_format), static_cast<int>(m_format));
            return 0;
        }
    } else if (!vek_getAudioChannelIndexFromType(m_order, p_channel, index)) {
        VEK_LOG_WARN("Unable to set channel of type:%s(%d) from audio order:%s(%d)",
                     vek_getAudioChannelTypeName(p_channel), static_cast<int>(p_channel),
                     vek_getAudioOrderDisplayName(m_order), static_cast<int>(m_order));
        return 0;
    }
    // The source's samples are read through its data, which a const track
    // only hands out through the non-const accessor.
    IAudioTrack* source = const_cast<IAudioTrack*>(p_srcTrack);
    // Same arithmetic as in getChannel with the roles swapped: stride and offset now belong to the
    // written side. For 16-bit stereo and index 1, frame 3 (counted from 0) is written at byte 3 *
    // 4 + 2 = 14.
    const uint64_t stride = m_model == VEK_AUDIO_MODEL_MONO ? width : uint64_t(m_numOfChannels) * width;
    uint64_t frames = vek_getFramesInside(m_numOfSamples, m_data.m_size, stride, uint64_t(index) * width, width);
    frames = vek_minBytes(frames, source->getDataSize() / width);
    // An empty track has m_size 0 and therefore 0 frames, so its data pointer is not used and the
    // call returns 1, unlike getChannel, which refuses NULL data.
    if (frames != 0) {
        copySamples(width, source->getData(), width, m_data.m_data + uint64_t(index) * width,
                    static_cast<size_t>(stride), frames);
    }
    return 1;
}

// Joins the other track's samples to the end of this one as raw bytes, so channel count, rate,
// format, model and order all have to match: no step here converts or reorders. Both allocations
// come before m_numOfSamples changes, so a refused call leaves the track as it was.
bool_t AudioTrack::append(IAudioTrack* p_track)
{
    if (p_track == nullptr) {
        VEK_LOG_WARN("Unable to append NULL audio track");
        return 0;
    }
    if (p_track->getNumOfChannels() != m_numOfChannels) {
        VEK_LOG_WARN("Unable to append audio track with a number of channels:%d not equal to the audio track number "
                     "of channels:%d",
                     static_cast<int>(p_track->getNumOfChannels()), static_cast<int>(m_numOfChannels));
        return 0;
    }
    if (p_track->getSamplesPerSec() != m_samplesPerSec) {
        VEK_LOG_WARN("Unable to append audio track with samples per sec:%d not equal to the audio track samples per "
                     "sec:%d",
                     static_cast<int>(p_track->getSamplesPerSec()), static_cast<int>(m_samplesPerSec));
        return 0;
    }
    if (p_track->getFormat() != m_format) {
        VEK_LOG_WARN("Unable to append audio track with format:%s(%d) not equal to audio track format:%s(%d)",
                     vek_getAudioSampleFormatName(p_track->getFormat()), static_cast<int>(p_track->getFormat()),
                     vek_getAudioSampleFormatName(m_format), static_cast<int>(m_format));
        return 0;
    }
    if (p_track->getModel() != m_model) {
        VEK_LOG_WARN("Unable to append audio track with model:%s(%d) not equal to audio track model:%s(%d)",
                     vek_getAudioModelDisplayName(p_track->getModel()), static_cast<int>(p_track->getModel()),
                     vek_getAudioModelDisplayName(m_model), static_cast<int>(m_model));
        return 0;
    }
    if (p_track->getOrder() != m_order) {
        VEK_LOG_WARN("Unable to append audio track with order:%s(%d) not equal to audio track order:%s(%d)",
                     vek_getAudioOrderDisplayName(p_track->getOrder()), static_cast<int>(p_track->getOrder()),
                     vek_getAudioOrderDisplayName(m_order), static_cast<int>(m_order));
        return 0;
    }
    const uint32_t width = vek_getAudioSampleWidth(m_format);
    if (width == 0) {
        VEK_LOG_WARN("Unable to append audio track to unsupported audio format:%s(%d)",
                     vek_getAudioSampleFormatName(m_format), static_cast<int>(m_format));
        return 0;
    }
    // Read before anything changes, so a track appended to itself is doubled by its old length.
    const uint64_t added = p_track->getNumOfSamples();
    uint64_t frames = 0;
    uint64_t offset = 0;
    uint64_t size = 0;
    uint64_t addedBytes = 0;
    // Works out the sizes before allocating. Adding 50 frames of 16-bit stereo to 100 gives frames
    // 150, offset 400, size 600 and addedBytes 200. The offset follows from the sample count
    // rather than from m_data.m_size, so the new samples start where the next frame belongs.
    if (__builtin_add_overflow(m_numOfSamples, added, &frames) ||
        !vek_getAudioByteCount(m_numOfSamples, m_numOfChannels, width, offset) ||
        !vek_getAudioByteCount(frames, m_numOfChannels, width, size) ||
        !vek_getAudioByteCount(added, m_numOfChannels, width, addedBytes)) {
        VEK_LOG_WARN("Unable to append audio track: %llu and %llu samples do not fit in memory",
                     static_cast<unsigned long long>(m_numOfSamples), static_cast<unsigned long long>(added));
        return 0;
    }
    // The other track's bytes as they were before the call (it may be this
    // track), never more than it holds.
    addedBytes = vek_minBytes(addedBytes, p_track->getDataSize());
    // The bytes go through a buffer of their own because resizing m_data may free the block that
    // p_track->getData() points to when both are the same track.
    Array<unsigned char> appended;
    if (addedBytes != 0) {
        if (!vek_resizeAudioData(appended, addedBytes)) {
            VEK_LOG_WARN("Unable to append audio track: cannot allocate %llu bytes",
                         static_cast<unsigned long long>(addedBytes));
            return 0;
        }
        std::memcpy(appended.m_data, p_track->getData(), static_cast<size_t>(addedBytes));
    }
    if (!vek_resizeAudioData(m_data, size)) {
        VEK_LOG_WARN("Unable to append audio track: cannot allocate %llu bytes", static_cast<unsigned long long>(size));
        return 0;
    }
    if (addedBytes != 0) {
        std::memcpy(m_data.m_data + offset, appended.m_data, static_cast<size_t>(addedBytes));
    }
    m_numOfSamples = frames;
    return 1;
}

}  // namespace vek
