#include "vek_lib_oggVorbis/tracks/vek_ogg_vorbis_tracks.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/io/vek_i_input_stream_file.h"
#include "vek_common/io/vek_i_input_stream_memory.h"

#include <climits>
#include <cstdint>

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

namespace {

struct ChannelLayout {
    vek::AudioModelEnum m_model;
    vek::AudioOrderEnum m_order;
};

// The model and order of a Vorbis channel count; false for 0, 3, 5 and
// more than 8.
bool_t layoutOfChannels(int p_channels, ChannelLayout& p_layout)
{
    switch (p_channels) {
        case 1:
            p_layout = {vek::VEK_AUDIO_MODEL_MONO, vek::VEK_AUDIO_ORDER_MONO};
            return 1;
        case 2:
            p_layout = {vek::VEK_AUDIO_MODEL_STEREO, vek::VEK_AUDIO_ORDER_STEREO_L_R};
            return 1;
        case 4:
            p_layout = {vek::VEK_AUDIO_MODEL_QUADRAPHONIC, vek::VEK_AUDIO_ORDER_QUADRAPHONIC_FL_FR_BL_BR};
            return 1;
        case 6:
            p_layout = {vek::VEK_AUDIO_MODEL_SURROUND_5_1, vek::VEK_AUDIO_ORDER_SURROUND_5_1_FL_FC_FR_SL_SR_LFE};
            return 1;
        case 7:
            p_layout = {vek::VEK_AUDIO_MODEL_SURROUND_6_1, vek::VEK_AUDIO_ORDER_SURROUND_6_1_FL_FC_FR_SL_SR_BC_LFE};
            return 1;
        case 8:
            p_layout = {vek::VEK_AUDIO_MODEL_SURROUND_7_1, vek::VEK_AUDIO_ORDER_SURROUND_7_1_FL_FC_FR_SL_SR_BL_BR_LFE};
            return 1;
        default:
            return 0;
    }
}

// rate x duration, truncated; 0 for a value that is not a positive number,
// the largest count for one beyond 64 bits.
uint64_t declaredFrames(long p_rate, double p_seconds)
{
    const double frames = double(p_rate) * p_seconds;
    if (!(frames > 0.0)) {
        return 0;
    }
    if (frames >= 18446744073709551616.0) {
        return UINT64_MAX;
    }
    return static_cast<uint64_t>(frames);
}

// Frames to hold before any is decoded: the declared count, but no more
// than the PCM of a well-compressed stream of the stream's size, so that a
// header cannot make the loader allocate beyond what the data delivers.
uint64_t firstCapacity(uint64_t p_declared, int64_t p_rawBytes, uint64_t p_frameBytes)
{
    constexpr uint64_t kMinimumFrames = 4096;
    constexpr uint64_t kExpansion = 32;
    uint64_t bound = kMinimumFrames;
    if (p_rawBytes > 0 && uint64_t(p_rawBytes) <= UINT64_MAX / kExpansion) {
        const uint64_t byBytes = uint64_t(p_rawBytes) * kExpansion / p_frameBytes;
        bound = byBytes > bound ? byBytes : bound;
    }
    return p_declared < bound ? p_declared : bound;
}

// Decodes into the track, growing it as the data comes; the frames decoded,
// or false when the track cannot grow. The track ends where a later link
// changes the channel count or the rate.
bool_t decodeInto(OggVorbis_File* p_file, vek::IAudioTrack* p_track, int p_channels, long p_rate,
                  uint64_t p_declared, uint64_t& p_frames)
{
    const uint64_t frameBytes = uint64_t(p_channels) * 2;
    uint64_t capacity = p_track->getNumOfSamples();
    uint64_t offset = 0;
    for (;;) {
        if (offset == capacity * frameBytes) {
            if (capacity >= p_declared) {
                break;
            }
            const uint64_t grown = capacity > p_declared / 2 ? p_declared : capacity * 2;
            p_track->changeSize(grown);
            if (p_track->getNumOfSamples() != grown || p_track->getDataSize() != grown * frameBytes) {
                p_frames = offset / frameBytes;
                return 0;
            }
            capacity = grown;
        }
        const uint64_t missing = capacity * frameBytes - offset;
        const int length = missing > uint64_t(INT_MAX) ? INT_MAX : static_cast<int>(missing);
        int link = 0;
        char* target = reinterpret_cast<char*>(p_track->getData()) + offset;
        const long got = ov_read(p_file, target, length, 0, 2, 1, &link);
        if (got <= 0) {
            break;
        }
        // A later link of another channel count would be read as noise, one
        // of another rate played at the wrong speed.
        const vorbis_info* info = ov_info(p_file, link);
        if (info == nullptr || info->channels != p_channels || info->rate != p_rate) {
            if (info != nullptr) {
                VEK_LOG_WARN("Link %d has %d channels at %ld Hz after %d channels at %ld Hz: the track ends before it",
                             link, info->channels, info->rate, p_channels, p_rate);
            }
            break;
        }
        offset += uint64_t(got);
    }
    p_frames = offset / frameBytes;
    return 1;
}

}  // namespace

namespace vek {

size_t oggVorbisReadCallback(void* p_buffer, size_t p_size, size_t p_count, void* p_stream)
{
    size_t bytes = 0;
    // A read of 0 bytes would ask the stream for all it has.
    if (__builtin_mul_overflow(p_size, p_count, &bytes) || bytes == 0) {
        return 0;
    }
    return static_cast<IInputStream*>(p_stream)->read(p_buffer, bytes);
}

int oggVorbisSeekCallback(void* p_stream, int64_t p_offset, int p_origin)
{
    return static_cast<IInputStream*>(p_stream)->seek(p_offset, static_cast<uint32_t>(p_origin)) ? 0 : -1;
}

int oggVorbisCloseCallback(void*)
{
    return 0;
}

long oggVorbisTellCallback(void* p_stream)
{
    const size_t position = static_cast<IInputStream*>(p_stream)->getPosition();
    return position > size_t(LONG_MAX) ? -1 : static_cast<long>(position);
}

IObject* oggVorbisLoadAudioTrack(VariableTypeEnum, IInputStream* p_stream, IDataFormatInfo*)
{
    const ov_callbacks callbacks = {&oggVorbisReadCallback, &oggVorbisSeekCallback, &oggVorbisCloseCallback,
                                    &oggVorbisTellCallback};
    OggVorbis_File file;
    if (p_stream == nullptr || ov_open_callbacks(p_stream, &file, nullptr, 0, callbacks) != 0) {
        VEK_LOG_WARN("Unable to set ogg vorbis callbacks");
        return nullptr;
    }
    const vorbis_info* info = ov_info(&file, -1);
    if (!ov_seekable(&file)) {
        ov_clear(&file);
        VEK_LOG_WARN("Input stream is not seekable");
        return nullptr;
    }
    // vorbisfile leaves a chain of several links after its first link's
    // audio; reading starts at the beginning.
    if (ov_streams(&file) > 1) {
        ov_raw_seek(&file, 0);
    }
    const int channels = info != nullptr ? info->channels : 0;
    ChannelLayout layout = {};
    if (!layoutOfChannels(channels, layout)) {
        ov_clear(&file);
        VEK_LOG_WARN("Unsupported number of channels:%d", channels);
        return nullptr;
    }
    // vorbisfile refuses a rate of 0; the field has 32 bits.
    if (info->rate <= 0 || info->rate > long(UINT32_MAX)) {
        ov_clear(&file);
        VEK_LOG_WARN("Unsupported sample rate:%ld", info->rate);
        return nullptr;
    }
    const uint32_t rate = static_cast<uint32_t>(info->rate);
    const uint64_t declared = declaredFrames(info->rate, ov_time_total(&file, -1));
    const uint64_t frameBytes = uint64_t(channels) * 2;

    IAudioTrack* dstAudioTrack = vek_createObject<IAudioTrack>();
    VEK_ASSERT(dstAudioTrack != NULL);
    const uint64_t capacity = firstCapacity(declared, ov_raw_total(&file, -1), frameBytes);
    dstAudioTrack->init(capacity, rate, VEK_AUDIO_FORMAT_INT_16_LE, layout.m_model, layout.m_order);
    uint64_t frames = 0;
    if (dstAudioTrack->getNumOfSamples() != capacity || dstAudioTrack->getDataSize() != capacity * frameBytes ||
        !decodeInto(&file, dstAudioTrack, channels, info->rate, declared, frames)) {
        ov_clear(&file);
        dstAudioTrack->release();
        VEK_LOG_WARN("Unable to hold the decoded samples of %d channels", channels);
        return nullptr;
    }
    ov_clear(&file);
    // A stream that ends early keeps only what was decoded.
    if (frames != dstAudioTrack->getNumOfSamples()) {
        dstAudioTrack->changeSize(frames);
    }
    return dstAudioTrack;
}

IObject* oggVorbisLoadAudioTrackFromData(VariableTypeEnum p_type, const Array<unsigned char>& p_data,
                                         const String& p_format, IDataFormatInfo* p_info)
{
    if (p_format.isEmpty()) {
        VEK_LOG_WARN("File format is not specified");
        return nullptr;
    }
    IInputStreamMemory* inputStreamMemory = vek_createObject<IInputStreamMemory>();
    VEK_ASSERT(inputStreamMemory != NULL);
    // The stream only reads the array.
    if (!inputStreamMemory->open(const_cast<Array<unsigned char>*>(&p_data))) {
        VEK_LOG_WARN("Unable to open input stream from data");
        inputStreamMemory->release();
        return nullptr;
    }
    IObject* track = oggVorbisLoadAudioTrack(p_type, inputStreamMemory, p_info);
    inputStreamMemory->release();
    return track;
}

IObject* oggVorbisLoadAudioTrackFromFile(VariableTypeEnum p_type, const String& p_path, const String&,
                                         IDataFormatInfo* p_info)
{
    IInputStreamFile* inputStreamFile = vek_createObject<IInputStreamFile>();
    VEK_ASSERT(inputStreamFile != NULL);
    if (!inputStreamFile->open(p_path)) {
        VEK_LOG_WARN("Unable to open input stream from file: %s", p_path.getData());
        inputStreamFile->release();
        return nullptr;
    }
    IObject* track = oggVorbisLoadAudioTrack(p_type, inputStreamFile, p_info);
    inputStreamFile->release();
    return track;
}

}  // namespace vek
