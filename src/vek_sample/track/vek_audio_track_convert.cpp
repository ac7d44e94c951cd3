// Conversion of a track into another one's rate, sample format and channel
// order, and in place through changeFormat.
#include "vek_common/audio/vek_audio_enum_names.h"
#include "vek_common/base/vek_log.h"
#include "vek_common/base/vek_memory_headroom.h"
#include "vek_sample/track/vek_audio_sample_conversion.h"
#include "vek_sample/track/vek_audio_track.h"
#include "vek_sample/track/vek_audio_track_layout.h"

#include <speex/speex_resampler.h>

#include <cstring>

namespace vek {

namespace {

// The channel types of a model in ascending value, or false.
bool_t channelTypesOfModel(AudioModelEnum p_model, uint32_t& p_first, uint32_t& p_last)
{
    // The types of a model are consecutive numbers, so first and last are enough to name them: 5.1
    // runs from 8 to 13, which is 6 channels. The widest range, 21 to 28, fills the 8 slots of
    // ChannelTracks. Models without a case, mono among them, return 0 and leave both outputs
    // unset.
    switch (p_model) {
        case VEK_AUDIO_MODEL_STEREO:
            p_first = 2, p_last = 3;
            return 1;
        case VEK_AUDIO_MODEL_QUADRAPHONIC:
            p_first = 4, p_last = 7;
            return 1;
        case VEK_AUDIO_MODEL_SURROUND_5_1:
            p_first = 8, p_last = 13;
            return 1;
        case VEK_AUDIO_MODEL_SURROUND_6_1:
            p_first = 14, p_last = 20;
            return 1;
        case VEK_AUDIO_MODEL_SURROUND_7_1:
            p_first = 21, p_last = 28;
            return 1;
        default:
            return 0;
    }
}

// The channel's word in the reordering messages.
const char* channelWord(uint32_t p_type)
{
    switch (p_type) {
        case 2:
            return "left";
        case 3:
            return "right";
        case 4: case 8: case 14: case 21:
            return "front-left";
        case 5: case 9: case 15: case 22:
            return "front-right";
        case 10: case 16: case 23:
            return "front-center";
        case 11: case 17: case 24:
            return "side-left";
        case 12: case 18: case 25:
            return "side-right";
        case 19:
            return "back-center";
        case 6: case 26:
            return "back-left";
        case 7: case 27:
            return "back-right";
        // Reached by 13, 20 and 28, the last type of each surround model. The word goes into log
        // messages and has no effect on the samples.
        default:
            return "subwoofer";
    }
}

// Releases the tracks it holds when it goes.
struct ChannelTracks {
    // Starting the slots at null lets the destructor run after any number of them has been filled,
    // which reorderInto relies on for its early returns.
    IAudioTrack* m_tracks[8] = {};
    ~ChannelTracks()
    {
        for (IAudioTrack* track : m_tracks) {
            if (track != nullptr) {
                track->release();
            }
        }
    }
};

}  // namespace

// One call of the resampler from this track's samples into p_buffer, which
// gets p_frames frames in this track's format; frames the call does not
// produce stay zero.
bool_t AudioTrack::resampleInto(uint64_t p_frames, uint32_t p_rate, Array<uint8_t>& p_buffer) const
{
    const bool_t isInt = m_format == VEK_AUDIO_FORMAT_INT_16_LE;
    if (m_numOfSamples > UINT32_MAX || p_frames > UINT32_MAX) {
        VEK_LOG_WARN("Unable to resample %llu frames into %llu frames: the resampler counts frames in 32 bits",
                     static_cast<unsigned long long>(m_numOfSamples), static_cast<unsigned long long>(p_frames));
        return 0;
    }
    if (m_numOfChannels == 0) {
        VEK_LOG_WARN("Unable to resample a track of 0 channels");
        return 0;
    }
    int error = 0;
    // The state covers all interleaved channels, at quality 4 of the library's 0 to 10. Each
    // return from here on has to destroy it first.
    SpeexResamplerState* resampler =
        speex_resampler_init(m_numOfChannels, m_samplesPerSec, p_rate, 4, &error);
    if (resampler == nullptr || error != 0) {
        VEK_LOG_WARN("Unable to initialize Speex resampler: %d", error);
        if (resampler != nullptr) {
            speex_resampler_destroy(resampler);
        }
        return 0;
    }
    if (!isInt && m_format != VEK_AUDIO_FORMAT_FLOAT_32_LE) {
        VEK_LOG_WARN("Unsupported format for resampler:%d", static_cast<int>(m_format));
        speex_resampler_destroy(resampler);
        return 0;
    }
    const uint32_t width = isInt ? 2 : 4;
    uint64_t size = 0;
    if (!vek_getAudioByteCount(p_frames, m_numOfChannels, width, size) || !vek_resizeAudioData(p_buffer, size)) {
        VEK_LOG_WARN("Unable to resample: cannot allocate %llu frames", static_cast<unsigned long long>(p_frames));
        speex_resampler_destroy(resampler);
        return 0;
    }
    // Resizing does not write the new bytes, and the resampler may deliver fewer frames than asked
    // for, so without this the tail would hold leftovers instead of silence.
    if (size != 0) {
        std::memset(p_buffer.m_data, 0, static_cast<size_t>(size));
    }
    // Never more input frames than the samples hold.
    const uint64_t frameBytes = uint64_t(m_numOfChannels) * width;
    // With 16-bit stereo a frame is 4 bytes, so a track that names 1000 frames but holds 3200
    // bytes hands in 800. The range check at the top keeps both casts within 32 bits.
    spx_uint32_t inFrames = static_cast<spx_uint32_t>(vek_minBytes(m_numOfSamples, m_data.m_size / frameBytes));
    spx_uint32_t outFrames = static_cast<spx_uint32_t>(p_frames);
    if (isInt) {
        // Both counts go in as the frames offered and the room available, and come back as the
        // frames used and produced. The returned values are not read, so a short output still
        // counts as success.
        error = speex_resampler_process_interleaved_int(resampler, reinterpret_cast<const spx_int16_t*>(m_data.m_data),
                                                        &inFrames, reinterpret_cast<spx_int16_t*>(p_buffer.m_data),
                                                        &outFrames);
    } else {
        error = speex_resampler_process_interleaved_float(resampler, reinterpret_cast<const float*>(m_data.m_data),
                                                          &inFrames, reinterpret_cast<float*>(p_buffer.m_data),
                                                          &outFrames);
    }
    speex_resampler_destroy(resampler);
    if (error != 0) {
        VEK_LOG_WARN(isInt ? "Resampling 16-bit int from %llu (%u Hz) to %llu (%u Hz) failed: %d"
                           : "Resampling 32-bit float from %llu (%u Hz) to %llu (%u Hz) failed: %d",
                     static_cast<unsigned long long>(m_numOfSamples), m_samplesPerSec,
                     static_cast<unsigned long long>(p_frames), p_rate, error);
        return 0;
    }
    return 1;
}

// Fills p_dstTrack from this track; the destination's own rate, sample count, format and order say
// what is wanted. Samples are resampled in the source format, then converted, then reordered in
// place. Channel count and model have to be equal already, as no step mixes channels.
bool_t AudioTrack::convert(IAudioTrack* p_dstTrack) const
{
    if (p_dstTrack == nullptr) {
        VEK_LOG_WARN("Unable to convert to NULL destination audio track");
        return 0;
    }
    const uint32_t srcWidth = vek_getAudioSampleWidth(m_format);
    if (srcWidth == 0) {
        VEK_LOG_WARN("Unable to convert from unsupported source audio format:%s(%d)",
                     vek_getAudioSampleFormatName(m_format), static_cast<int>(m_format));
        return 0;
    }
    const AudioFormatEnum dstFormat = p_dstTrack->getFormat();
    const uint32_t dstWidth = vek_getAudioSampleWidth(dstFormat);
    if (dstWidth == 0) {
        VEK_LOG_WARN("Unable to convert to unsupported destination audio format:%s(%d)",
                     vek_getAudioSampleFormatName(dstFormat), static_cast<int>(dstFormat));
        return 0;
    }
    if (p_dstTrack->getNumOfChannels() != m_numOfChannels || p_dstTrack->getModel() != m_model) {
        return 0;
    }
    const uint32_t rate = p_dstTrack->getSamplesPerSec();
    const uint64_t frames = p_dstTrack->getNumOfSamples();
    p_dstTrack->changeSize(frames);

    const uint8_t* block = m_data.m_data;
    uint64_t blockBytes = m_data.m_size;
    Array<uint8_t> resampled;
    // block keeps pointing at the track's own samples when neither value differs, which saves a
    // copy. A different frame count alone also goes through the resampler, so a track in a format
    // it does not take fails here.
    if (frames != m_numOfSamples || rate != m_samplesPerSec) {
        if (!resampleInto(frames, rate, resampled)) {
            return 0;
        }
        block = resampled.m_data;
        blockBytes = resampled.m_size;
    }

    // Never past the source block nor the destination's samples.
    uint64_t count = 0;
    // count is in single samples, not frames, because the width passed is 1: 100 stereo frames
    // give 200. An overflow becomes the largest value, and the two limits below then bring it down
    // to what the buffers hold.
    if (!vek_getAudioByteCount(frames, m_numOfChannels, 1, count)) {
        count = UINT64_MAX;
    }
    count = vek_minBytes(count, blockBytes / srcWidth);
    count = vek_minBytes(count, p_dstTrack->getDataSize() / dstWidth);
    uint8_t* dst = p_dstTrack->getData();
    if (dstFormat == m_format) {
        if (count != 0) {
            std::memcpy(dst, block, static_cast<size_t>(count * srcWidth));
        }
    } else if (m_format == VEK_AUDIO_FORMAT_HALF_FLOAT_16_LE || m_format == VEK_AUDIO_FORMAT_HALF_FLOAT_16_BE) {
        VEK_LOG_WARN("Source audio track with unsupported audio format:%s(%d)", vek_getAudioSampleFormatName(m_format),
                     static_cast<int>(m_format));
        return 0;
    } else if (!vek_convertAudioSamples(m_format, block, dstFormat, dst, count)) {
        VEK_LOG_WARN("Destination audio track with unsupported audio format:%s(%d)",
                     vek_getAudioSampleFormatName(dstFormat), static_cast<int>(dstFormat));
        return 0;
    }
    // block may point into this buffer and must not be used from here on. Emptying it first
    // matters because reorderInto holds a mono copy of every channel at once.
    resampled.clear();

    if (p_dstTrack->getOrder() == m_order) {
        return 1;
    }
    return reorderInto(p_dstTrack);
}

// The destination's samples lie in this track's order; each channel goes
// out through a mono track and back in at its place in the wanted order.
bool_t AudioTrack::reorderInto(IAudioTrack* p_dstTrack) const
{
    uint32_t first = 0;
    uint32_t last = 0;
    if (!channelTypesOfModel(m_model, first, last)) {
        VEK_LOG_WARN("Unsupported audio model:%s for changing channel order", vek_getAudioModelDisplayName(m_model));
        return 0;
    }
    AudioTrackReserved* part = p_dstTrack->getAudioTrackReserved();
    const AudioOrderEnum wanted = p_dstTrack->getOrder();
    // getChannel looks channels up by the track's order, so the destination is labelled with the
    // order its samples lie in at this point. If taking a channel out fails, that label stays and
    // still matches the samples.
    part->setOrder(m_order);
    ChannelTracks channels;
    // Every channel is copied out before one is put back, because setChannel overwrites places
    // whose samples may belong to a channel not yet taken. For stereo, types 2 and 3 land in slots
    // 0 and 1.
    for (uint32_t type = first; type <= last; ++type) {
        IAudioTrack* channel = vek_createObject<IAudioTrack>();
        channels.m_tracks[type - first] = channel;
        if (channel == nullptr ||
            !p_dstTrack->getChannel(channel, static_cast<AudioChannelTypeEnum>(type))) {
            VEK_LOG_WARN("Unable to get %s channel", channelWord(type));
            return 0;
        }
    }
    part->setOrder(wanted);
    for (uint32_t type = first; type <= last; ++type) {
        // A reference to the slot, so that setting it to null after the release keeps the
        // destructor from releasing the track a second time.
        IAudioTrack*& channel = channels.m_tracks[type - first];
        const bool_t set = p_dstTrack->setChannel(channel, static_cast<AudioChannelTypeEnum>(type));
        channel->release();
        channel = nullptr;
        if (!set) {
            VEK_LOG_WARN("Unable to set %s channel", channelWord(type));
            return 0;
        }
    }
    return 1;
}

// Rebuilds the track by moving its samples to a temporary source, laying this track out anew and
// converting back into it. An argument of 0 keeps the present value. Size and rate refusals come
// before the samples are moved, and new checks belong there as well, since a failure after that
// does not bring the old samples back.
bool_t AudioTrack::changeFormat(uint32_t p_samplesPerSec, AudioFormatEnum p_format, AudioModelEnum p_model,
                                AudioOrderEnum p_order)
{
    if (vek_getAudioSampleWidth(m_format) == 0) {
        VEK_LOG_WARN("Unable to change from unsupported source audio format:%s(%d)",
                     vek_getAudioSampleFormatName(m_format), static_cast<int>(m_format));
        return 0;
    }
    const uint32_t rate = p_samplesPerSec != 0 ? p_samplesPerSec : m_samplesPerSec;
    const AudioFormatEnum format = p_format != 0 ? p_format : m_format;
    const AudioModelEnum model = p_model != 0 ? p_model : m_model;
    const AudioOrderEnum order = p_order != 0 ? p_order : m_order;
    // Refusals that leave the track as it is.
    uint64_t frames = m_numOfSamples;
    if (rate != m_samplesPerSec) {
        if (m_samplesPerSec == 0) {
            VEK_LOG_WARN("Unable to change format from a rate of 0 Hz");
            return 0;
        }
        // The duration stays the same, rounded down to a whole frame: 1001 frames from 48000 Hz to
        // 24000 Hz scale to 500.5 and become 500. The comparison below is negated so that a value
        // that is not a number is refused too.
        const double scaled = (double(rate) / double(m_samplesPerSec)) * double(m_numOfSamples);
        if (m_numOfSamples > UINT32_MAX || !(scaled < 4294967296.0)) {
            VEK_LOG_WARN("Unable to change format: %llu frames at %u Hz exceed the resampler's 32-bit counts at %u Hz",
                         static_cast<unsigned long long>(m_numOfSamples), m_samplesPerSec, rate);
            return 0;
        }
        frames = static_cast<uint64_t>(scaled);
    }
    uint64_t size = 0;
    const uint32_t width = vek_getAudioSampleWidth(format);
    if (width != 0 && !vek_getAudioByteCount(frames, m_numOfChannels, width, size)) {
        VEK_LOG_WARN("Unable to change format: %llu frames do not fit in memory",
                     static_cast<unsigned long long>(frames));
        return 0;
    }
    // The new samples and, when resampling, the resampler's output in the
    // old format are held beside the old samples.
    uint64_t needed = size;
    uint64_t resampled = 0;
    // Going from 1000 stereo frames of 16-bit at 48000 Hz to 32-bit float at 24000 Hz takes 500 *
    // 2 * 4 = 4000 bytes for the result and 500 * 2 * 2 = 2000 for the resampler's output, so
    // needed is 6000.
    if ((frames != m_numOfSamples || rate != m_samplesPerSec) &&
        (!vek_getAudioByteCount(frames, m_numOfChannels, vek_getAudioSampleWidth(m_format), resampled) ||
         __builtin_add_overflow(needed, resampled, &needed))) {
        needed = UINT64_MAX;
    }
    if (needed > vek_getMemoryHeadroom()) {
        VEK_LOG_WARN("Unable to change format: %llu frames at %u Hz need %llu bytes, more than can be held",
                     static_cast<unsigned long long>(frames), rate, static_cast<unsigned long long>(needed));
        return 0;
    }

    AudioTrack* source = new AudioTrack();
    source->m_numOfChannels = m_numOfChannels;
    source->m_numOfSamples = m_numOfSamples;
    source->m_samplesPerSec = m_samplesPerSec;
    source->m_format = m_format;
    source->m_model = m_model;
    source->m_order = m_order;
    // The swap hands the buffer over without copying it, which is why the estimate above leaves
    // the old samples out.
    source->m_data.swap(m_data);
    m_data.clear();

    IAudioTrack* target = dynamic_cast<IAudioTrack*>(getTopLevelInterface());
    if (target == nullptr) {
        target = this;
    }
    // init must come before convert, which reads the wanted layout from the target. The source is
    // released before the result is tested, so both outcomes give it up.
    target->init(frames, rate, format, model, order);
    const bool_t converted = source->convert(target);
    source->release();
    if (!converted) {
        VEK_LOG_WARN("Unable to change format");
        return 0;
    }
    return 1;
}

}  // namespace vek
