/*
 * Keeps a track's sample buffer in step with the numbers that describe it. init and changeSize
 * work out the byte count from samples, channels and sample width, resize m_data, and store the
 * new numbers only once that has worked. The private part can change a number alone, so isMute
 * limits its scan by the bytes really held. The data format info is a counted reference that the
 * track owns, handed over by setDataFormatInfo, cloned on copying and given up on release.
 */
#include "vek_sample/track/vek_audio_track.h"

#include "vek_common/audio/vek_audio_enum_names.h"
#include "vek_common/base/vek_log.h"
#include "vek_sample/track/vek_audio_track_layout.h"

#include <cstring>

namespace vek {

// The private part: the steps, and plain stores of single members.
class AudioTrackPart : public SerializableClassPart<AudioTrack, AudioTrackReserved> {
public:
    using SerializableClassPart<AudioTrack, AudioTrackReserved>::SerializableClassPart;

    void setNumOfChannels(uint8_t p_numOfChannels) override { m_object->m_numOfChannels = p_numOfChannels; }
    void setNumOfSamples(uint64_t p_numOfSamples) override { m_object->m_numOfSamples = p_numOfSamples; }
    void setSamplesPerSec(uint32_t p_samplesPerSec) override { m_object->m_samplesPerSec = p_samplesPerSec; }
    void setFormat(AudioFormatEnum p_format) override { m_object->m_format = p_format; }
    void setModel(AudioModelEnum p_model) override { m_object->m_model = p_model; }
    void setOrder(AudioOrderEnum p_order) override { m_object->m_order = p_order; }
};

VEK_DEFINE_CLASS_LIFETIME(AudioTrack, WObject, AudioTrackPart, AudioTrackReserved, getAudioTrackReserved,
                          VEK_AUDIO_TRACK_CLASS_GUID, WObject::initObjectInterface())
VEK_DEFINE_CLASS_CLEARING_AND_COPYING(AudioTrack, WObject)

void AudioTrack::init_Backwards()
{
    m_numOfChannels = 1;
    m_numOfSamples = 0;
    m_samplesPerSec = 14400;
    m_format = VEK_AUDIO_FORMAT_UINT_8;
    m_model = VEK_AUDIO_MODEL_MONO;
    m_order = VEK_AUDIO_ORDER_MONO;
    // The pointer is set without a release, so this step must run only when the track owns no
    // info, as after release_Backwards.
    m_dataFormatInfo = nullptr;
}

void AudioTrack::release_Backwards()
{
    m_data.clear();
    // Setting the pointer to null makes a second call harmless; the reference is given up once.
    if (m_dataFormatInfo != nullptr) {
        m_dataFormatInfo->release();
        m_dataFormatInfo = nullptr;
    }
}

void AudioTrack::copy_Backwards(const AudioTrack* p_src)
{
    VEK_ASSERT(p_src != NULL);
    WObject::copy_This(p_src);
    m_numOfChannels = p_src->m_numOfChannels;
    m_numOfSamples = p_src->m_numOfSamples;
    m_samplesPerSec = p_src->m_samplesPerSec;
    m_format = p_src->m_format;
    m_model = p_src->m_model;
    m_order = p_src->m_order;
    // The old samples go first, so a source without data leaves this track without data too.
    m_data.clear();
    if (p_src->m_data.m_data != nullptr) {
        if (vek_resizeAudioData(m_data, p_src->m_data.m_size)) {
            std::memcpy(m_data.m_data, p_src->m_data.m_data, p_src->m_data.m_size);
        } else {
            // Only logged: the layout copied above stays, so code that reads samples must go by
            // the size of m_data, not by the numbers.
            VEK_LOG_WARN("Unable to copy %zu bytes of audio samples", p_src->m_data.m_size);
        }
    }
    // The pointer is overwritten without a release, so the track must not own an info when it gets
    // here.
    if (p_src->m_dataFormatInfo != nullptr) {
        // The track gets its own clone rather than sharing the source's info. If the clone does
        // not offer IDataFormatInfo, its reference is given up below so that it does not leak.
        IObject* copy = p_src->m_dataFormatInfo->clone();
        m_dataFormatInfo = dynamic_cast<IDataFormatInfo*>(copy);
        if (m_dataFormatInfo == nullptr && copy != nullptr) {
            copy->release();
        }
    }
}

bool_t AudioTrack::layOut(uint64_t p_numOfSamples, uint32_t p_samplesPerSec, AudioFormatEnum p_format,
                          AudioModelEnum p_model, AudioOrderEnum p_order)
{
    const uint32_t width = vek_getAudioSampleWidth(p_format);
    if (width == 0) {
        VEK_LOG_WARN("Unable to init from unsupported audio format:%s(%d)", vek_getAudioSampleFormatName(p_format),
                     static_cast<int>(p_format));
        return 0;
    }
    // The channel count comes from the model and is never passed in, which keeps the two in
    // agreement; 0 marks an unsupported model.
    const uint8_t channels = vek_getAudioTrackChannels(p_model);
    if (channels == 0) {
        VEK_LOG_WARN("Unsupported audio model:%s", vek_getAudioModelDisplayName(p_model));
        return 0;
    }
    // For example, 1000 samples of 2 channels of 2 bytes need 4000 bytes.
    uint64_t size = 0;
    if (!vek_getAudioByteCount(p_numOfSamples, channels, width, size)) {
        VEK_LOG_WARN("Unable to init: %llu samples of %u channels of %u bytes do not fit in memory",
                     static_cast<unsigned long long>(p_numOfSamples), channels, width);
        return 0;
    }
    if (!vek_resizeAudioData(m_data, size)) {
        VEK_LOG_WARN("Unable to init: cannot allocate %llu bytes", static_cast<unsigned long long>(size));
        return 0;
    }
    // Nothing is stored until every step that can fail has passed, so a refused layout leaves the
    // old numbers in place.
    m_numOfChannels = channels;
    m_numOfSamples = p_numOfSamples;
    m_samplesPerSec = p_samplesPerSec;
    m_format = p_format;
    m_model = p_model;
    m_order = p_order;
    return 1;
}

// A size that cannot be held is refused before the track is cleared.
void AudioTrack::init(uint64_t p_numOfSamples, uint32_t p_samplesPerSec, AudioFormatEnum p_format,
                      AudioModelEnum p_model, AudioOrderEnum p_order)
{
    const uint32_t width = vek_getAudioSampleWidth(p_format);
    const uint8_t channels = vek_getAudioTrackChannels(p_model);
    uint64_t size = 0;
    // Only an oversized request is refused here, with the track left as it was. An unsupported
    // format or model skips this test and fails in layOut, after the track has been cleared.
    if (width != 0 && channels != 0 && !vek_getAudioByteCount(p_numOfSamples, channels, width, size)) {
        VEK_LOG_WARN("Unable to init: %llu samples of %u channels of %u bytes do not fit in memory",
                     static_cast<unsigned long long>(p_numOfSamples), channels, width);
        return;
    }
    clear();
    // A failed layOut stores no numbers, so the track keeps those that clear() left and holds no
    // samples.
    if (!layOut(p_numOfSamples, p_samplesPerSec, p_format, p_model, p_order)) {
        m_data.clear();
    }
}

void AudioTrack::changeSize(uint64_t p_numOfSamples)
{
    const uint32_t width = vek_getAudioSampleWidth(m_format);
    if (width == 0) {
        VEK_LOG_WARN("Unable to change size with unsupported source audio format:%s(%d)",
                     vek_getAudioSampleFormatName(m_format), static_cast<int>(m_format));
        return;
    }
    // The size follows the stored channel count and format, which stay as they are; only the
    // sample count changes, and only after the resize succeeds.
    uint64_t size = 0;
    if (!vek_getAudioByteCount(p_numOfSamples, m_numOfChannels, width, size)) {
        VEK_LOG_WARN("Unable to change size: %llu samples of %u channels of %u bytes do not fit in memory",
                     static_cast<unsigned long long>(p_numOfSamples), m_numOfChannels, width);
        return;
    }
    if (!vek_resizeAudioData(m_data, size)) {
        VEK_LOG_WARN("Unable to change size: cannot allocate %llu bytes", static_cast<unsigned long long>(size));
        return;
    }
    m_numOfSamples = p_numOfSamples;
}

// Tests raw bytes without decoding them: in the signed integer and float formats, all-zero bytes
// mean 0 in either byte order. A float -0.0 has its sign bit set and so counts as sound.
bool_t AudioTrack::isMute() const
{
    const uint32_t width = vek_getAudioSampleWidth(m_format);
    if (width == 0) {
        VEK_LOG_WARN("Unsupported source audio format:%s(%d)", vek_getAudioSampleFormatName(m_format),
                     static_cast<int>(m_format));
        // With an unknown sample width the track is reported as mute.
        return 1;
    }
    uint64_t size = 0;
    if (!vek_getAudioByteCount(m_numOfSamples, m_numOfChannels, width, size)) {
        // A count too large to express becomes the maximum, so the limit below falls back to the
        // bytes held.
        size = UINT64_MAX;
    }
    // The numbers may ask for more than the buffer has: if they describe 4000 bytes and m_data
    // holds 1000, only 1000 are read.
    size = vek_minBytes(size, m_data.m_size);
    const unsigned char* bytes = m_data.m_data;
    uint64_t index = 0;
    // Eight bytes are tested at a time, through memcpy so that alignment does not matter. For 20
    // bytes, this loop covers 0 to 15 and the next one 16 to 19.
    for (; index + sizeof(uint64_t) <= size; index += sizeof(uint64_t)) {
        uint64_t word = 0;
        std::memcpy(&word, bytes + index, sizeof(word));
        if (word != 0) {
            return 0;
        }
    }
    for (; index < size; ++index) {
        if (bytes[index] != 0) {
            return 0;
        }
    }
    // A track without samples also ends here, as neither loop runs and the null pointer is not
    // read.
    return 1;
}

uint8_t AudioTrack::getNumOfChannels() const
{
    return m_numOfChannels;
}

uint64_t AudioTrack::getNumOfSamples() const
{
    return m_numOfSamples;
}

uint32_t AudioTrack::getSamplesPerSec() const
{
    return m_samplesPerSec;
}

// The pointer leads into the track's own buffer, so fetch it again after anything that resizes or
// clears the track.
uint8_t* AudioTrack::getData()
{
    return m_data.m_data;
}

// Counts the bytes actually held, which can differ from what the layout numbers imply.
uint64_t AudioTrack::getDataSize() const
{
    return m_data.m_size;
}

AudioFormatEnum AudioTrack::getFormat() const
{
    return m_format;
}

AudioModelEnum AudioTrack::getModel() const
{
    return m_model;
}

AudioOrderEnum AudioTrack::getOrder() const
{
    return m_order;
}

// With p_addReference the caller must release the result; without it the pointer is borrowed and
// lasts only while something still holds the info.
IDataFormatInfo* AudioTrack::getDataFormatInfo(bool_t p_addReference) const
{
    if (p_addReference && m_dataFormatInfo != nullptr) {
        m_dataFormatInfo->addRef();
    }
    return m_dataFormatInfo;
}

void AudioTrack::setDataFormatInfo(IDataFormatInfo* p_info)
{
    // The new reference is taken before the old one is dropped. Setting the same info again would
    // otherwise destroy it if the track held the last reference. Null just drops the current info.
    if (p_info != nullptr) {
        p_info->addRef();
    }
    if (m_dataFormatInfo != nullptr) {
        m_dataFormatInfo->release();
    }
    m_dataFormatInfo = p_info;
}

}  // namespace vek
