// Ogg Vorbis load from arbitrary bytes: a loaded track is INT_16_LE of a
// supported channel count, holds exactly frames x channels x 2 bytes, all
// readable. Then it is converted to 44.1 kHz, as a device would, under a
// data limit of 1 GB: a small result converts, one that cannot be held is
// refused with the track unchanged (others would only take long); the track
// is released.
#include <cstdint>
#include <cstring>

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/lsan_interface.h>
#define VEK_FUZZ_HAS_LSAN 1
#endif
#endif

#include "../tests/vek_common/base/vek_test_memory_limit.h"
#include "fuzz_basics.h"
#include "vek_common/base/vek_memory_headroom.h"
#include "vek_common/audio/vek_i_audio_track.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/text/vek_string.h"
#include "vek_lib_oggVorbis/tracks/vek_ogg_vorbis_tracks.h"
#include "vek_lib_oggVorbis/vek_lib_oggVorbis_initialize.h"

namespace {

struct QuietOggVorbis : vek_fuzz::QuietLog {
    QuietOggVorbis()
    {
        vek::ApplicationData* data = vek_getApplicationData();
        data->m_libOggVorbisInitialize = &vek::libOggVorbisInitialize;
        vek_fuzz::check(data->libOggVorbisInitialize() == 1);
        vek_fuzz::check(vek_test::limitDataGrowth(uint64_t(1) << 30));
    }
};

uint32_t checksum(vek::IAudioTrack* p_track)
{
    const uint8_t* bytes = p_track->getData();
    uint32_t sum = 0;
    for (uint64_t index = 0; index < p_track->getDataSize(); ++index) {
        sum = sum * 31 + bytes[index];
    }
    return sum;
}

// To 44.1 kHz when that is quick or refused.
void convertForDevice(vek::IAudioTrack* p_track)
{
    constexpr uint32_t kRate = 44100;
    const uint32_t rate = p_track->getSamplesPerSec();
    if (rate == kRate) {
        return;
    }
    const uint64_t channels = p_track->getNumOfChannels();
    const double frames = (double(kRate) / double(rate)) * double(p_track->getNumOfSamples());
    // The result and the resampler's output, both 16-bit.
    const double needed = frames * double(channels) * 4.0;
    const bool refused = needed > 2.0 * double(vek_getMemoryHeadroom());
    if (!refused && frames > double(1u << 20)) {
        return;
    }
    const uint64_t before = p_track->getNumOfSamples();
    const uint32_t sum = checksum(p_track);
    const bool_t converted = p_track->changeFormat(kRate, vek::VEK_AUDIO_FORMAT_NONE, vek::VEK_AUDIO_MODEL_NONE,
                                                   vek::VEK_AUDIO_ORDER_NONE);
    if (refused) {
        vek_fuzz::check(!converted && p_track->getSamplesPerSec() == rate && p_track->getNumOfSamples() == before &&
                        checksum(p_track) == sum);
    } else if (converted) {
        vek_fuzz::check(p_track->getSamplesPerSec() == kRate &&
                        p_track->getDataSize() == p_track->getNumOfSamples() * channels * 2);
    }
}

struct Bytes {
    const uint8_t* m_data;
    size_t m_size;
    size_t m_position;
};

size_t readBytes(void* p_buffer, size_t p_size, size_t p_count, void* p_source)
{
    Bytes* bytes = static_cast<Bytes*>(p_source);
    size_t count = p_size * p_count;
    if (count > bytes->m_size - bytes->m_position) {
        count = bytes->m_size - bytes->m_position;
    }
    if (count > 0) {
        std::memcpy(p_buffer, bytes->m_data + bytes->m_position, count);
    }
    bytes->m_position += count;
    return count;
}

int seekBytes(void* p_source, ogg_int64_t p_offset, int p_origin)
{
    Bytes* bytes = static_cast<Bytes*>(p_source);
    const int64_t base = p_origin == 0 ? 0 : p_origin == 1 ? int64_t(bytes->m_position) : int64_t(bytes->m_size);
    if (p_origin < 0 || p_origin > 2 || p_offset < -base || p_offset > int64_t(bytes->m_size) - base) {
        return -1;
    }
    bytes->m_position = size_t(base + p_offset);
    return 0;
}

long tellBytes(void* p_source)
{
    return long(static_cast<Bytes*>(p_source)->m_position);
}

// Whether vorbisfile refuses to open the bytes as a seekable stream:
// libvorbisfile 1.3.7 then leaks the list of stream serial numbers it
// gathered, which is not ours to free.
bool vorbisfileRefuses(const uint8_t* p_data, size_t p_size)
{
    Bytes bytes = {p_data, p_size, 0};
    const ov_callbacks callbacks = {&readBytes, &seekBytes, nullptr, &tellBytes};
    OggVorbis_File file;
    if (ov_open_callbacks(&bytes, &file, nullptr, 0, callbacks) != 0) {
        return true;
    }
    ov_clear(&file);
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* p_data, size_t p_size)
{
    static QuietOggVorbis s_oggVorbis;
    if (p_size > (1u << 20)) {
        return 0;
    }
    vek::Array<unsigned char> data;
    if (p_size > 0) {
        data.pushBack(p_data, p_size);
    }
#if VEK_FUZZ_HAS_LSAN
    __lsan_disable();
    const bool refused = vorbisfileRefuses(p_data, p_size);
    if (!refused) {
        __lsan_enable();
    }
#endif
    vek::IObject* object =
        vek::oggVorbisLoadAudioTrackFromData(vek::VEK_VARIABLE_NONE, data, vek::String("ogg"), nullptr);
#if VEK_FUZZ_HAS_LSAN
    if (refused) {
        __lsan_enable();
    }
#endif
    if (object == nullptr) {
        return 0;
    }
    vek::IAudioTrack* track = dynamic_cast<vek::IAudioTrack*>(object);
    vek_fuzz::check(track != nullptr);
    const uint32_t channels = track->getNumOfChannels();
    vek_fuzz::check(channels == 1 || channels == 2 || channels == 4 || channels == 6 || channels == 7 ||
                    channels == 8);
    vek_fuzz::check(track->getFormat() == vek::VEK_AUDIO_FORMAT_INT_16_LE);
    vek_fuzz::check(track->getDataSize() == track->getNumOfSamples() * channels * 2);
    vek_fuzz::check(track->getDataSize() == 0 || track->getData() != nullptr);
    // Keeps the reads.
    volatile uint32_t sink = checksum(track);
    (void)sink;
    convertForDevice(track);
    object->release();
    return 0;
}
